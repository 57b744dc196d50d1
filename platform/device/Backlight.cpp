// Backlight: the vendor libraries' stand-ins, the change event and the kernel's backlight folder (see Backlight.h).
#include "platform/device/Backlight.h"

#include "platform/core/CString.h"
#include "platform/core/FileApi.h"
#include "platform/core/Synch.h"
#include "platform/device/Modules.h"
#include "platform/registry/RegistryValues.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

namespace {

const wchar_t kStateKey[] = L"Platform\\Backlight";
const wchar_t kControlPanelKey[] = L"ControlPanel\\Backlight";

bool HasFile(LPCWSTR devicePath) {
    return GetFileAttributes(devicePath) != INVALID_FILE_ATTRIBUTES;
}

// ---- iPAQUtil.dll: two levels 0 ... 20 ----
constexpr DWORD kIpaqMax = 20;

BOOL IpaqGet(LPCWSTR name, LPDWORD pdwLevel) {
    if (!pdwLevel)
        return FALSE;
    *pdwLevel = RegReadDword(HKEY_LOCAL_MACHINE, kStateKey, name).value_or(kIpaqMax / 2);
    return TRUE;
}
BOOL IpaqSet(LPCWSTR name, DWORD dwLevel) {
    return dwLevel <= kIpaqMax && RegWriteDword(HKEY_LOCAL_MACHINE, kStateKey, name, dwLevel);
}
BOOL IpaqGetOnPower(LPDWORD p) {
    return IpaqGet(L"OnPower", p);
}
BOOL IpaqGetOnBattery(LPDWORD p) {
    return IpaqGet(L"OnBattery", p);
}
BOOL IpaqSetOnPower(DWORD v) {
    return IpaqSet(L"OnPower", v);
}
BOOL IpaqSetOnBattery(DWORD v) {
    return IpaqSet(L"OnBattery", v);
}

// ---- ppcutil.dll: a 32-bit registry value ----
BOOL ReadRegDw(HKEY root, LPCWSTR subKey, LPCWSTR name, LPDWORD pdwValue) {
    if (!pdwValue || !subKey)
        return FALSE;
    const std::optional<DWORD> value = RegReadDword(root, subKey, name);
    if (!value)
        return FALSE;
    *pdwValue = *value;
    return TRUE;
}
BOOL WriteRegDw(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD value) {
    return subKey && RegWriteDword(root, subKey, name, value);
}

// Through the generic function type, which any function pointer may pass.
template <class F> FARPROC Proc(F f) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

// ---- What the backlight shows after a change ----
struct Shown {
    std::optional<DWORD> level;
    std::optional<DWORD> batteryLevel;
};

Shown CurrentLevels() {
    if (HasFile(L"\\Windows\\externapi.dll"))
        return {RegReadDword(HKEY_CURRENT_USER, kControlPanelKey, L"Brightness"), std::nullopt};
    if (HasFile(L"\\Windows\\awclib.dll"))
        return {RegReadDword(HKEY_CURRENT_USER, kControlPanelKey, L"ACbrightness"),
                RegReadDword(HKEY_CURRENT_USER, kControlPanelKey, L"DCbrightness")};
    if (HasFile(L"\\Windows\\iPAQUtil.dll"))
        return {RegReadDword(HKEY_LOCAL_MACHINE, kStateKey, L"OnPower"),
                RegReadDword(HKEY_LOCAL_MACHINE, kStateKey, L"OnBattery")};
    DWORD level = 0, max = 0;
    if (GetKernelBacklight(&level, &max))
        return {level, std::nullopt};
    if (HasFile(L"\\Windows\\ppcutil.dll")) {
        const std::optional<DWORD> onOff = RegReadDword(HKEY_CURRENT_USER, kControlPanelKey, L"OnOff");
        if (onOff && *onOff == 0)
            return {DWORD(0), std::nullopt};
        return {RegReadDword(HKEY_CURRENT_USER, kControlPanelKey, L"Brightness"), std::nullopt};
    }
    return {};
}

void Record(LPCWSTR name, const std::optional<DWORD>& value) {
    if (value) {
        RegWriteDword(HKEY_LOCAL_MACHINE, kStateKey, name, *value);
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kStateKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValue(key, name);
        RegCloseKey(key);
    }
}

void OnBacklightChange() {
    const Shown shown = CurrentLevels();
    Record(L"Level", shown.level);
    Record(L"BatteryLevel", shown.batteryLevel);
}

// A device of the vendor kinds that keep their levels in the control panel comes with the key.
void GiveControlPanelKey() {
    if (HasFile(L"\\Windows\\externapi.dll") && !RegReadDword(HKEY_CURRENT_USER, kControlPanelKey, L"Brightness"))
        RegWriteDword(HKEY_CURRENT_USER, kControlPanelKey, L"Brightness", 4);
    if (HasFile(L"\\Windows\\awclib.dll")) {
        for (LPCWSTR name : {L"ACbrightness", L"DCbrightness"})
            if (!RegReadDword(HKEY_CURRENT_USER, kControlPanelKey, name))
                RegWriteDword(HKEY_CURRENT_USER, kControlPanelKey, name, 15);
    }
}

// ---- The kernel's backlight folder ----
std::string KernelFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kStateKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    wchar_t buffer[1024] = {};
    DWORD type = 0, size = sizeof buffer - sizeof(wchar_t);
    const LONG rc = RegQueryValueEx(key, L"Folder", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return {};
    return CString(buffer).ToUtf8();
}

std::optional<DWORD> ReadNumberFile(const std::string& path) {
    std::ifstream in(path);
    long long value = -1;
    if (!(in >> value) || value < 0 || value > 0x7FFFFFFF)
        return std::nullopt;
    return DWORD(value);
}

} // namespace

