#include "app/data/MasterDataImport.h"

#include "app/common/DeleteFolderFiles.h"
#include "app/common/PowerOff.h"
#include "app/common/ReadWholeFile.h"
#include "app/common/TextModeLines.h"
#include "app/data/ConfigStore.h"
#include "app/data/ConfigUi.h"
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/FileApi.h"
#include "platform/registry/RegistryBatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace {

using CS = ConfigStore;

const char kHeader[] = "TD0STAMM300.DAT";
const size_t kHeaderLength = 15;
const size_t kLineBuffer = 1000;         // a line is read into this many characters
const size_t kMaxRead = kLineBuffer - 1; // at most this many per read; a longer line comes in parts
const int kProgressEvery = 30;

// A record: a line padded with blanks to the buffer length, so every column exists.
class Record {
public:
    // Pads the line in place and looks at it.
    explicit Record(std::string& line) : m_text(Pad(line)) {}

    std::string_view Raw(size_t from, size_t to) const { return m_text.substr(from - 1, to - from + 1); }
    // Text of columns from ... to (counted from 1), with its blanks.
    CString Text(size_t from, size_t to) const { return CString::FromCp1252(Raw(from, to)); }

    // An integer: leading blanks, a sign, digits; no digits give 0. Held within 32 bits.
    LONG Integer(size_t from, size_t to) const {
        std::string_view s = Raw(from, to);
        size_t i = s.find_first_not_of(" \t");
        if (i == std::string_view::npos)
            return 0;
        bool negative = s[i] == '-';
        if (s[i] == '-' || s[i] == '+')
            ++i;
        long long v = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            v = std::min<long long>(v * 10 + (s[i] - '0'), 1LL << 32);
        return Clamp(negative ? -v : v);
    }

    // A decimal number in hundredths: read in single precision, multiplied by 100 in single precision, widened,
    // increased by 0.5 and cut ("0.350" gives 35, "12.5" gives 1250, "1.234" gives 123). Leading blanks, a sign,
    // digits, a point, digits; no digits give 0.
    LONG Hundredths(size_t from, size_t to) const {
        std::string_view s = Raw(from, to);
        size_t i = s.find_first_not_of(" \t");
        if (i == std::string_view::npos)
            return 0;
        size_t start = i;
        if (s[i] == '-' || s[i] == '+')
            ++i;
        size_t digits = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            ++digits;
        if (i < s.size() && s[i] == '.')
            for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
                ++digits;
        if (digits == 0)
            return 0;
        std::string number(s.substr(start, i - start));
        if (number[0] == '+')
            number.erase(0, 1);
        float f = 0.0f;
        std::from_chars(number.data(), number.data() + number.size(), f);
        const float scaled = f * 100.0f;
        const double v = static_cast<double>(scaled) + 0.5;
        if (!std::isfinite(v))
            return v > 0 ? std::numeric_limits<LONG>::max() : std::numeric_limits<LONG>::min();
        return Clamp(static_cast<long long>(std::clamp(v, -4.0e18, 4.0e18)));
    }

    bool IsHeader() const { return m_text.substr(0, kHeaderLength) == kHeader; }
    std::string_view Type() const { return Raw(1, 3); }
    char At(size_t column) const { return m_text[column - 1]; }

private:
    static std::string_view Pad(std::string& line) {
        line.resize(kLineBuffer, ' ');
        return line;
    }
    static LONG Clamp(long long v) {
        return LONG(std::clamp<long long>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
    }
    std::string_view m_text;
};

// The fields of Vald_Einstellungen, found once.
struct SettingsFields {
    SettingsFields() {
        for (LPCWSTR hs : {L"HS1", L"HS2", L"HS3", L"HS4", L"HS5", L"HS6"})
            shares.push_back(g_dsEinstellungen.Field(hs));
    }
    CTalvDBField* id = g_dsEinstellungen.Field(L"ID");
    CTalvDBField* kind = g_dsEinstellungen.Field(L"ID_TYPE");
    CTalvDBField* cls = g_dsEinstellungen.Field(L"DMSTUFE");
    CTalvDBField* upper = g_dsEinstellungen.Field(L"BHDBIS");
    CTalvDBField* bhd = g_dsEinstellungen.Field(L"BHD");
    CTalvDBField* tariff = g_dsEinstellungen.Field(L"TARIF");
    CTalvDBField* volume = g_dsEinstellungen.Field(L"KUBATUR");
    CTalvDBField* region = g_dsEinstellungen.Field(L"REGION_A");
    CTalvDBField* species = g_dsEinstellungen.Field(L"BAUMART");
    std::vector<CTalvDBField*> shares;
};

// A value the import writes into the configuration store; the values are collected while the rows are written
// and stored only once the rows are committed.
struct ConfigValue {
    CString section;
    CString entry;
    bool isNumber = false;
    int number = 0;
    CString text;
};

// The free header fields a choice ("510") may name.
const int kFirstHeaderField = 1;
const int kLastHeaderField = 16;

bool IsChoiceOfAHeaderField(const Record& r) {
    const LONG field = r.Integer(4, 5);
    return field >= kFirstHeaderField && field <= kLastHeaderField;
}

// The whole file is looked at before anything stored is touched: a header, no foreign header line, and at least one
// record the import takes. A file that fails leaves the master data as they are.
bool IsMasterDataFile(const std::string& bytes, bool (*takes)(const Record&)) {
    TextModeLines reader(bytes, kMaxRead);
    std::string line;
    if (!reader.Next(line) || !Record(line).IsHeader())
        return false;
    bool anyRecord = false;
    while (reader.Next(line)) {
        const Record r(line);
        if (r.Type() == "TD0") {
            if (!r.IsHeader())
                return false;
            continue;
        }
        anyRecord = anyRecord || takes(r);
    }
    return anyRecord;
}

class Importer {
public:
    explicit Importer(const std::string& bytes) : m_bytes(bytes), m_reader(bytes, kMaxRead) {}

