// KernelIoControl: the one request of the device's kernel the system makes, the reboot (IOCTL_HAL_REBOOT, no
// buffers). The emulated device restarts as far as it can without touching the host: every program of the device
// root ends. The other programs that publish a window (run/ of the device root) are sent WM_CLOSE, and the program
// that asked gets WM_QUIT in its message loop; each goes through its normal shutdown, and what they had stored is
// kept, as the device's storage keeps it. The restart is counted in HKLM "Platform\Device" "Restarts", and the
// process counts its own requests, so that tests see it was made. Nothing starts again by itself: the next start of
// a program is the device coming up again.
// Left out on purpose: every other control code (they fail with ERROR_NOT_SUPPORTED), the device identity and
// other information codes, programs without a window (they end by themselves), the programs registered to start
// after a restart.
#pragma once

#include "platform/core/CeTypes.h"

#define IOCTL_HAL_REBOOT 0x0101003Cu

BOOL KernelIoControl(DWORD dwIoControlCode, LPVOID lpInBuf, DWORD nInBufSize, LPVOID lpOutBuf, DWORD nOutBufSize,
                     LPDWORD lpBytesReturned);

// ---- Our own entry points ----
// How many reboots this process asked for since the last ClearRebootRequests.
int RebootRequests();
void ClearRebootRequests();
// How many restarts the device root has had (the registry's count).
DWORD DeviceRestarts();
