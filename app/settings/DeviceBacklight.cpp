// DeviceBacklight: the five kinds of backlight interface (see DeviceBacklight.h).
#include "app/settings/DeviceBacklight.h"

#include "platform/core/FileApi.h"
#include "platform/core/KernelObject.h"
#include "platform/core/Synch.h"
#include "platform/device/Backlight.h"
#include "platform/device/Modules.h"
#include "platform/registry/Registry.h"

namespace {

// The constructor settles on one backlight interface and its range, and the getters and setters
// then switch on that kind to reach the registry, a library function or the kernel. ReadLevel and
// WriteLevel serve the kinds whose levels are accessed directly in the registry, while Function
// and As turn an exported name into a typed pointer for the library kinds. Failures stay silent,
// and both setters end in Announce whether or not a value was written.
constexpr LPCWSTR kControlPanel = L"ControlPanel\\Backlight";
constexpr LPCWSTR kControlPanelAwc = L"ControlPanel\\BackLight";

struct KindRange {
    DeviceBacklight::Kind kind;
    int max;
};
// Kernel has no row because its largest level comes from the device at run time.
constexpr KindRange kRanges[] = {
    {DeviceBacklight::Kind::ExternApi, 8},
    {DeviceBacklight::Kind::Awc, 31},
    {DeviceBacklight::Kind::IPaq, 20},
    {DeviceBacklight::Kind::PpcUtil, 4},
};

// A 32-bit value of a key that exists; 0 when it cannot be read.
int ReadLevel(LPCWSTR key, LPCWSTR name) {
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    DWORD value = 0, type = 0, size = sizeof value;
    const LONG rc = RegQueryValueEx(hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(hKey);
    // The type is checked because a short value of another type would also fit the four bytes and
    // be taken for a level.
    return rc == ERROR_SUCCESS && type == REG_DWORD ? int(value) : 0;
}

// Into a key that exists; the key is never created.
void WriteLevel(LPCWSTR key, LPCWSTR name, int level) {
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    const DWORD value = DWORD(level);
    RegSetValueEx(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(hKey);
}

// F must match the exported function's real signature, since nothing checks it. The step through
// void (*)() keeps compilers from warning about a cast between unlike function types.
template <class F> F As(FARPROC proc) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

} // namespace

// The order of the tests decides the kind when several would apply. A failed LoadLibrary leaves
// m_hLibrary null for the next test, and the successful one keeps its handle for Function and the
// destructor. ExternApi is only looked for as a file, so it holds no library.
DeviceBacklight::DeviceBacklight() {
    InstallBacklight();
    DWORD level = 0, max = 0;
    if (GetFileAttributes(L"\\Windows\\externapi.dll") != INVALID_FILE_ATTRIBUTES)
        m_kind = Kind::ExternApi;
    else if ((m_hLibrary = LoadLibrary(L"awclib.dll")) != nullptr)
        m_kind = Kind::Awc;
    else if ((m_hLibrary = LoadLibrary(L"iPAQUtil.dll")) != nullptr)
        m_kind = Kind::IPaq;
    else if (GetKernelBacklight(&level, &max))
        m_kind = Kind::Kernel;
    else {
        m_kind = Kind::PpcUtil;
        m_hLibrary = LoadLibrary(L"ppcutil.dll");
    }
    // max is filled only when the kernel was asked; for the other kinds the loop replaces it with
    // the table's value, such as 31 for Awc.
    m_nMax = int(max);
    for (const KindRange& r : kRanges)
        if (r.kind == m_kind)
            m_nMax = r.max;
}

DeviceBacklight::~DeviceBacklight() {
    if (m_hLibrary)
        FreeLibrary(m_hLibrary);
}

FARPROC DeviceBacklight::Function(LPCWSTR name) const {
    return m_hLibrary ? GetProcAddress(m_hLibrary, name) : nullptr;
}

// CreateEvent opens the named event if another process already holds it, so SetEvent reaches
// whoever waits there. Being auto-reset, the event releases a single waiter per change.
void DeviceBacklight::Announce() {
    if (HANDLE hEvent = CreateEvent(nullptr, FALSE, FALSE, BACKLIGHT_CHANGE_EVENT)) {
        SetEvent(hEvent);
        CloseHandle(hEvent);
    }
}

int DeviceBacklight::GetLevel() const {
    switch (m_kind) {
    case Kind::ExternApi:
        return ReadLevel(kControlPanel, L"Brightness");
    case Kind::Awc:
        return ReadLevel(kControlPanelAwc, L"ACbrightness");
    case Kind::IPaq: {
        DWORD level = 0;
        auto get = As<PFN_IPAQ_GET_BRIGHTNESS>(Function(L"iPAQGetOnPowerBrightnessLevel"));
        return get && get(&level) ? int(level) : 0;
    }
    case Kind::Kernel: {
        DWORD level = 0, max = 0;
        return GetKernelBacklight(&level, &max) ? int(level) : 0;
    }
    case Kind::PpcUtil: {
        auto read = As<PFN_READ_REGDW>(Function(L"ReadREGDW"));
        DWORD onOff = 0, brightness = 0;
        // "OnOff" is read first because it overrides the brightness: with "OnOff" 0 and
        // "Brightness" 3 the result is 0.
        if (!read || !read(HKEY_CURRENT_USER, kControlPanel, L"OnOff", &onOff) || onOff == 0)
            return 0;
        return read(HKEY_CURRENT_USER, kControlPanel, L"Brightness", &brightness) ? int(brightness) : 0;
    }
    }
    return 0;
}

int DeviceBacklight::GetBatteryLevel() const {
    if (m_kind == Kind::Awc)
        return ReadLevel(kControlPanelAwc, L"DCbrightness");
    DWORD level = 0;
    auto get = As<PFN_IPAQ_GET_BRIGHTNESS>(Function(L"iPAQGetOnBatteryBrightnessLevel"));
    return m_kind == Kind::IPaq && get && get(&level) ? int(level) : 0;
}

void DeviceBacklight::SetLevel(int nLevel) {
    switch (m_kind) {
    case Kind::ExternApi:
        WriteLevel(kControlPanel, L"Brightness", nLevel);
        break;
    case Kind::Awc:
        WriteLevel(kControlPanelAwc, L"ACbrightness", nLevel);
        break;
    case Kind::IPaq:
        if (auto set = As<PFN_IPAQ_SET_BRIGHTNESS>(Function(L"iPAQSetOnPowerBrightnessLevel")))
            set(DWORD(nLevel));
        break;
    case Kind::Kernel:
        SetKernelBacklight(DWORD(nLevel));
        break;
    case Kind::PpcUtil:
        // Level 3 writes "Brightness" 3 and "OnOff" 1, level 0 writes 0 to both, and a level
        // outside 0 ... 4 writes neither.
        if (auto write = As<PFN_WRITE_REGDW>(Function(L"WriteREGDW")); write && nLevel >= 0 && nLevel <= 4) {
            write(HKEY_CURRENT_USER, kControlPanel, L"Brightness", DWORD(nLevel));
            write(HKEY_CURRENT_USER, kControlPanel, L"OnOff", nLevel > 0 ? 1 : 0);
        }
        break;
    }
    Announce();
}

void DeviceBacklight::SetBatteryLevel(int nLevel) {
    if (m_kind == Kind::Awc)
        WriteLevel(kControlPanelAwc, L"DCbrightness", nLevel);
    else if (auto set = As<PFN_IPAQ_SET_BRIGHTNESS>(Function(L"iPAQSetOnBatteryBrightnessLevel"));
             m_kind == Kind::IPaq && set)
        set(DWORD(nLevel));
    Announce();
}
