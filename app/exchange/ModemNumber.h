// ModemNumber: which of the configured telephone numbers the modem dials. The configuration keeps four,
// "MODEM" "Number1" ... "Number4"; the program keeps the index of the selected one (0 for the first), which no
// screen sets yet, so the first number is dialled.
#pragma once

#include "platform/core/CString.h"

extern BYTE g_byModemNumber;

// The number to dial: "MODEM" "Number<index + 1>".
CString SelectedModemNumber();
