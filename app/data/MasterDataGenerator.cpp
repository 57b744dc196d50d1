#include "app/data/MasterDataGenerator.h"

#include "platform/core/CString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

struct RealSpecies {
    const char* code;
    const char* name;
    double formFactor;
    bool broadleaf;
    std::vector<int> heights; // one tariff per height
};

// The species of the sample, in the order the species screen offers them; the first twelve are the main species.
const std::vector<RealSpecies>& RealSpeciesTable() {
    static const std::vector<RealSpecies> table = {
        {"FI", "Fichte", 0.47, false, {24, 28, 32}},     {"TA", "Tanne", 0.49, false, {24, 28, 32}},
        {"KI", "Kiefer", 0.45, false, {20, 24, 28}},     {"LA", "Lärche", 0.44, false, {24, 28}},
        {"DGL", "Douglasie", 0.46, false, {28, 32, 36}}, {"BU", "Buche", 0.51, true, {24, 28, 32}},
        {"EI", "Eiche", 0.50, true, {20, 24, 28}},       {"ES", "Esche", 0.48, true, {24, 28}},
        {"AH", "Bergahorn", 0.48, true, {22, 26}},       {"BI", "Birke", 0.45, true, {18, 22}},
        {"ERL", "Erle", 0.46, true, {20, 24}},           {"HBU", "Hainbuche", 0.50, true, {16, 20}},
        {"KIR", "Kirsche", 0.47, true, {18, 22}},        {"PA", "Pappel", 0.42, true, {26, 30}},
        {"LI", "Linde", 0.49, true, {20, 24}},
    };
    return table;
}

struct RealRegion {
    const char* code;
    int productivity; // -1 poorer sites (lower tariff), 0 average, +1 better sites
};

const std::vector<RealRegion>& RealRegionTable() {
    static const std::vector<RealRegion> table = {
        {"WR", 0}, {"ORT", 1}, {"ODW", 0}, {"SW", 1}, {"ALB", -1}, {"OSW", 1},
    };
    return table;
}

struct HeaderField {
    const char* label;
    bool mandatory;
    std::vector<const char*> choices;
};

// KOPF00 ... KOPF03 label the list's own columns (additional text, date, factor, region), the other sixteen the free
// header fields 1 ... 16.
const std::vector<HeaderField>& HeaderFields() {
    static const std::vector<HeaderField> table = {
        {"Zusatz", false, {}},
        {"Datum", false, {}},
        {"K-Faktor", false, {}},
        {"Wuchsregion", false, {}},
        {"Forstamt", true, {"Forstamt Talwald", "Forstamt Bergheim", "Forstamt Seebach"}},
        {"Revier", true, {"Revier Hochwald", "Revier Mühlbach", "Revier Eichberg", "Revier Tannenhof"}},
        {"Distrikt", false, {}},
        {"Abteilung", true, {}},
        {"Unterabteilung", false, {}},
        {"Bestand", false, {}},
        {"Eigentumsart", false, {"Staatswald", "Körperschaftswald", "Privatwald"}},
        {"Aufnahmeart", true, {"Vollaufnahme", "Probekreisaufnahme", "Auszeichnung"}},
        {"Hiebsart", false, {"Durchforstung", "Lichtung", "Räumung", "Zufällige Nutzung"}},
        {"Aufnehmer", false, {}},
        {"Gemeinde", false, {}},
        {"Gemarkung", false, {}},
        {"Flurstück", false, {}},
        {"Käufer", false, {}},
        {"Los-Nr.", false, {}},
        {"Bemerkung", false, {}},
    };
    return table;
}

struct CodeEntry {
    const char* code;
    const char* name;
};

const std::vector<CodeEntry> kQualities = {
    {"A", "Güte A Furnier"}, {"B", "Güte B"},         {"C", "Güte C"},
    {"D", "Güte D"},         {"IH", "Industrieholz"}, {"BR", "Brennholz"},
};

const std::vector<CodeEntry> kCalamities = {
    {"SW", "Sturmwurf"}, {"SB", "Schneebruch"}, {"KF", "Käferholz"},
    {"DU", "Dürre"},     {"RF", "Rotfäule"},    {"WS", "Wildschaden"},
};

const std::vector<const char*> kCompanyHeader = {
    "Forstbetriebsgemeinschaft Talwald",           "Holzaufnahme am stehenden Stamm",
    "Bahnhofstraße 12, 79999 Musterhausen",        "Telefon 07000 123456 - Telefax 07000 123457",
    "Vorrat in Vfm Derbholz mit Rinde nach Tarif",
};

// The file is code page 1252; the texts here are UTF-8.
std::string ToCp1252(const std::string& utf8) {
    return CString::FromUtf8(utf8).ToCp1252();
}

// Left-aligned, blank-padded to width, cut when longer (fixed columns).
std::string Col(const std::string& utf8, size_t width) {
    std::string s = ToCp1252(utf8);
    s.resize(width, ' ');
    return s;
}

