#include "app/data/TariffTables.h"

#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "dataaccess/CTalvDBDataset.h"
#include "dataaccess/CTalvDBEdit.h"
#include "dataaccess/CVOConnection.h"

#include <algorithm>
#include <iterator>
#include <limits>

TariffTables g_tariffTables;

namespace {

// Kinds of master-data rows.
enum : LONG { KIND_CLASS = 1, KIND_VOLUME = 2, KIND_REGION_TARIFF = 3 };

// Column ordinals of Vald_Einstellungen, looked up once per walk (rows are read by position).
struct SettingsColumns {
    explicit SettingsColumns(CTalvDBDataset& ds)
        : kind(Find(ds, L"ID_TYPE")), cls(Find(ds, L"DMSTUFE")), upper(Find(ds, L"BHDBIS")), bhd(Find(ds, L"BHD")),
          tariff(Find(ds, L"TARIF")), volume(Find(ds, L"KUBATUR")), region(Find(ds, L"REGION_A")),
          species(Find(ds, L"BAUMART")) {}
    static int Find(CTalvDBDataset& ds, LPCWSTR name) {
        for (int i = 0; i < ds.GetFieldCount(); ++i)
            if (ds.GetField(i)->GetName() == name)
                return i;
        return -1;
    }
    int kind, cls, upper, bhd, tariff, volume, region, species;
};

LONG Number(CTalvDBDataset& ds, int column) {
    return column < 0 ? 0 : ds.Load(column).ToLong();
}

CString Text(CTalvDBDataset& ds, int column) {
    return column < 0 ? CString() : ds.Load(column).ToString();
}

CString Formatted(CTalvDBDataset& ds, int column) {
    return column < 0 ? CString() : ds.LoadFormated(column);
}

// Setting a field of the tally form: through its edit when one shows it (the edit keeps the previous value and
// shows the new one at once), else in the field alone.
void SetForm(CTalvDBDataset& form, LPCWSTR name, LONG value) {
    CTalvDBField* f = form.Field(name);
    if (CTalvDBEdit* edit = f->GetEdit()) {
        edit->SetValue(value);
        return;
    }
    f->SetLValue(value);
}

void SetForm(CTalvDBDataset& form, LPCWSTR name, const CString& value) {
    CTalvDBField* f = form.Field(name);
    if (CTalvDBEdit* edit = f->GetEdit()) {
        edit->SetValue(value);
        return;
    }
    f->SetBstrValue(value);
}

void FocusForm(CTalvDBDataset& form, LPCWSTR name) {
    if (CTalvDBEdit* edit = form.Field(name)->GetEdit())
        edit->SetFocus();
}

std::wstring VolumeKey(const CString& tariff, const CString& cls) {
    return tariff.str() + L'\n' + cls.str();
}

CString SelectAllById(CTalvDBDataset& ds) {
    CString sql;
    sql.Format(L"SELECT * FROM %s ORDER BY ID", ds.GetTableName().GetString());
    return sql;
}

} // namespace

CTalvDBDataset& TariffTables::Settings() const {
    return m_pSettings ? *m_pSettings : g_dsEinstellungen;
}

unsigned long long TariffTables::NextTextsRevision() {
    static unsigned long long s_last = 0;
    return ++s_last;
}

void TariffTables::TextsChanged() {
    m_textsRevision = NextTextsRevision();
}

const CString& TariffTables::Get(const std::vector<CString>& table, int i) {
    static const CString empty;
    return i >= 0 && i < int(table.size()) ? table[size_t(i)] : empty;
}

const TariffTables::ClassLabel& TariffTables::Label(int i) const {
    static const ClassLabel empty;
    return i >= 0 && i < int(m_labels.size()) ? m_labels[size_t(i)] : empty;
}

int TariffTables::RegionCount() const {
    return int(std::count_if(m_regions.begin(), m_regions.end(), [](const CString& r) { return !r.IsEmpty(); }));
}

int TariffTables::SpeciesIndex(const CString& species) const {
    const CString code = species.Left(3);
    if (code.IsEmpty())
        return -1; // an empty text is no species, even where the table has unset entries
    for (int i = 0; i < SPECIES; ++i)
        if (m_species[size_t(i)] == code)
            return i;
    return -1;
}

void TariffTables::CollectRegion(const CString& region, int& count) {
    if (count >= REGIONS ||
        std::find(m_regions.begin(), m_regions.begin() + count, region) != m_regions.begin() + count)
        return;
    m_regions[size_t(count++)] = region;
}

