// ListExport: writing the export files of the marked lists, and confirming them after the transfer.
#include "app/exchange/ListExport.h"

#include "app/common/PowerOff.h"
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "app/exchange/ExchangeFolders.h"
#include "app/exchange/ExchangeUi.h"
#include "app/lists/ListStore.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/CVORecordset.h"
#include "platform/core/DeviceCase.h"
#include "platform/core/FileApi.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <vector>

namespace ListExport {

namespace {

constexpr int kFirstFieldLine = 2;
constexpr int kLastFieldLine = 9;

// The lists whose files stand in "\Export" since the last WriteMarkedLists, by file name.
std::map<std::wstring, LONG>& WrittenLists() {
    static std::map<std::wstring, LONG> written;
    return written;
}

CString Label(int n) {
    return ConfigStore::GetString(ConfigStore::HDL_KOPF, ConfigStore::Entry(L"KOPF%02d", n));
}

int Plausibility(int field) {
    return ConfigStore::GetInt(ConfigStore::HDL_KOPF, ConfigStore::Entry(L"PLAUSI%02d", field), 0);
}

// Appends one line: the wide text in code page 1252, then CR LF.
void AddLine(std::string& out, const CString& line) {
    out += line.ToCp1252();
    out += "\r\n";
}

// The column number has no leading zero, unlike the configuration entries that Label and
// Plausibility read: field 1 is column "KOPF1_A" but has the check entry "PLAUSI01".
CString HeaderFieldName(int field) {
    return ConfigStore::Entry(L"KOPF%d_A", field);
}

// Reads the current row of g_dsKopfdaten, so the caller must have placed that dataset on the list
// to be written.
std::string HeadLines() {
    CTalvDBDataset& ds = g_dsKopfdaten;
    const CString number = ds.LoadFormated(L"LISTE_NR");
    std::string out;
    CString line;
    // The 8 characters of the number and ".DAT" make up the 12 characters that HeaderFileName cuts
    // out after the record type; another width would shift the name.
    line.Format(L"TD0%sKalvento%6luValdrex_V300_D", (number + L".DAT").GetString(), 0UL);
    AddLine(out, line);
    line.Format(L"001%s%-20s%s%-20s%s%-20s%s%-20s%s%s", number.GetString(), Label(0).GetString(),
                ds.LoadFormated(L"ZUSATZ_A").GetString(), Label(1).GetString(), ds.LoadFormated(L"DATUM_A").GetString(),
                Label(2).GetString(), ds.LoadFormated(L"KOR_FAKTOR_N").GetString(), Label(3).GetString(),
                ds.LoadFormated(L"REGION_A").GetString(), ds.LoadFormated(L"STRUKTUR").GetString());
    AddLine(out, line);
    // Line n carries the header fields 2n - 3 and 2n - 2; a line with both fields empty is left out.
    for (int n = kFirstFieldLine; n <= kLastFieldLine; ++n) {
        const int first = 2 * n - 3;
        const int second = 2 * n - 2;
        if (ds.LoadIsEmpty(HeaderFieldName(first)) && ds.LoadIsEmpty(HeaderFieldName(second)))
            continue;
        line.Format(L"%03d%-20s%s%-20s%s%d%d", n, Label(first + 3).GetString(),
                    ds.LoadFormated(HeaderFieldName(first)).GetString(), Label(second + 3).GetString(),
                    ds.LoadFormated(HeaderFieldName(second)).GetString(), Plausibility(first), Plausibility(second));
        AddLine(out, line);
    }
    return out;
}

std::string RegionLines(LONG nList) {
    CTalvDBDataset& ds = g_dsRegion;
    CString where;
    where.Format(L"ID_FILE = %d", nList);
    ds.Reset(where);
    std::string out;
    CString line;
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
        line.Format(L"REG%s%s%s", ds.LoadFormated(L"REGION_A").GetString(), ds.LoadFormated(L"BAUMART").GetString(),
                    ds.LoadFormated(L"TARIF").GetString());
        AddLine(out, line);
    }
    return out;
}

// Appends the text in code page 1252.
void AddCp1252(std::string& out, const CString& text) {
    // Characters below 0x80 have the same value in code page 1252, so they are copied directly and
    // only the others go through the conversion.
    const wchar_t* p = text.GetString();
    for (const wchar_t* end = p + text.GetLength(); p != end; ++p)
        out += *p < 0x80 ? char(*p) : WideToCp1252(*p);
}

// Appends the value as the field formats it. A text is taken as it stands and padded to the field's width (what
// the field's formatting does), without making a formatted copy first.
void AddFormatted(std::string& out, const CTalvDBField& field, const COleVariant& value) {
    // Numbers, and values that hold no string, such as a database null, take the field's own
    // formatting; the shortcut below fits only real text.
    if (field.GetType() != FT_TEXT || value.vt != VT_BSTR) {
        AddCp1252(out, field.Format(value, TRUE));
        return;
    }
    // A text longer than the field is written whole. The padding counts characters, which matches
    // bytes because code page 1252 uses one byte for each.
    AddCp1252(out, value.bstrVal);
    if (value.bstrVal.GetLength() < field.GetWidth())
        out.append(size_t(field.GetWidth() - value.bstrVal.GetLength()), ' ');
}

int ColumnOf(CTalvDBDataset& ds, const wchar_t* name) {
    for (int i = 0; i < ds.GetFieldCount(); ++i)
        if (ds.GetField(i)->GetName() == name)
            return i;
    return 0;
}

// The tally rows are read in one pass, as a result of their own (the row kind is an expression, so the result
// is read whole rather than row by row through the table's cursor), and each value is formatted by its field.
std::string TallyLines(LONG nList) {
    CTalvDBDataset& ds = g_dsHolzdaten;
    ds.Reset(L"ID_FILE = -1"); // makes the table of a new database
    // This order is the order of the values in the line. The SELECT list and the formatting fields
    // are both built from it, so a column added here stays matched in both, but the line layout
    // changes for the reader.
    static const wchar_t* const kColumns[] = {L"PARZ",    L"STK", L"BAUMART", L"BHD",  L"DMSTUFE",
                                              L"KUBATUR", L"NA",  L"KA",      L"TARIF"};
    // The first result column is the row kind, so the value of fields[i] stands at index i + 1 of
    // a row.
    CString sql = L"SELECT ID_TYPE = 1";
    std::vector<CTalvDBField*> fields;
    for (const wchar_t* column : kColumns) {
        sql += L", ";
        sql += column;
        fields.push_back(ds.GetField(ColumnOf(ds, column)));
    }
    CString rest;
    rest.Format(L" FROM %s WHERE ID_FILE = %d ORDER BY ID", ds.GetTableName().GetString(), nList);
    sql += rest;
    std::string out;
    // Used only to reserve memory; a line of another length costs at most a reallocation or some
    // spare space.
    constexpr size_t kLineLength = 36;
    CVORecordset rs(CVOConnection::Shared());
    if (!rs.Open(sql, adOpenForwardOnly, adLockReadOnly))
        return out;
    // A recordset of this kind can report a negative count when it does not know the number of
    // rows; cast to size_t, that would ask for an enormous buffer.
    out.reserve(size_t(std::max<LONG>(0, rs.RecordCount())) * kLineLength);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const std::vector<COleVariant>* row = rs.GetRow();
        // Guards the indexing below, which reads one value more than there are fields.
        if (!row || row->size() != fields.size() + 1)
            break;
        out += (*row)[0].ToLong() ? "10A" : "10B";
        for (size_t i = 0; i < fields.size(); ++i)
            AddFormatted(out, *fields[i], (*row)[i + 1]);
        out += "\r\n";
    }
    rs.Close();
    return out;
}

