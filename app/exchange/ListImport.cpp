// ListImport: reading the office's list files into new lists, each file in one transaction.
#include "app/exchange/ListImport.h"

#include "app/common/ReadWholeFile.h"
#include "app/common/TextModeLines.h"
#include "app/data/Datasets.h"
#include "app/exchange/ExchangeFolders.h"
#include "app/exchange/ExchangeUi.h"
#include "app/lists/ListStore.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/FileApi.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace ListImport {

namespace {

constexpr size_t kRecordLength = 500;
constexpr size_t kMaxRead = kRecordLength - 1; // characters read as one record at most
// A record is padded with blanks as far as columns are read (the header fields end at 123); the blanks beyond
// would only be read as blanks.
constexpr size_t kPaddedLength = 128;
constexpr const char* kStructure = "T00300";

// The records of a file as text-mode reading gives them (at most 499 characters per record, the line feed among
// them), each padded with blanks, so a short record has blanks in the columns it lacks.
class RecordReader {
public:
    explicit RecordReader(const std::string& bytes) : m_lines(bytes, kMaxRead) {}

    bool Next(std::string& record) {
        if (!m_lines.Next(record))
            return false;
        if (record.size() < kPaddedLength)
            record.resize(kPaddedLength, ' ');
        return true;
    }

private:
    TextModeLines m_lines;
};

struct Column {
    const wchar_t* field;
    size_t offset;
    size_t width;
    bool number;
    int decimals;
};

const Column kListColumns[] = {
    {L"LISTE_NR", 3, 8, false, 0},  {L"DATUM_A", 31, 10, false, 0}, {L"KOR_FAKTOR_N", 61, 4, true, 2},
    {L"REGION_A", 85, 8, false, 0}, {L"STRUKTUR", 93, 6, false, 0},
};
const Column kRegionColumns[] = {
    {L"REGION_A", 3, 8, false, 0},
    {L"BAUMART", 11, 3, false, 0},
    {L"TARIF", 14, 5, false, 0},
};
const Column kTallyColumns[] = {
    {L"PARZ", 3, 5, false, 0}, {L"STK", 8, 2, true, 0},       {L"BAUMART", 10, 3, false, 0},
    {L"BHD", 13, 3, true, 0},  {L"DMSTUFE", 16, 2, false, 0}, {L"KUBATUR", 18, 7, true, 2},
    {L"NA", 25, 2, false, 0},  {L"KA", 27, 2, false, 0},      {L"TARIF", 29, 5, false, 0},
};

enum class Kind { Other, List, Fields, Region, Tally };

Kind KindOf(const std::string& record, int* pFieldLine = nullptr) {
    const std::string_view type = std::string_view(record).substr(0, 3);
    if (type == "001")
        return Kind::List;
    if (type[0] == '0' && type[1] == '0' && type[2] >= '2' && type[2] <= '9') {
        if (pFieldLine)
            *pFieldLine = type[2] - '0';
        return Kind::Fields;
    }
    if (type == "REG")
        return Kind::Region;
    if (type == "10A" || type == "10B")
        return Kind::Tally;
    return Kind::Other;
}

// The file is a list of this system's structure: at least one list record, each with the structure code.
bool IsListFile(const std::string& bytes) {
    RecordReader reader(bytes);
    std::string record;
    bool anyList = false;
    while (reader.Next(record)) {
        if (KindOf(record) != Kind::List)
            continue;
        if (record.compare(93, 6, kStructure) != 0)
            return false;
        anyList = true;
    }
    return anyList;
}

// The columns of one kind of record, with the fields of their dataset found once.
class Columns {
public:
    template <size_t N> Columns(CTalvDBDataset& ds, const Column (&columns)[N]) {
        for (const Column& c : columns)
            m_columns.push_back({c, ds.Field(c.field)});
    }
    void Take(const std::string& record) const {
        for (const auto& [c, field] : m_columns) {
            const std::string_view raw = std::string_view(record).substr(c.offset, c.width);
            if (c.number)
                field->SetLValue(ReadNumber(raw, c.decimals));
            else
                field->SetBstrValue(CString::FromCp1252(raw));
        }
    }

private:
    std::vector<std::pair<Column, CTalvDBField*>> m_columns;
};

// The header row's fields from every list and header-field record of the file (a later record of a field wins).
void TakeHeader(const std::string& bytes) {
    CTalvDBDataset& ds = g_dsKopfdaten;
    const Columns list(ds, kListColumns);
    RecordReader reader(bytes);
    std::string record;
    while (reader.Next(record)) {
        int n = 0;
        const Kind kind = KindOf(record, &n);
        if (kind == Kind::List) {
            list.Take(record);
        } else if (kind == Kind::Fields) {
            CString name;
            name.Format(L"KOPF%d_A", 2 * n - 3);
            ds.Field(name)->SetBstrValue(CString::FromCp1252(std::string_view(record).substr(23, 40)));
            name.Format(L"KOPF%d_A", 2 * n - 2);
            ds.Field(name)->SetBstrValue(CString::FromCp1252(std::string_view(record).substr(83, 40)));
        }
    }
}

void SelectList(CTalvDBDataset& ds, LONG nList) {
    CString where;
    where.Format(L"ID_FILE = %d", nList);
    ds.Reset(where);
}

// Appends the row in the fields: the list's number, the next row number, the record's columns. False when the
// write was refused.
bool AppendRow(CTalvDBDataset& ds, CTalvDBField* pList, CTalvDBField* pId, LONG nList, LONG& nNextId) {
    pList->SetLValue(nList);
    pId->SetLValue(nNextId++);
    if (!ds.SaveDSNoUpdate())
        return false;
    ds.MoveNextDS();
    return true;
}

// Stores the list in the open group of writes: the header row, then the assignments and tally rows in file order,
// each table's rows numbered from 0. Every selection is opened before the first write: opening one commits the
// writes that wait, and the list's rows must be committed together.
bool Store(const std::string& bytes, LONG& nList) {
    CTalvDBDataset& head = g_dsKopfdaten;
    head.Reset(L"");
    nList = head.MoveLastDS() ? head.Load(L"ID_FILE").ToLong() + 1 : 0;
    SelectList(g_dsRegion, nList);
    SelectList(g_dsHolzdaten, nList);
    if (!head.Eof())
        head.MoveNextDS();
    head.ClearFields();
    head.Field(L"ID_FILE")->SetLValue(nList);
    TakeHeader(bytes);
    if (!head.SaveDSNoUpdate())
        return false;

    CTalvDBDataset& regions = g_dsRegion;
    CTalvDBDataset& trees = g_dsHolzdaten;
    const Columns regionColumns(regions, kRegionColumns);
    const Columns treeColumns(trees, kTallyColumns);
    CTalvDBField* const pRegionList = regions.Field(L"ID_FILE");
    CTalvDBField* const pRegionId = regions.Field(L"ID");
    CTalvDBField* const pTreeList = trees.Field(L"ID_FILE");
    CTalvDBField* const pTreeId = trees.Field(L"ID");
    CTalvDBField* const pTreeType = trees.Field(L"ID_TYPE");
    LONG nRegion = 0, nTree = 0;
    RecordReader reader(bytes);
    std::string record;
    while (reader.Next(record)) {
        const Kind kind = KindOf(record);
        if (kind == Kind::Region) {
            regions.ClearFields();
            regionColumns.Take(record);
            if (!AppendRow(regions, pRegionList, pRegionId, nList, nRegion))
                return false;
        } else if (kind == Kind::Tally) {
            trees.ClearFields();
            pTreeType->SetLValue(record[2] == 'A' ? 1 : 2);
            treeColumns.Take(record);
            if (!AppendRow(trees, pTreeList, pTreeId, nList, nTree))
                return false;
        }
    }
    return true;
}

} // namespace