void TariffTables::SortRegions(int count) {
    // Ascending in wide-character code order; the entries after the collected ones stay empty.
    std::fill(m_regions.begin() + count, m_regions.end(), CString());
    std::sort(m_regions.begin(), m_regions.begin() + count);
    TextsChanged(); // the last step of every build of the tables
}

void TariffTables::BuildTariffTables() {
    CTalvDBDataset& ds = Settings();
    ds.ExecSQL(SelectAllById(ds));

    for (int i = 0; i < SPECIES; ++i)
        m_species[size_t(i)] = ConfigStore::GetString(ConfigStore::HOLZART, ConfigStore::Entry(L"Holzart%02d", i + 1));
    for (int i = 0; i < MAIN_SPECIES; ++i)
        m_mainSpecies[size_t(i)] =
            ConfigStore::GetString(ConfigStore::HA_HAUPT, ConfigStore::Entry(L"Holzart%02d", i + 1));

    // The defaults belong to this species table: the flags of the rows bring them back.
    std::fill(m_defaultTariff.begin(), m_defaultTariff.end(), CString());
    std::fill(m_labels.begin(), m_labels.end(), ClassLabel());
    std::fill(m_tariffList.begin(), m_tariffList.end(), CString());
    m_volumes.clear();
    m_firstVolume.clear();
    ClearRowTables();

    // One walk over the rows in ID order does what the separate passes would: regions, default tariffs and the
    // species' tariffs from kind 3, class labels and the class table from kind 1, tariff list and volume table from
    // kind 2.
    const SettingsColumns col(ds);
    int regions = 0, labels = 0, tariffs = 0;
    CString previousTariff;
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
        switch (Number(ds, col.kind)) {
        case KIND_REGION_TARIFF: {
            CollectRegion(Formatted(ds, col.region), regions);
            const CString species = Formatted(ds, col.species);
            if (Number(ds, col.bhd) == 1) {
                int s = SpeciesIndex(species);
                if (s != -1)
                    m_defaultTariff[size_t(s)] = Formatted(ds, col.tariff).Left(5);
            }
            AddSpeciesTariff(species, Text(ds, col.tariff));
            break;
        }
        case KIND_CLASS:
            if (labels < CLASS_LABELS)
                m_labels[size_t(labels++)] = {Formatted(ds, col.cls), Formatted(ds, col.bhd)};
            m_classes.push_back({Text(ds, col.cls), Number(ds, col.upper), Number(ds, col.bhd)});
            break;
        case KIND_VOLUME: {
            CString tariff = Text(ds, col.tariff);
            if (tariffs < TARIFFS && tariff != previousTariff)
                m_tariffList[size_t(tariffs++)] = tariff;
            previousTariff = tariff;
            VolumeEntry e{tariff, Text(ds, col.cls), Number(ds, col.volume)};
            m_firstVolume.emplace(VolumeKey(e.tariff, e.cls), m_volumes.size()); // the first entry of a pair wins
            m_volumes.push_back(std::move(e));
            break;
        }
        default:
            break;
        }
    }
    SortRegions(regions);
    m_rowTablesRevision = MasterDataRevision();
}

void TariffTables::ClearRowTables() {
    m_classes.clear();
    m_speciesTariffs.clear();
    m_rowTablesRevision = 0;
}

void TariffTables::AddSpeciesTariff(const CString& species, const CString& tariff) {
    std::vector<CString>& tariffs = m_speciesTariffs[species.str()];
    if (tariffs.size() < size_t(CHOICES))
        tariffs.push_back(tariff);
}

void TariffTables::EnsureRowTables() {
    if (m_rowTablesRevision == MasterDataRevision())
        return;
    ClearRowTables();
    CTalvDBDataset& ds = Settings();
    const SettingsColumns col(ds);
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
        const LONG kind = Number(ds, col.kind);
        if (kind == KIND_CLASS)
            m_classes.push_back({Text(ds, col.cls), Number(ds, col.upper), Number(ds, col.bhd)});
        else if (kind == KIND_REGION_TARIFF)
            AddSpeciesTariff(Formatted(ds, col.species), Text(ds, col.tariff));
    }
    m_rowTablesRevision = MasterDataRevision();
}

void TariffTables::BuildRegionList() {
    CTalvDBDataset& ds = Settings();
    ds.ExecSQL(SelectAllById(ds));
    const SettingsColumns col(ds);
    int regions = 0;
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS())
        if (Number(ds, col.kind) == KIND_REGION_TARIFF)
            CollectRegion(Formatted(ds, col.region), regions);
    SortRegions(regions);
}

