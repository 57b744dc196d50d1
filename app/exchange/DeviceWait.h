// DeviceWait: the waits of a transfer, on the device clock. While it waits the program's messages go on (the
// screens repaint, timers fire), but the user's taps and keys are dropped, since a transfer blocks the program
// until it ends; a request to close a window or to end the program is kept and handed on once the wait is over.
// In virtual time (tests, scripted runs) the wait is a timer that fires when the clock reaches it.
// Left out on purpose: cancelling a wait from the screen (the transfer has no cancel key).
#pragma once

#include "platform/core/CeTypes.h"

namespace DeviceWait {
// Waits nMilliseconds of device time. FALSE when the program was asked to end meanwhile.
BOOL Pause(DWORD nMilliseconds);
// Looks for the file once a second, at most nTimes: TRUE as soon as it is there. FALSE when it did not come (or the
// program was asked to end).
BOOL ForFile(LPCWSTR lpszPath, int nTimes);
} // namespace DeviceWait
