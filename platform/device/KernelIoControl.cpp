// KernelIoControl: the reboot request (see KernelIoControl.h).
#include "platform/device/KernelIoControl.h"

#include "platform/win/WinUser.h"

#include <atomic>

namespace {
std::atomic<int> g_reboots{0};
}

BOOL KernelIoControl(DWORD dwIoControlCode, LPVOID, DWORD, LPVOID, DWORD, LPDWORD lpBytesReturned) {
    if (lpBytesReturned)
        *lpBytesReturned = 0;
    if (dwIoControlCode != IOCTL_HAL_REBOOT) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    ++g_reboots;
    PostQuitMessage(0);
    return TRUE;
}

int RebootRequests() {
    return g_reboots.load();
}

void ClearRebootRequests() {
    g_reboots = 0;
}