// Regions are compared by their first 8 characters without trailing blanks, so "NORD" and "NORD"
// padded with four blanks give the same key.
CString RegionKey(const CString& region) {
    CString key = region.Left(8);
    key.TrimRight(L' ');
    return key;
}

// Replaces the selection of the shared dataset g_dsEinstellungen. Callers must run
// RestoreSettingsSelection afterwards, as FileBytes and WriteList do.
std::string MasterRegionLines() {
    CTalvDBDataset& ds = g_dsEinstellungen;
    const CString region = RegionKey(g_dsKopfdaten.LoadFormated(L"REGION_A"));
    CString sql;
    sql.Format(L"SELECT * FROM %s WHERE ID_TYPE = 3 ORDER BY ID", ds.GetTableName().GetString());
    ds.ExecSQL(sql);
    std::string out;
    CString line;
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
        const CString rowRegion = ds.LoadFormated(L"REGION_A");
        if (RegionKey(rowRegion) != region)
            continue;
        // The line carries the region as the row formats it; the shortened key serves only for the
        // comparison.
        line.Format(L"712%s%s%s", rowRegion.GetString(), ds.LoadFormated(L"BAUMART").GetString(),
                    ds.LoadFormated(L"TARIF").GetString());
        AddLine(out, line);
    }
    return out;
}