std::string Num(const char* format, double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string Int(int width, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*d", width, value);
    return buf;
}

std::string Two(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

const char kHeader[] = "TD0STAMM300.DAT";

} // namespace

CMasterDataGenerator::Options CMasterDataGenerator::Sample() {
    return Options{};
}

CMasterDataGenerator::Options CMasterDataGenerator::Large() {
    Options o;
    o.speciesCount = 60;
    o.classCount = 50;
    o.tariffCount = 200;
    o.regionCount = 30;
    return o;
}

CMasterDataGenerator::CMasterDataGenerator(const Options& options) : m_options(options) {
    BuildSpecies(std::max(1, options.speciesCount));
    BuildClasses(std::clamp(options.classCount, 1, 99));
    BuildTariffs(options.tariffCount);
    BuildRegions(std::max(1, options.regionCount));
    BuildRegionTariffs();
    MarkDefaultTariffs();
}

const std::vector<std::string>& CMasterDataGenerator::Assortments() {
    // Stammholz, Abschnitte, Industrieholz lang, Industrieholz kurz, Brennholz, nicht verwertbares Derbholz.
    static const std::vector<std::string> names = {"ST", "AS", "IL", "IS", "BR", "NV"};
    return names;
}

void CMasterDataGenerator::BuildSpecies(int count) {
    const auto& real = RealSpeciesTable();
    for (int i = 0; i < count; ++i) {
        if (i < int(real.size())) {
            m_species.push_back({real[i].code, real[i].name, real[i].formFactor, real[i].broadleaf});
        } else {
            Species s;
            s.code = std::string("S").append(Two(i + 1));
            s.name = "Baumart " + std::to_string(i + 1);
            s.formFactor = 0.42 + (i % 9) * 0.01;
            s.broadleaf = i % 2 == 1;
            m_species.push_back(s);
        }
    }
}

void CMasterDataGenerator::BuildTariffs(int total) {
    const auto& real = RealSpeciesTable();
    int realSpecies = std::min<int>(int(m_species.size()), int(real.size()));
    for (int s = 0; s < realSpecies; ++s)
        for (int h : real[s].heights)
            m_tariffs.push_back({m_species[s].code + std::to_string(h), s, h});
    if (total <= 0)
        return;
    if (total < int(m_tariffs.size())) {
        m_tariffs.resize(size_t(total));
        return;
    }
    // Made-up species share the rest: each the same number of tariffs, the first ones one more.
    int extraSpecies = int(m_species.size()) - realSpecies;
    if (extraSpecies <= 0)
        return;
    int rest = total - int(m_tariffs.size());
    for (int k = 0; k < extraSpecies; ++k) {
        int s = realSpecies + k;
        int n = rest / extraSpecies + (k < rest % extraSpecies ? 1 : 0);
        for (int j = 0; j < n && j < 40; ++j) {
            int h = 16 + 2 * j;
            m_tariffs.push_back({m_species[s].code + std::to_string(h), s, h});
        }
    }
}

void CMasterDataGenerator::BuildClasses(int count) {
    // Classes of 4 cm: class k holds the diameters 4k+4 ... 4k+7 cm; its nominal diameter is the middle, 4k+6 cm.
    for (int k = 1; k <= count; ++k)
        m_classes.push_back({Two(k), 4 * k + 7, 4 * k + 6});
}

void CMasterDataGenerator::BuildRegions(int count) {
    const auto& real = RealRegionTable();
    for (int r = 0; r < count; ++r)
        m_regions.push_back(r < int(real.size()) ? std::string(real[r].code) : std::string("R").append(Two(r + 1)));
}

void CMasterDataGenerator::BuildRegionTariffs() {
    // Per region and species: the middle tariff of the species, one step lower on poorer and one higher on better
    // sites; some species also get the next higher tariff; a few species do not occur in a region ("WR" has all).
    const auto& real = RealRegionTable();
    std::vector<std::vector<int>> bySpecies(m_species.size());
    for (size_t t = 0; t < m_tariffs.size(); ++t)
        bySpecies[size_t(m_tariffs[t].species)].push_back(int(t));
    for (int r = 0; r < int(m_regions.size()); ++r) {
        int productivity = r < int(real.size()) ? real[r].productivity : r % 3 - 1;
        for (int s = 0; s < int(m_species.size()); ++s) {
            const auto& own = bySpecies[size_t(s)];
            if (own.empty() || (r > 0 && (r * 5 + s * 3) % 7 == 0))
                continue;
            int n = int(own.size());
            int p = std::clamp(n / 2 + productivity, 0, n - 1);
            m_regionTariffs.push_back({r, s, own[size_t(p)]});
            if ((r + s) % 4 == 1 && p + 1 < n)
                m_regionTariffs.push_back({r, s, own[size_t(p + 1)]});
        }
    }
}

void CMasterDataGenerator::MarkDefaultTariffs() {
    // A main species' default tariff is the first one the first region admits ("WR", which has every species); it
    // is marked on every row of the species with that tariff, in every region, as the program keeps a default.
    std::vector<int> defaults(m_species.size(), -1);
    for (const auto& rt : m_regionTariffs)
        if (rt.region == 0 && rt.species < MAIN_SPECIES && defaults[size_t(rt.species)] < 0)
            defaults[size_t(rt.species)] = rt.tariff;
    for (auto& rt : m_regionTariffs)
        rt.isDefault = rt.tariff == defaults[size_t(rt.species)];
}

double CMasterDataGenerator::StemVolume(double formFactor, int heightM, int diameterCm) {
    const double d = diameterCm / 100.0;
    return formFactor * (std::numbers::pi / 4.0) * d * d * heightM;
}

std::string CMasterDataGenerator::VolumeText(const Tariff& tariff, const DiameterClass& cls) const {
    return Num("%7.3f", StemVolume(m_species[size_t(tariff.species)].formFactor, tariff.height, cls.nominal));
}

std::vector<int> CMasterDataGenerator::Shares(const Species& species, const DiameterClass& cls) const {
    // Whole hundredths of a percent, so the six add up to exactly 100.00.
    const int d = cls.nominal;
    const int st = species.broadleaf ? std::clamp((d - 22) * 200, 0, 6000) : std::clamp((d - 18) * 200, 0, 6800);
    const int as = std::clamp((d - 14) * 80, 0, 1500);
    const int il = std::clamp(4000 - (d - 10) * 80, 500, 4000);
    const int is = std::clamp(3000 - (d - 10) * 60, 300, 3000);
    const int br = species.broadleaf ? 1000 : 500;
    const int nv = std::max(0, 10000 - st - as - il - is - br);
    return {st, as, il, is, br, nv};
}

std::string CMasterDataGenerator::Generate() const {
    std::string out;
    auto line = [&out](const std::string& text) {
        out += text;
        out += "\r\n";
    };

    line(kHeader);
    // 20C: labels (20 characters) and the mandatory flag in column 24.
    for (const auto& f : HeaderFields())
        line("20C" + Col(f.label, 20) + (f.mandatory ? "1" : "0"));
    // 20D: the short names of the six assortments.
    for (const auto& a : Assortments())
        line("20D" + Col(a, 2));
    // 510: choice lists of the free header fields, field number in columns 4-5, each field's choices together.
    for (size_t k = 4; k < HeaderFields().size(); ++k)
        for (const char* choice : HeaderFields()[k].choices)
            line("510" + Int(2, int(k) - 3) + Col(choice, 40));
    // 813 / 914: NA (quality) and KAL (calamity) codes, short code and long name.
    for (const auto& q : kQualities)
        line("813" + Col(q.code, 2) + Col(q.name, 16));
    for (const auto& c : kCalamities)
        line("914" + Col(c.code, 2) + Col(c.name, 16));
    // a15: the species codes.
    for (const auto& s : m_species)
        line("a15" + Col(s.code, 3));
    // b16: the company header, three lines of 40 and two of 80 characters.
    line("b16" + Col(kCompanyHeader[0], 40) + Col(kCompanyHeader[1], 40) + Col(kCompanyHeader[2], 40) +
         Col(kCompanyHeader[3], 80) + Col(kCompanyHeader[4], 80));

    // The tables follow under a header line of their own, as when the office software appends them.
    line(kHeader);
    // 30E: diameter classes by ascending upper limit: code, upper limit, nominal diameter.
    for (const auto& c : m_classes)
        line("30E" + Col(c.code, 2) + Int(3, c.upperLimit) + Int(3, c.nominal));
    // 40F: the volume of one stem for each tariff and class.
    for (const auto& t : m_tariffs)
        for (const auto& c : m_classes)
            line("40F" + Col(t.code, 5) + Col(c.code, 2) + VolumeText(t, c));
    // 611: assortment shares per species and class, in percent with two decimals.
    for (const auto& s : m_species)
        for (const auto& c : m_classes) {
            std::string rec = "611" + Col(s.code, 3) + Col(c.code, 2);
            for (int share : Shares(s, c))
                rec += Num("%6.2f", share / 100.0);
            line(rec);
        }
    // 712: the tariffs admitted per growth region and species, and in column 20 the default tariff flag.
    for (const auto& rt : m_regionTariffs)
        line("712" + Col(m_regions[size_t(rt.region)], 8) + Col(m_species[size_t(rt.species)].code, 3) +
             Col(m_tariffs[size_t(rt.tariff)].code, 5) + (rt.isDefault ? "1" : "0"));
    return out;
}

bool CMasterDataGenerator::WriteFile(const std::string& hostPath) const {
    std::ofstream f(hostPath, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    const std::string data = Generate();
    f.write(data.data(), std::streamsize(data.size()));
    return bool(f.flush());
}
