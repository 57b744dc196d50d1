// Modules: the libraries the device has by name, which on the emulated device are only those registered
// (see Modules.h).
#include "platform/device/Modules.h"

#include "platform/core/CString.h"
#include "platform/core/DeviceCase.h"
#include "platform/core/FileApi.h"

#include <memory>
#include <mutex>

namespace {

struct Module {
    std::map<std::wstring, FARPROC> functions;
    std::wstring deviceFile; // empty: always there
    int loads = 0;
};

struct Table {
    std::mutex mutex;
    std::map<std::wstring, std::shared_ptr<Module>> registered; // by folded base name
    std::map<uintptr_t, std::shared_ptr<Module>> loaded;        // by handle
    uintptr_t nextHandle = 0x70000000;
};

Table& Modules() {
    static Table* s_table = new Table;
    return *s_table;
}

// "\Windows\iPAQUtil.dll" and "ipaqutil.DLL" name the same module; a name without an extension means ".dll".
std::wstring Key(const std::wstring& name) {
    std::wstring base =
        name.substr(name.find_last_of(L"\\/") == std::wstring::npos ? 0 : name.find_last_of(L"\\/") + 1);
    if (base.find(L'.') == std::wstring::npos)
        base += L".dll";
    return DeviceCase::Fold(base);
}

} // namespace

HMODULE LoadLibrary(LPCWSTR lpLibFileName) {
    if (!lpLibFileName || !*lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Table& t = Modules();
    std::lock_guard lock(t.mutex);
    auto it = t.registered.find(Key(lpLibFileName));
    if (it == t.registered.end() || (!it->second->deviceFile.empty() &&
                                     GetFileAttributes(it->second->deviceFile.c_str()) == INVALID_FILE_ATTRIBUTES)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    for (auto& [handle, module] : t.loaded)
        if (module == it->second) {
            ++module->loads;
            return reinterpret_cast<HMODULE>(handle);
        }
    const uintptr_t handle = t.nextHandle += 0x10000;
    it->second->loads = 1;
    t.loaded.emplace(handle, it->second);
    return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE hModule, LPCWSTR lpProcName) {
    if (!lpProcName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Table& t = Modules();
    std::lock_guard lock(t.mutex);
    auto it = t.loaded.find(reinterpret_cast<uintptr_t>(hModule));
    if (it == t.loaded.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto f = it->second->functions.find(lpProcName);
    if (f == it->second->functions.end()) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return f->second;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    if (!lpProcName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return GetProcAddress(hModule, CString::FromUtf8(lpProcName).GetString());
}

BOOL FreeLibrary(HMODULE hLibModule) {
    Table& t = Modules();
    std::lock_guard lock(t.mutex);
    auto it = t.loaded.find(reinterpret_cast<uintptr_t>(hLibModule));
    if (it == t.loaded.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (--it->second->loads <= 0)
        t.loaded.erase(it);
    return TRUE;
}

void RegisterModule(const std::wstring& name, std::map<std::wstring, FARPROC> functions) {
    RegisterDeviceModule(name, L"", std::move(functions));
}

void RegisterDeviceModule(const std::wstring& name, const std::wstring& deviceFile,
                          std::map<std::wstring, FARPROC> functions) {
    Table& t = Modules();
    std::lock_guard lock(t.mutex);
    auto module = std::make_shared<Module>();
    module->functions = std::move(functions);
    module->deviceFile = deviceFile;
    t.registered[Key(name)] = module;
}

void UnregisterModule(const std::wstring& name) {
    Table& t = Modules();
    std::lock_guard lock(t.mutex);
    t.registered.erase(Key(name));
}