void TariffTables::DeriveClass(CTalvDBDataset& form) {
    const LONG d = form.Field(L"BHD")->GetLValue();
    if (d >= 1) {
        // The first class row whose upper limit holds the diameter; above every limit the last class row.
        EnsureRowTables();
        auto it = std::find_if(m_classes.begin(), m_classes.end(), [d](const ClassRow& c) { return c.upper >= d; });
        if (it == m_classes.end() && !m_classes.empty())
            it = std::prev(it);
        if (it != m_classes.end()) {
            SetForm(form, L"DMSTUFE", it->cls);
            SetForm(form, L"BHD", it->nominal);
        } else {
            // Master data without classes: no class, so no volume, and the row cannot be saved.
            SetForm(form, L"DMSTUFE", CString(L"  "));
        }
    }
    SetForm(form, L"ID_TYPE", 1);
    FocusForm(form, L"BHD");
}

void TariffTables::ComputeVolume(CTalvDBDataset& form) const {
    LONG volume = 0;
    const bool complete = !form.Field(L"DMSTUFE")->IsEmpty() && !form.Field(L"BHD")->IsEmpty() &&
                          !form.Field(L"STK")->IsEmpty() && !form.Field(L"BAUMART")->IsEmpty();
    if (complete) {
        auto it = m_firstVolume.find(
            VolumeKey(form.Field(L"TARIF")->GetFormatedValue(), form.Field(L"DMSTUFE")->GetFormatedValue()));
        if (it != m_firstVolume.end()) {
            // One stem's volume times the count; a product beyond 32 bits (nonsense master data) is held at the limit.
            long long v = static_cast<long long>(m_volumes[it->second].volume) * form.Field(L"STK")->GetLValue();
            volume = LONG(std::clamp<long long>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
        }
    }
    SetForm(form, L"KUBATUR", volume);
}

void TariffTables::SpeciesChanged(CTalvDBDataset& form, BOOL bResetTariff) {
    const CString species = form.Field(L"BAUMART")->GetFormatedValue();
    if (species == m_rememberedSpecies)
        return;
    m_rememberedSpecies = species;
    if (bResetTariff) {
        int s = SpeciesIndex(species);
        SetForm(form, L"TARIF", s != -1 ? m_defaultTariff[size_t(s)] : CString());
    }

    // The species' tariffs of every region, in row order, repeats included.
    std::fill(m_choices.begin(), m_choices.end(), CString());
    EnsureRowTables();
    if (auto it = m_speciesTariffs.find(species.str()); it != m_speciesTariffs.end())
        std::copy(it->second.begin(), it->second.end(), m_choices.begin());
    TextsChanged();
}

void TariffTables::Calc(CTalvDBDataset& form, LPCWSTR lpszFieldName) {
    const CString name = lpszFieldName ? lpszFieldName : L"";
    if (name == L"BHD")
        DeriveClass(form);
    if (name == L"BAUMART")
        SpeciesChanged(form, TRUE);
    static const wchar_t* const volumeFields[] = {L"DMSTUFE", L"BHD", L"STK", L"BAUMART", L"TARIF"};
    if (std::any_of(std::begin(volumeFields), std::end(volumeFields), [&](const wchar_t* f) { return name == f; }))
        ComputeVolume(form);
}

void TariffTables::RememberDefaultTariff(const CString& species, const CString& tariff) {
    int s = SpeciesIndex(species);
    if (s != -1)
        m_defaultTariff[size_t(s)] = tariff.Left(5);
}

void TariffTables::StoreDefaultTariffFlags() {
    CTalvDBDataset& ds = Settings();
    const SettingsColumns col(ds);
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
        if (Number(ds, col.kind) != KIND_REGION_TARIFF)
            continue;
        int s = SpeciesIndex(Formatted(ds, col.species));
        if (s == -1)
            continue;
        // Compared in the five-character form, so a tariff typed shorter on the region screen still matches.
        const LONG flag = Formatted(ds, col.tariff).Left(5) == m_defaultTariff[size_t(s)] ? 1 : 0;
        if (Number(ds, col.bhd) == flag)
            continue; // unchanged rows need no write
        ds.Read();
        ds.GetField(col.bhd)->SetLValue(flag);
        ds.SaveDSNoUpdate();
    }
    // The changed rows become durable together; with none, nothing is written.
    CVOConnection::Shared().CommitPending();
}

void TariffTables::Free() {
    m_volumes.clear();
    m_volumes.shrink_to_fit();
    m_firstVolume.clear();
    ClearRowTables();
}
