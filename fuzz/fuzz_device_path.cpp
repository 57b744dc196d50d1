// Fuzz target of device paths from outside (a file name from the cable or an FTP listing, a path in a file): any
// text as a device path, resolved against a small device file system. A path that resolves never leaves fs/: its
// host path is fs/ or lies below it with plain components only (no "", "." or ".."), and with every symbolic link
// and ".." resolved on the host it still lies inside fs/ (this fs/ holds no link the user placed).
#include "FuzzDevice.h"
#include "platform/core/CString.h"
#include "platform/core/DevicePath.h"
#include "platform/core/DeviceRoot.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string s_fsDir;
std::string s_canonicalFs;

void PrepareDevice() {
    const std::string dir = FuzzDevice::Make("path");
    s_fsDir = DeviceRoot::FsDir();
    for (const char* folder : {"Valdrex/Export", "Storage Card", "\xC3\x84rger", "Valdrex/Import"})
        fs::create_directories(s_fsDir + "/" + folder);
    std::ofstream(s_fsDir + "/Valdrex/Valdrex.cdb") << "x";
    std::ofstream(dir + "/outside.txt") << "x"; // beside fs/: never to be reached
    s_canonicalFs = fs::canonical(s_fsDir).string();
    FuzzDevice::RemoveAtExit();
}

bool Inside(const std::string& path, const std::string& folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/');
}

void CheckInsideFs(const std::string& host) {
    if (!Inside(host, s_fsDir))
        std::abort();
    size_t at = s_fsDir.size();
    while (at < host.size()) {
        const size_t next = host.find('/', at + 1);
        const std::string part = host.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos)
            std::abort();
        at = next == std::string::npos ? host.size() : next;
    }
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(host, ec);
    if (!ec && !Inside(resolved.string(), s_canonicalFs))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (PrepareDevice(), true);
    (void)prepared;
    if (size < 1)
        return 0;
    // The first byte: how the rest is read (UTF-8 text or raw wide characters) and whether wildcards may end it.
    std::wstring path;
    if (data[0] & 1) {
        path.assign((size - 1) / sizeof(wchar_t), L'\0');
        if (!path.empty())
            std::memcpy(path.data(), data + 1, path.size() * sizeof(wchar_t));
    } else {
        path = CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)).str();
    }
    const bool wildcards = data[0] & 2;
    DevicePath::Resolved r;
    if (DevicePath::Resolve(path.c_str(), r, wildcards))
        CheckInsideFs(r.host);
    std::string host;
    if (DevicePathToHost(path.c_str(), host, data[0] & 4))
        CheckInsideFs(host);
    return 0;
}
