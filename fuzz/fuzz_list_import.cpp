// Fuzz target of the list import: any bytes as an import file. The import must not crash or hang; a refused file
// stores nothing; an imported file is exactly one new list, with the structure code it was checked for, whose
// tariff assignments and tally rows are numbered 0, 1, 2, ... without a gap, and no row of another list changes.
// Each imported list is removed again, so the database stays small.
#include "FuzzDevice.h"
#include "app/data/Datasets.h"
#include "app/exchange/ListImport.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/CVORecordset.h"
#include "platform/registry/Registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void PrepareDevice() {
    FuzzDevice::Make("listimport");
    Registry_Reset();
    std::filesystem::create_directories(DeviceRoot::FsDir() + "/Valdrex");
    CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
    ReopenAllDatasets();
    g_dsHolzdaten.Reset(L"");
    g_dsRegion.Reset(L"");
    FuzzDevice::RemoveAtExit([] {
        CloseAllDatasets();
        Registry_Reset();
    });
}

std::vector<LONG> Column(const CString& sql) {
    std::vector<LONG> values;
    CVORecordset rs(CVOConnection::Shared());
    if (!rs.Open(sql))
        return values;
    for (; !rs.IsEOF(); rs.MoveNext())
        values.push_back(rs.GetFieldValue(0).ToLong());
    rs.Close();
    return values;
}

LONG Count(const wchar_t* table) {
    const std::vector<LONG> n = Column(CString(L"SELECT COUNT(*) FROM ") + table);
    return n.empty() ? -1 : n.front();
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The rows' numbers of a table for the list are 0 ... n-1.
void ExpectNumberedRows(const wchar_t* table, LONG list) {
    CString sql;
    sql.Format(L"SELECT ID FROM %s WHERE ID_FILE = %d ORDER BY ID", table, list);
    const std::vector<LONG> ids = Column(sql);
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != LONG(i))
            Fail("the rows of the new list are not numbered from 0 without a gap");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (PrepareDevice(), true);
    (void)prepared;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const LONG headers = Count(L"Vald_Kopfdaten");
    const LONG regions = Count(L"Vald_Region");
    const LONG trees = Count(L"Vald_Holzdaten");
    LONG list = -1;
    const ListImport::Result result = ListImport::ImportBytes(bytes, &list);
    if (result != ListImport::IMPORTED) {
        if (Count(L"Vald_Kopfdaten") != headers || Count(L"Vald_Region") != regions ||
            Count(L"Vald_Holzdaten") != trees)
            Fail("a refused file stored something");
        return 0;
    }
    if (Count(L"Vald_Kopfdaten") != headers + 1)
        Fail("an imported file is not exactly one new list");
    CString sql;
    sql.Format(L"SELECT COUNT(*) FROM Vald_Kopfdaten WHERE ID_FILE = %d AND STRUKTUR = 'T00300'", list);
    if (Column(sql) != std::vector<LONG>{1})
        Fail("the new list does not carry the structure code");
    ExpectNumberedRows(L"Vald_Region", list);
    ExpectNumberedRows(L"Vald_Holzdaten", list);
    for (const wchar_t* table : {L"Vald_Kopfdaten", L"Vald_Region", L"Vald_Holzdaten"}) {
        sql.Format(L"DELETE FROM %s WHERE ID_FILE = %d", table, list);
        CVOConnection::Shared().ExecUnflushed(sql);
    }
    CVOConnection::Shared().CommitPending();
    if (Count(L"Vald_Kopfdaten") != headers || Count(L"Vald_Region") != regions || Count(L"Vald_Holzdaten") != trees)
        Fail("rows of other lists changed");
    return 0;
}
