// Fuzz target of the master-data import: any bytes as the kept master-data file. The import must not crash or hang;
// after a complete import "KONFIG" "Loaded" is 1 and the diameter-class rows are exactly those it counted; a refused
// file changes neither "Loaded" nor the rows.
#include "FuzzDevice.h"
#include "app/data/ConfigStore.h"
#include "app/data/ConfigUi.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataImport.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One device root for the whole run, on a memory file system when there is one (the import syncs to disk).
void PrepareDevice() {
    FuzzDevice::Make("masterdata");
    Registry_Reset();
    std::filesystem::create_directories(DeviceRoot::FsDir() + "/Valdrex");
    CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
    ReopenAllDatasets();
    g_configUi = ConfigUi{};
    FuzzDevice::RemoveAtExit([] {
        CloseAllDatasets();
        Registry_Reset();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (PrepareDevice(), true);
    (void)prepared;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int loadedBefore = ConfigStore::GetInt(L"KONFIG", L"Loaded");
    const LONG rowsBefore = (g_dsEinstellungen.Reset(L""), g_dsEinstellungen.RecordCount());
    const MasterDataImport::Result result = MasterDataImport::ImportBytes(bytes);
    const int loaded = ConfigStore::GetInt(L"KONFIG", L"Loaded");
    if (result == MasterDataImport::LOADED && loaded != 1) {
        std::fprintf(stderr, "complete import but Loaded = %d\n", loaded);
        std::abort();
    }
    if (bytes.compare(0, 15, "TD0STAMM300.DAT") != 0 && result != MasterDataImport::STRUCTURE_ERROR) {
        std::fprintf(stderr, "no header, but result %d\n", int(result));
        std::abort();
    }
    if (result == MasterDataImport::STRUCTURE_ERROR) {
        const LONG rows = (g_dsEinstellungen.Reset(L""), g_dsEinstellungen.RecordCount());
        if (loaded != loadedBefore || rows != rowsBefore) {
            std::fprintf(stderr, "refused file changed Loaded %d -> %d, rows %d -> %d\n", loadedBefore, loaded,
                         int(rowsBefore), int(rows));
            std::abort();
        }
    }
    if (result == MasterDataImport::LOADED) {
        g_dsEinstellungen.Reset(L"ID_TYPE = 1");
        const LONG classes = g_dsEinstellungen.RecordCount();
        const int counted = ConfigStore::GetInt(L"ALLG", L"Stufenanzahl");
        if (classes != counted) {
            std::fprintf(stderr, "%d class rows, Stufenanzahl %d\n", int(classes), counted);
            std::abort();
        }
    }
    return 0;
}