    // The file is checked first; the old rows are replaced in one transaction of the database that commits only
    // when every row of the file was written, and the configuration values follow in one batch of the registry.
    // "Loaded" is 0 from just before the rows commit until the batch commits: a crash in between, or a batch the
    // registry refuses, leaves it 0, and the next start imports the kept file again.
    // The check of Run alone, without a message.
    static bool Importable(const std::string& bytes) { return IsMasterDataFile(bytes, &Importer::Takes); }

    MasterDataImport::Result Run() {
        if (!IsMasterDataFile(m_bytes, &Importer::Takes)) {
            g_configUi.Warn(L"Falsche Struktur der Konfigura-", L"tion!");
            return MasterDataImport::STRUCTURE_ERROR;
        }
        CVOConnection& db = CVOConnection::Shared();
        // Writes of others that wait must not be rolled back with a failed import.
        if (!db.CommitPending())
            return WriteFailed();

        g_configUi.ShowProgress(L"Konfiguration wird eingelesen...");
        g_configUi.SetProgress(0);
        SwitchAutoPowerOff(FALSE);
        bool complete = WriteRows() && CommitRows();
        if (complete) {
            // The result opened after the delete holds the rows written, in their order: it is read again from
            // its first row rather than selected anew.
            g_dsEinstellungen.MoveFirstDS();
        } else {
            db.RollbackPending();
            g_dsEinstellungen.Reset(L"");
        }
        complete = complete && WriteValues();
        g_configUi.CloseProgress();
        SwitchAutoPowerOff(TRUE);
        NoteMasterDataChanged();
        return complete ? MasterDataImport::LOADED : WriteFailed();
    }

private:
    using Handler = void (Importer::*)(const Record&);

    static const std::map<std::string_view, Handler>& Handlers() {
        static const std::map<std::string_view, Handler> handlers = {
            {"20C", &Importer::Label},        {"20D", &Importer::Assortment},    {"30E", &Importer::DiameterClass},
            {"40F", &Importer::Volume},       {"510", &Importer::Choice},        {"611", &Importer::Shares},
            {"712", &Importer::RegionTariff}, {"813", &Importer::Quality},       {"914", &Importer::Calamity},
            {"a15", &Importer::Species},      {"b16", &Importer::CompanyHeader},
        };
        return handlers;
    }
    // The handler of a record the import takes, else null (a choice of a field number outside 1 ... 16 belongs
    // to no field).
    static Handler HandlerOf(const Record& r) {
        const auto it = Handlers().find(r.Type());
        if (it == Handlers().end() || (r.Type() == "510" && !IsChoiceOfAHeaderField(r)))
            return nullptr;
        return it->second;
    }
    static bool Takes(const Record& r) { return HandlerOf(r) != nullptr; }

    // Deletes the old rows and writes the file's rows, all in the open group of unflushed writes; the
    // configuration values are collected. False at the first write the database refuses.
    bool WriteRows() {
        CString deleteAll;
        deleteAll.Format(L"DELETE FROM %s", g_dsEinstellungen.GetTableName().GetString());
        g_dsEinstellungen.Reset(L"ID = -1"); // creates the table of a new database (no rows are read: all go)
        if (!CVOConnection::Shared().ExecUnflushed(deleteAll))
            return false;
        g_dsEinstellungen.Reset(L"");

        std::string line;
        m_reader.Next(line); // the header, checked before
        while (!m_writeFailed && m_reader.Next(line)) {
            ++m_lines;
            m_characters += line.size() + 1;
            if (m_lines % kProgressEvery == 0)
                g_configUi.SetProgress(Percent());
            const Record r(line);
            if (const Handler handler = HandlerOf(r))
                (this->*handler)(r);
        }
        Write(CS::ALLG, L"Stufenanzahl", m_classes);
        return !m_writeFailed;
    }