void InstallBacklight() {
    static const bool s_done = [] {
        RegisterDeviceModule(L"awclib.dll", L"\\Windows\\awclib.dll", {});
        RegisterDeviceModule(L"iPAQUtil.dll", L"\\Windows\\iPAQUtil.dll",
                             {
                                 {L"iPAQGetOnPowerBrightnessLevel", Proc(IpaqGetOnPower)},
                                 {L"iPAQGetOnBatteryBrightnessLevel", Proc(IpaqGetOnBattery)},
                                 {L"iPAQSetOnPowerBrightnessLevel", Proc(IpaqSetOnPower)},
                                 {L"iPAQSetOnBatteryBrightnessLevel", Proc(IpaqSetOnBattery)},
                             });
        RegisterDeviceModule(L"ppcutil.dll", L"\\Windows\\ppcutil.dll",
                             {{L"ReadREGDW", Proc(ReadRegDw)}, {L"WriteREGDW", Proc(WriteRegDw)}});
        EventObserver::Subscribe(BACKLIGHT_CHANGE_EVENT, OnBacklightChange);
        return true;
    }();
    (void)s_done;
    GiveControlPanelKey();
}

BOOL GetKernelBacklight(LPDWORD pdwLevel, LPDWORD pdwMax) {
    const std::string folder = KernelFolder();
    if (folder.empty() || !pdwLevel || !pdwMax)
        return FALSE;
    const std::optional<DWORD> max = ReadNumberFile(folder + "/max_brightness");
    const std::optional<DWORD> level = ReadNumberFile(folder + "/brightness");
    if (!max || !level)
        return FALSE;
    *pdwMax = *max;
    *pdwLevel = std::min(*level, *max);
    return TRUE;
}

BOOL SetKernelBacklight(DWORD dwLevel) {
    DWORD level = 0, max = 0;
    if (!GetKernelBacklight(&level, &max))
        return FALSE;
    std::ofstream out(KernelFolder() + "/brightness");
    out << std::min(dwLevel, max) << "\n";
    out.flush();
    return out.good() ? TRUE : FALSE;
}