LONG ReadNumber(std::string_view column, int nDecimals) {
    std::string s;
    for (char c : column)
        if (c != ' ')
            s += c;
    size_t point = s.find('.');
    if (point == std::string::npos && nDecimals > 0) {
        point = s.size();
        s += '.';
    }
    if (point != std::string::npos) {
        while (s.size() - point - 1 < size_t(nDecimals))
            s += '0';
        s.erase(point, 1);
    }
    // A sign is read as the unsigned conversion reads it: "+1.50" is 150, "-1.50" is -150 once held in 32 bits.
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        i = 1;
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (s[i] - '0'), std::numeric_limits<LONG>::max());
    return LONG(negative ? -v : v);
}

Result ImportBytes(const std::string& bytes, LONG* pnList) {
    if (!IsListFile(bytes))
        return WRONG_STRUCTURE;
    CVOConnection& db = CVOConnection::Shared();
    // Writes of others that wait are committed first, so a failed import takes none of them back.
    if (!db.CommitPending())
        return WRITE_FAILED;
    LONG nList = ListStore::NONE;
    if (!Store(bytes, nList) || !db.CommitPending()) {
        db.RollbackPending();
        g_dsKopfdaten.Reset(L"");
        return WRITE_FAILED;
    }
    g_lCurrentList = nList;
    if (pnList)
        *pnList = nList;
    return IMPORTED;
}

void ImportAll() {
    using namespace ExchangeFolders;
    std::vector<CString> done;
    bool unreadable = false;
    for (const CString& name : FileNames(IMPORT, L"*.dat")) {
        const CString path = Join(IMPORT, name);
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) {
            unreadable = true;
            continue;
        }
        const Result result = ImportBytes(bytes);
        if (result == WRONG_STRUCTURE) {
            ExchangeUi::Warn(L"Falsche Struktur der Liste!");
            Empty(IMPORT);
            return;
        }
        if (result == WRITE_FAILED) {
            // The received files not yet stored stay where they are, for the next import.
            for (const CString& imported : done)
                DeleteFile(Join(IMPORT, imported));
            ExchangeUi::Warn(L"Liste konnte nicht", L"gespeichert werden!", L"(Speicher voll?)");
            return;
        }
        done.push_back(name);
    }
    if (unreadable) {
        for (const CString& imported : done)
            DeleteFile(Join(IMPORT, imported));
        ExchangeUi::Warn(L"Datei kann nicht", L"gelesen werden!");
        return;
    }
    Empty(IMPORT);
}

} // namespace ListImport