void RestoreSettingsSelection() {
    CString sql;
    sql.Format(L"SELECT * FROM %s ORDER BY ID", g_dsEinstellungen.GetTableName().GetString());
    g_dsEinstellungen.ExecSQL(sql);
}

// Owns the handle of one export file. Check IsOpen first, then call Write any number of times,
// then Close once: only Close reports the result and removes an incomplete file, while the
// destructor merely releases the handle.
class ExportFile {
public:
    explicit ExportFile(const CString& path) : m_path(path) {
        // CREATE_ALWAYS cuts an existing file of that name to zero length, so an earlier list's
        // file is lost as soon as this succeeds.
        m_h = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~ExportFile() {
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
    }
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    // The first failed or short write clears m_ok, and later calls then do nothing. WriteList can
    // therefore write all its parts unchecked and ask once, at Close.
    void Write(const std::string& bytes) {
        DWORD written = 0;
        if (m_ok && !bytes.empty())
            m_ok = WriteFile(m_h, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    }
    // Closes the file; a file that was not written completely is removed. TRUE when it is complete.
    bool Close() {
        // Closing comes before DeleteFile because the file was opened without sharing and could
        // not be deleted while the handle is open. Resetting the handle keeps the destructor from
        // closing it twice.
        const bool closed = CloseHandle(m_h) != FALSE;
        m_h = INVALID_HANDLE_VALUE;
        if (m_ok && closed)
            return true;
        DeleteFile(m_path);
        return false;
    }

private:
    CString m_path;
    HANDLE m_h = INVALID_HANDLE_VALUE;
    bool m_ok = true;
};

const wchar_t* const kReservedNames[] = {L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4",
                                         L"COM5", L"COM6", L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3",
                                         L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9"};

} // namespace

CString FilePath(const CString& strFormattedNumber) {
    return ExchangeFolders::Join(ExchangeFolders::EXPORT, strFormattedNumber + L".DAT");
}

BOOL IsFileNameSafe(const CString& strFormattedNumber) {
    for (int i = 0; i < strFormattedNumber.GetLength(); ++i) {
        const wchar_t c = strFormattedNumber[i];
        if (c < 0x20 || c == 0x7F || std::wcschr(L"\\/:*?\"<>|", c))
            return FALSE;
    }
    CString stem = strFormattedNumber;
    // The formatted number may end in padding blanks: "COM1" followed by blanks must still match
    // the reserved name, while "COM10" passes.
    stem.TrimRight(L' ');
    for (const wchar_t* reserved : kReservedNames)
        if (DeviceCase::Equal(stem.GetString(), reserved))
            return FALSE;
    return TRUE;
}

std::string FileBytes() {
    const LONG nList = g_dsKopfdaten.Load(L"ID_FILE").ToLong();
    // The four parts may be evaluated in any order, which is harmless as each moves only its own
    // dataset; they are still joined in file order. The settings selection is restored only once
    // all of them are built.
    std::string bytes = HeadLines() + RegionLines(nList) + TallyLines(nList) + MasterRegionLines();
    RestoreSettingsSelection();
    return bytes;
}

BOOL WriteList() {
    CTalvDBDataset& ds = g_dsKopfdaten;
    const LONG nList = ds.Load(L"ID_FILE").ToLong();
    // Set before the name is checked, so even a refused list becomes the current one;
    // WriteMarkedLists puts the old value back after its loop.
    g_lCurrentList = nList;
    const CString number = ds.LoadFormated(L"LISTE_NR");
    const CString path = FilePath(number);
    if (!IsFileNameSafe(number)) {
        ExchangeUi::Warn(L"Datei kann nicht erzeugt werden!");
        return FALSE;
    }
    // CreateFile makes no folders, so the export folder has to exist before the file is opened.
    ExchangeFolders::Ensure(ExchangeFolders::EXPORT);
    ExportFile file(path);
    if (!file.IsOpen()) {
        ExchangeUi::Warn(L"Datei kann nicht erzeugt werden!");
        return FALSE;
    }
    ExchangeUi::Progress(L"Datenübertragung wird", L"vorbereitet...");
    ExchangeUi::Bar(0.0f);
    file.Write(HeadLines());
    // The bar shows fixed marks after each part, not a measured amount of data.
    ExchangeUi::Bar(10.0f);
    file.Write(RegionLines(nList));
    ExchangeUi::Bar(40.0f);
    file.Write(TallyLines(nList));
    ExchangeUi::Bar(60.0f);
    file.Write(MasterRegionLines());
    ExchangeUi::Bar(70.0f);
    ExchangeUi::Bar(90.0f);
    // Covers every write above as well as the closing itself. The result is looked at only after
    // the settings selection and the progress box are put back, so a failure leaves neither
    // behind.
    const bool complete = file.Close();
    ExchangeUi::KeepAwake();
    RestoreSettingsSelection();
    ExchangeUi::Done();
    // A list written before under the same file name was replaced by this one: only this one goes.
    std::map<std::wstring, LONG>& written = WrittenLists();
    // Must happen even when this write failed, because opening the file already destroyed the
    // earlier one. If lists 5 and 9 share a number, 9 replaces the file of 5, and ConfirmTransfer
    // must not confirm 5.
    written.erase(DeviceCase::Fold(path.GetString()));
    if (!complete) {
        ExchangeUi::Warn(L"Datei kann nicht erzeugt werden!");
        return FALSE;
    }
    written[DeviceCase::Fold(path.GetString())] = nList;
    return TRUE;
}

BOOL WriteMarkedLists() {
    SwitchAutoPowerOff(FALSE);
    // The folder and the map are emptied together, since the map has to name exactly the files
    // this run writes.
    ExchangeFolders::Empty(ExchangeFolders::EXPORT);
    WrittenLists().clear();
    const LONG nCurrent = g_lCurrentList;
    BOOL bFound = FALSE;
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
        if (ds.Load(L"DUE_MARK").ToLong() == 0)
            continue;
        bFound = TRUE;
        // WriteList works on the row this loop stands on and must not move g_dsKopfdaten. Its
        // result is not needed here: a list that failed is missing from WrittenLists and so stays
        // unconfirmed.
        WriteList();
    }
    g_lCurrentList = nCurrent;
    SwitchAutoPowerOff(TRUE);
    return bFound;
}

void ConfirmTransfer() {
    // The numbers are copied out and the map is cleared at once, so a second call without a new
    // export confirms nothing.
    std::vector<LONG> sent;
    for (const auto& [name, id] : WrittenLists())
        sent.push_back(id);
    WrittenLists().clear();
    SwitchAutoPowerOff(FALSE);
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS()) {
        // Both conditions are needed: a list marked after the export was not sent and keeps its
        // mark, and a list no longer marked is not counted.
        if (ds.Load(L"DUE_MARK").ToLong() == 0 ||
            std::find(sent.begin(), sent.end(), ds.Load(L"ID_FILE").ToLong()) == sent.end())
            continue;
        // The row is read before its fields are changed, because the new send count is built from
        // the field's present value: 2 becomes 3.
        ds.Read();
        ds.Field(L"DUE_MARK")->SetLValue(0);
        CTalvDBField* pSent = ds.Field(L"EXPORTED_N_NI");
        pSent->SetLValue(pSent->GetLValue() + 1);
        ds.SaveDS();
    }
    SwitchAutoPowerOff(TRUE);
}

} // namespace ListExport
