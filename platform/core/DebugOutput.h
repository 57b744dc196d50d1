// OutputDebugString: the debug output of the system's code. On the device it goes to an attached debugger; here
// it is written to standard error as UTF-8, unbuffered, so that it is seen even when the program dies right after.
// Left out on purpose: a debugger channel, the OutputDebugStringA / W split beyond what the code uses.
#pragma once

#include "platform/core/CeTypes.h"

void OutputDebugStringW(LPCWSTR lpOutputString);
void OutputDebugStringA(LPCSTR lpOutputString);
#define OutputDebugString OutputDebugStringW
