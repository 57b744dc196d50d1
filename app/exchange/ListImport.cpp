// ListImport: reading the office's list files into new lists, each file in one transaction.
#include "app/exchange/ListImport.h"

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
constexpr const char* kStructure = "T00300";

// The records of a file as text-mode reading gives them: CR LF reads as LF, at most 499 characters per record
// (the line feed among them), the line feed removed, the text ending at a NUL as a C string does; each record
// padded with blanks to 500 characters.
class RecordReader {
public:
    explicit RecordReader(const std::string& bytes) : m_bytes(bytes) {}

    bool Next(std::string& record) {
        if (m_pos >= m_bytes.size())
            return false;
        record.clear();
        while (m_pos < m_bytes.size() && record.size() < kMaxRead) {
            char c = m_bytes[m_pos++];
            if (c == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
                c = m_bytes[m_pos++];
            record += c;
            if (c == '\n')
                break;
        }
        if (!record.empty() && record.back() == '\n')
            record.pop_back();
        if (const size_t nul = record.find('\0'); nul != std::string::npos)
            record.resize(nul);
        record.resize(kRecordLength, ' ');
        return true;
    }

private:
    const std::string& m_bytes;
    size_t m_pos = 0;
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

// A value of a record for a field: a text or a number.
struct Value {
    CString field;
    bool number = false;
    CString text;
    LONG value = 0;
};
using Row = std::vector<Value>;

void Take(const std::string& record, const Column* columns, size_t count, Row& row) {
    for (size_t i = 0; i < count; ++i) {
        const Column& c = columns[i];
        const std::string_view raw = std::string_view(record).substr(c.offset, c.width);
        Value v;
        v.field = c.field;
        v.number = c.number;
        if (c.number)
            v.value = ReadNumber(raw, c.decimals);
        else
            v.text = CString::FromCp1252(raw);
        row.push_back(v);
    }
}

// The whole file, read before anything is stored.
struct ListFile {
    bool hasList = false;
    bool wrongStructure = false;
    Row header; // later values of a field replace earlier ones
    std::vector<Row> regions;
    std::vector<Row> trees;
};

void HeaderFields(const std::string& record, int n, Row& header) {
    const int fields[2] = {2 * n - 3, 2 * n - 2};
    const size_t offsets[2] = {23, 83};
    for (int k = 0; k < 2; ++k) {
        Value v;
        v.field.Format(L"KOPF%d_A", fields[k]);
        v.text = CString::FromCp1252(std::string_view(record).substr(offsets[k], 40));
        header.push_back(v);
    }
}

ListFile Parse(const std::string& bytes) {
    ListFile file;
    RecordReader reader(bytes);
    std::string record;
    while (reader.Next(record) && !file.wrongStructure) {
        const std::string_view type = std::string_view(record).substr(0, 3);
        if (type == "001") {
            file.hasList = true;
            if (record.compare(93, 6, kStructure) != 0)
                file.wrongStructure = true;
            Take(record, kListColumns, std::size(kListColumns), file.header);
        } else if (type.size() == 3 && type[0] == '0' && type[1] == '0' && type[2] >= '2' && type[2] <= '9') {
            HeaderFields(record, type[2] - '0', file.header);
        } else if (type == "REG") {
            file.regions.emplace_back();
            Take(record, kRegionColumns, std::size(kRegionColumns), file.regions.back());
        } else if (type == "10A" || type == "10B") {
            Row row;
            Value kind;
            kind.field = L"ID_TYPE";
            kind.number = true;
            kind.value = type == "10A" ? 1 : 2;
            row.push_back(kind);
            Take(record, kTallyColumns, std::size(kTallyColumns), row);
            file.trees.push_back(std::move(row));
        }
    }
    return file;
}

void Set(CTalvDBDataset& ds, const Row& row) {
    for (const Value& v : row) {
        if (v.number)
            ds.Field(v.field)->SetLValue(v.value);
        else
            ds.Field(v.field)->SetBstrValue(v.text);
    }
}

// Appends the rows of one table for the list, numbered from 0, in the open group of writes; the dataset holds the
// list's (empty) selection already. False when a write was refused.
bool AppendRows(CTalvDBDataset& ds, LONG nList, const std::vector<Row>& rows) {
    LONG id = 0;
    for (const Row& row : rows) {
        ds.ClearFields();
        ds.Field(L"ID_FILE")->SetLValue(nList);
        ds.Field(L"ID")->SetLValue(id++);
        Set(ds, row);
        if (!ds.SaveDSNoUpdate())
            return false;
        ds.MoveNextDS();
    }
    return true;
}

void SelectList(CTalvDBDataset& ds, LONG nList) {
    CString where;
    where.Format(L"ID_FILE = %d", nList);
    ds.Reset(where);
}

// Every selection is opened before the first write: opening one commits the writes that wait, and the list's
// rows must be committed together.
bool Store(const ListFile& file, LONG& nList) {
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    nList = ds.MoveLastDS() ? ds.Load(L"ID_FILE").ToLong() + 1 : 0;
    SelectList(g_dsRegion, nList);
    SelectList(g_dsHolzdaten, nList);
    if (!ds.Eof())
        ds.MoveNextDS();
    ds.ClearFields();
    ds.Field(L"ID_FILE")->SetLValue(nList);
    Set(ds, file.header);
    if (!ds.SaveDSNoUpdate())
        return false;
    return AppendRows(g_dsRegion, nList, file.regions) && AppendRows(g_dsHolzdaten, nList, file.trees);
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
    long long v = 0;
    for (size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (s[i] - '0'), std::numeric_limits<LONG>::max());
    return LONG(v);
}

Result ImportBytes(const std::string& bytes, LONG* pnList) {
    const ListFile file = Parse(bytes);
    if (!file.hasList || file.wrongStructure)
        return WRONG_STRUCTURE;
    CVOConnection& db = CVOConnection::Shared();
    // Writes of others that wait are committed first, so a failed import takes none of them back.
    if (!db.CommitPending())
        return WRITE_FAILED;
    LONG nList = ListStore::NONE;
    if (!Store(file, nList) || !db.CommitPending()) {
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
        if (!ReadAll(path, bytes)) {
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
