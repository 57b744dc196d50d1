// VersionChange: the stored version compared with the program's own, and Install_Exit of the setup library.
#include "app/shell/VersionChange.h"

#include "app/data/ConfigStore.h"
#include "platform/core/CeTypes.h"
#include "platform/registry/Registry.h"

#include <cstdio>
#include <cwchar>
#include <dlfcn.h>

#ifndef VALDREX_VERSION
#error "VALDREX_VERSION is set by the build"
#endif

namespace {

#define VALDREX_WIDEN2(x) L##x
#define VALDREX_WIDEN(x) VALDREX_WIDEN2(x)
constexpr const wchar_t* kOwnVersion = VALDREX_WIDEN(VALDREX_VERSION);

// The device installer's call after the files are copied: parent window, installation folder, and the counts of
// what failed; the library reads none of them.
using InstallExitFn = int (*)(HWND, LPCWSTR, WORD, WORD, WORD, WORD, WORD);
constexpr LPCWSTR kInstallDir = L"\\Valdrex";

// The stored version; false when there is none.
bool StoredVersion(std::wstring& version) {
    HKEY hKey = nullptr;
    if (::RegOpenKeyEx(HKEY_LOCAL_MACHINE, VersionChange::VERSION_KEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    wchar_t text[64] = {};
    DWORD cb = sizeof text - sizeof(wchar_t);
    DWORD type = 0;
    const LONG rc =
        ::RegQueryValueEx(hKey, VersionChange::VERSION_VALUE, nullptr, &type, reinterpret_cast<LPBYTE>(text), &cb);
    ::RegCloseKey(hKey);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return false;
    version = text;
    return true;
}

void StoreOwnVersion() {
    HKEY hKey = nullptr;
    if (::RegCreateKeyEx(HKEY_LOCAL_MACHINE, VersionChange::VERSION_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                         nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueEx(hKey, VersionChange::VERSION_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(kOwnVersion),
                    DWORD((std::wcslen(kOwnVersion) + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);
}

// Install_Exit of the library in libDir; one line on standard error when the library or the export is missing.
void RunInstallExit(const std::string& libDir) {
    const std::string path = libDir + "/" + VersionChange::SETUP_LIBRARY;
    void* library = libDir.empty() ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto installExit = library ? reinterpret_cast<InstallExitFn>(::dlsym(library, "Install_Exit")) : nullptr;
    if (installExit)
        installExit(nullptr, kInstallDir, 0, 0, 0, 0, 0);
    else
        std::fprintf(stderr,
                     "Valdrex: new version, but no Install_Exit in %s; the master data are imported over the "
                     "old ones\n",
                     path.c_str());
    if (library)
        ::dlclose(library);
}

} // namespace

namespace VersionChange {

const wchar_t* OwnVersion() {
    return kOwnVersion;
}

bool Run(const std::string& libDir) {
    std::wstring stored;
    const bool hasVersion = StoredVersion(stored);
    if (hasVersion && stored == kOwnVersion)
        return false;
    const bool changed = hasVersion || ConfigStore::IsMasterDataLoaded();
    if (changed)
        RunInstallExit(libDir);
    StoreOwnVersion();
    return changed;
}

} // namespace VersionChange
