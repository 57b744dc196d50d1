// VendorDevice: the vendor's camera, policy and input-panel values, and its keyboard helper.
#include "app/shell/VendorDevice.h"

#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"
#include "platform/core/KernelObject.h"
#include "platform/core/Process.h"
#include "platform/registry/Registry.h"

BOOL VendorDevice::s_bVendorDevice = FALSE;

namespace {

struct VendorValue {
    HKEY hive;
    LPCWSTR key;
    LPCWSTR name;
    DWORD whileRunning;
    DWORD afterwards;
};
const VendorValue kValues[] = {
    {HKEY_CURRENT_USER, L"Security\\Software\\Getac\\CamFunc", L"CameraEnabled", 0, 1},
    {HKEY_LOCAL_MACHINE, L"Security\\Policies\\Policies", L"0000101a", 1, 0},
    {HKEY_CURRENT_USER, L"ControlPanel\\Sip", L"SuggWords", 0, 4},
};

} // namespace

BOOL VendorDevice::MarkerPresent() {
    return ::GetFileAttributes(MARKER_FILE) != INVALID_FILE_ATTRIBUTES;
}

void VendorDevice::Write(BOOL bProgramRuns) {
    for (const VendorValue& v : kValues) {
        HKEY hKey = nullptr;
        if (::RegOpenKeyEx(v.hive, v.key, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
            continue;
        const DWORD value = bProgramRuns ? v.whileRunning : v.afterwards;
        ::RegSetValueEx(hKey, v.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        ::RegCloseKey(hKey);
    }
}

void VendorDevice::Detect() {
    s_bVendorDevice = FALSE;
    if (!MarkerPresent())
        return;
    s_bVendorDevice = TRUE;
    Write(TRUE);
}

void VendorDevice::StartKeyboardHelper() {
    if (!MarkerPresent())
        return;
    STARTUPINFO si;
    PROCESS_INFORMATION pi;
    if (::CreateProcess(KEYBOARD_HELPER, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(pi.hThread);
    }
    ::Sleep(KEYBOARD_HELPER_WAIT_MS);
}

void VendorDevice::Restore() {
    if (MarkerPresent())
        Write(FALSE);
}