    // "Loaded" is 0 while the rows commit. A commit that fails leaves the old rows, and "Loaded" as it was.
    static bool CommitRows() {
        const int loadedBefore = CS::GetInt(CS::KONFIG, L"Loaded");
        if (CS::WriteInt(CS::KONFIG, L"Loaded", 0) && CVOConnection::Shared().CommitPending())
            return true;
        CVOConnection::Shared().RollbackPending();
        CS::WriteInt(CS::KONFIG, L"Loaded", loadedBefore);
        return false;
    }

    // The configuration sections of the master data are replaced, and "Loaded" = 1 set, in one registry batch.
    bool WriteValues() {
        CRegistryBatch batch;
        bool ok = CS::DeleteMasterDataSections(FALSE);
        for (auto it = m_values.begin(); ok && it != m_values.end(); ++it)
            ok = it->isNumber ? CS::WriteInt(it->section, it->entry, it->number)
                              : CS::WriteString(it->section, it->entry, it->text);
        ok = ok && CS::WriteInt(CS::KONFIG, L"Loaded", 1);
        return batch.End() == ERROR_SUCCESS && ok;
    }

    static MasterDataImport::Result WriteFailed() {
        g_configUi.Warn(L"Fehler beim Speichern der", L"Stammdaten (Speicher voll?)!");
        return MasterDataImport::WRITE_FAILED;
    }

    int Percent() const {
        if (m_bytes.empty())
            return 0;
        return int(std::min<unsigned long long>(100, m_characters * 100ULL / m_bytes.size()));
    }

    void Write(LPCWSTR section, const CString& entry, const CString& value) {
        m_values.push_back({section, entry, false, 0, value});
    }
    void Write(LPCWSTR section, const CString& entry, int value) {
        m_values.push_back({section, entry, true, value, CString()});
    }

    // A new row of Vald_Einstellungen: every column empty or 0 but the ID and the kind.
    void BeginRow(LONG kind) {
        g_dsEinstellungen.ClearFields();
        m_f.id->SetLValue(m_rows++);
        m_f.kind->SetLValue(kind);
    }
    // Rows are appended without forcing them to storage one by one: the whole import is committed once.
    void AppendRow() {
        if (!g_dsEinstellungen.SaveDSNoUpdate())
            m_writeFailed = true;
        g_dsEinstellungen.MoveNextDS(); // past the new row, so the next one is appended after it
    }

    void Label(const Record& r) {
        Write(CS::HDL_KOPF, CS::Entry(L"KOPF%02d", m_labels), r.Text(4, 23));
        if (m_labels > 3)
            Write(CS::HDL_KOPF, CS::Entry(L"PLAUSI%02d", m_labels - 3), r.At(24) == '1' ? 1 : 0);
        ++m_labels;
    }
    void Assortment(const Record& r) { Write(CS::HDL_KOPF, CS::Entry(L"SORTE%02d", m_assortments++), r.Text(4, 5)); }
    void DiameterClass(const Record& r) {
        BeginRow(1);
        m_f.cls->SetBstrValue(r.Text(4, 5));
        m_f.upper->SetLValue(r.Integer(6, 8));
        m_f.bhd->SetLValue(r.Integer(9, 11));
        AppendRow();
        ++m_classes;
    }
    void Volume(const Record& r) {
        BeginRow(2);
        m_f.tariff->SetBstrValue(r.Text(4, 8));
        m_f.cls->SetBstrValue(r.Text(9, 10));
        m_f.volume->SetLValue(r.Hundredths(11, 17));
        AppendRow();
    }
    void Choice(const Record& r) {
        // The choices of one field follow each other; another field number starts its list again at 1.
        const LONG field = r.Integer(4, 5);
        m_choice = m_anyChoice && field == m_choiceField ? m_choice + 1 : 1;
        m_anyChoice = true;
        m_choiceField = field;
        Write(CS::HeaderFieldSection(field), CS::Entry(L"AUSWAHL%02d", m_choice), r.Text(6, 45));
    }
    void Shares(const Record& r) {
        BeginRow(4);
        m_f.species->SetBstrValue(r.Text(4, 6));
        m_f.cls->SetBstrValue(r.Text(7, 8));
        for (size_t k = 0; k < m_f.shares.size(); ++k)
            m_f.shares[k]->SetLValue(r.Hundredths(9 + 6 * k, 14 + 6 * k));
        AppendRow();
    }
    void RegionTariff(const Record& r) {
        BeginRow(3);
        m_f.region->SetBstrValue(r.Text(4, 11));
        m_f.species->SetBstrValue(r.Text(12, 14));
        m_f.tariff->SetBstrValue(r.Text(15, 19));
        // Column 20 "1": the species' default tariff, kept in BHD as the program keeps the one used last.
        m_f.bhd->SetLValue(r.At(20) == '1' ? 1 : 0);
        AppendRow();
    }
    void Quality(const Record& r) {
        ++m_qualities;
        Write(CS::NA, CS::Entry(L"NA_Kurz%02d", m_qualities), r.Text(4, 5));
        Write(CS::NA, CS::Entry(L"NA_Lang%02d", m_qualities), r.Text(6, 21));
    }
    void Calamity(const Record& r) {
        ++m_calamities;
        Write(CS::KAL, CS::Entry(L"KAL_Kurz%02d", m_calamities), r.Text(4, 5));
        Write(CS::KAL, CS::Entry(L"KAL_Lang%02d", m_calamities), r.Text(6, 21));
    }
    void Species(const Record& r) { Write(CS::HOLZART, CS::Entry(L"Holzart%02d", ++m_species), r.Text(4, 6)); }
    void CompanyHeader(const Record& r) {
        static const size_t columns[5][2] = {{4, 43}, {44, 83}, {84, 123}, {124, 203}, {204, 283}};
        for (int k = 0; k < 5; ++k)
            Write(CS::FIRMENKOPF, CS::Entry(L"%d", k + 1), r.Text(columns[k][0], columns[k][1]));
    }

