// KernelIoControl: the reboot request (see KernelIoControl.h).
#include "platform/device/KernelIoControl.h"

#include "platform/registry/RegistryValues.h"
#include "platform/win/RemoteWindows.h"
#include "platform/win/WinUser.h"

#include <atomic>

namespace {

std::atomic<int> g_reboots{0};

const wchar_t kDeviceKey[] = L"Platform\\Device";
const wchar_t kRestarts[] = L"Restarts";

void CountRestart() {
    RegWriteDword(HKEY_LOCAL_MACHINE, kDeviceKey, kRestarts, DeviceRestarts() + 1);
}

// Every other program's window is asked to close, as the device's shutdown asks each program to end.
void CloseOtherPrograms() {
    IRemoteWindowProvider* pProvider = GetRemoteWindowProvider();
    if (!pProvider)
        return;
    for (const std::wstring& className : pProvider->RemoteClasses())
        if (HWND hWnd = pProvider->FindRemote(className.c_str(), nullptr))
            pProvider->PostRemote(hWnd, WM_CLOSE, 0, 0);
}

} // namespace

BOOL KernelIoControl(DWORD dwIoControlCode, LPVOID, DWORD, LPVOID, DWORD, LPDWORD lpBytesReturned) {
    if (lpBytesReturned)
        *lpBytesReturned = 0;
    if (dwIoControlCode != IOCTL_HAL_REBOOT) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    ++g_reboots;
    CountRestart();
    CloseOtherPrograms();
    PostQuitMessage(0);
    return TRUE;
}

int RebootRequests() {
    return g_reboots.load();
}

void ClearRebootRequests() {
    g_reboots = 0;
}

DWORD DeviceRestarts() {
    return RegReadDword(HKEY_LOCAL_MACHINE, kDeviceKey, kRestarts).value_or(0);
}
