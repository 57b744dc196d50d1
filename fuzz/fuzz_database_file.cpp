// Fuzz target of opening the database file: any bytes as "\Valdrex\Valdrex.cdb" (a file restored from a card or
// damaged on the device). Opening and reading it must not crash or hang, and a file the connection calls unusable
// must be left exactly as it was: nothing is written into a file that cannot be opened or read.
#include "FuzzDevice.h"
#include "dataaccess/CVOConnection.h"
#include "dataaccess/CVORecordset.h"
#include "platform/core/DeviceRoot.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string g_file;

// One device root for the whole run, on a memory file system when there is one.
void PrepareDevice() {
    FuzzDevice::Make("database");
    std::filesystem::create_directories(DeviceRoot::FsDir() + "/Valdrex");
    g_file = DeviceRoot::FsDir() + "/Valdrex/Valdrex.cdb";
    CVOConnection::SetDatabasePath(L"\\Valdrex\\Valdrex.cdb");
    // The connection is made before the exit handler is registered, so that it still stands when the handler runs.
    CVOConnection::Shared();
    FuzzDevice::RemoveAtExit([] { CVOConnection::Shared().ReleaseFile(); });
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (PrepareDevice(), true);
    (void)prepared;

    CVOConnection& connection = CVOConnection::Shared();
    connection.ReleaseFile();
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        ::unlink((g_file + suffix).c_str());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(g_file, std::ios::binary | std::ios::trunc) << bytes;

    const CVOConnection::FileState state = connection.Probe();
    if (state == CVOConnection::FILE_OK) {
        // What start-up reads of a usable file.
        CVORecordset rs(connection);
        if (rs.Open(L"SELECT * FROM Struktur", adOpenKeyset, adLockOptimistic))
            for (int i = 0; i < 4 && !rs.IsEOF(); ++i)
                rs.MoveNext();
        rs.Close();
    } else if (ReadFile(g_file) != bytes) {
        std::fprintf(stderr, "file state %d, but the file was changed\n", int(state));
        std::abort();
    }
    connection.ReleaseFile();
    return 0;
}