    const std::string& m_bytes;
    TextModeLines m_reader;
    SettingsFields m_f;
    std::vector<ConfigValue> m_values;
    unsigned long long m_characters = 0;
    long long m_lines = 0;
    LONG m_rows = 0;
    int m_labels = 0, m_assortments = 0, m_classes = 0, m_qualities = 0, m_calamities = 0, m_species = 0;
    LONG m_choiceField = 0;
    int m_choice = 0;
    bool m_anyChoice = false;
    bool m_writeFailed = false;
};

CString Join(LPCWSTR folder, LPCWSTR name) {
    CString path;
    path.Format(L"%s\\%s", folder, name);
    return path;
}

} // namespace

MasterDataImport::Result MasterDataImport::ImportBytes(const std::string& bytes) {
    return Importer(bytes).Run();
}

MasterDataImport::Result MasterDataImport::Import(LPCWSTR lpszFile) {
    std::string bytes;
    if (!ReadWholeFile(lpszFile, bytes))
        return NOT_READ;
    return ImportBytes(bytes);
}

BOOL MasterDataImport::IsImportable(LPCWSTR lpszFile) {
    std::string bytes;
    return ReadWholeFile(lpszFile, bytes) && Importer::Importable(bytes);
}

BOOL MasterDataImport::TakeReceivedFile() {
    CString first;
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(Join(IMPORT_FOLDER, L"*.*"), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                first = fd.cFileName;
                break;
            }
        } while (FindNextFile(find, &fd));
        FindClose(find);
    }
    if (first.IsEmpty()) {
        DeleteFolderFiles(IMPORT_FOLDER);
        return FALSE;
    }
    // A refused file of an earlier load gives way to the one received now.
    DeleteFile(INCOMING_FILE);
    if (!MoveFile(Join(IMPORT_FOLDER, first), INCOMING_FILE))
        return FALSE; // the received files stay in "\Import"
    DeleteFolderFiles(IMPORT_FOLDER);
    return TRUE;
}

BOOL MasterDataImport::KeepIncomingFile() {
    // The kept file is moved aside before the incoming one takes its name, so a failed move loses neither.
    if (GetFileAttributes(PASSIVE_FILE) != INVALID_FILE_ATTRIBUTES) {
        DeleteFile(PREVIOUS_FILE);
        if (!MoveFile(PASSIVE_FILE, PREVIOUS_FILE))
            return FALSE;
    }
    return MoveFile(INCOMING_FILE, PASSIVE_FILE);
}

BOOL MasterDataImport::LoadConfiguration() {
    if (!g_configUi.AskYesNo(L"Wollen Sie die neue", L"Konfiguration laden?"))
        return FALSE;
    if (!g_configUi.ReceiveMasterData(CS::GetInt(CS::DUE, L"DueMode")))
        return FALSE;
    const BOOL received = TakeReceivedFile();
    g_configUi.Redraw();
    // A received file replaces the kept one only once it is imported; without one the kept file is imported again.
    if (!received)
        Import();
    else if (Import(INCOMING_FILE) == LOADED)
        KeepIncomingFile();
    g_configUi.Redraw();
    g_configuration.Load();
    g_configUi.Redraw();
    return TRUE;
}
