// KernelIoControl: the one request of the device's kernel the system makes, the reboot (IOCTL_HAL_REBOOT, no
// buffers). The emulated device cannot restart the host, so a reboot ends the program's run as a reboot would end
// it: WM_QUIT is posted to the program's message loop, and the program goes through its normal shutdown (what it
// had stored is kept, as the device's storage keeps it). The request is counted, so that tests can see it was made.
// Left out on purpose: every other control code (they fail with ERROR_NOT_SUPPORTED), the device identity and
// other information codes.
#pragma once

#include "platform/core/CeTypes.h"

#define IOCTL_HAL_REBOOT 0x0101003Cu

BOOL KernelIoControl(DWORD dwIoControlCode, LPVOID lpInBuf, DWORD nInBufSize, LPVOID lpOutBuf, DWORD nOutBufSize,
                     LPDWORD lpBytesReturned);

// ---- Our own entry points ----
// How many reboots were asked for since the last ClearRebootRequests.
int RebootRequests();
void ClearRebootRequests();
