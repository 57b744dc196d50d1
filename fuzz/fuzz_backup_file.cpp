// Fuzz target of the check a backup passes before it is named or restored: any bytes as a backup file (a card
// written by another device, a file copied in by hand, a copy cut short). The check must not crash or hang, must
// leave the file exactly as it was and make nothing beside it, and must refuse a file without a single table.
#include "FuzzDevice.h"
#include "dataaccess/DatabaseFileCheck.h"
#include "platform/core/DeviceRoot.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string g_folder;

void PrepareDevice() {
    FuzzDevice::Make("backup");
    g_folder = DeviceRoot::FsDir() + "/Valdrex/Save";
    std::filesystem::create_directories(g_folder);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (PrepareDevice(), true);
    (void)prepared;

    const std::string file = g_folder + "/0001_Manu.cdb";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const BOOL bSound = IsSoundDatabaseFile(L"\\Valdrex\\Save\\0001_Manu.cdb");
    if (ReadFile(file) != bytes) {
        std::fprintf(stderr, "the check changed the file\n");
        std::abort();
    }
    for (const auto& entry : std::filesystem::directory_iterator(g_folder))
        if (entry.path() != file) {
            std::fprintf(stderr, "the check left %s beside the file\n", entry.path().c_str());
            std::abort();
        }
    if (bSound && size < 512) {
        std::fprintf(stderr, "a file of %zu bytes passed as a database with tables\n", size);
        std::abort();
    }
    return 0;
}
