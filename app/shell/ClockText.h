// ClockText: the device's local time as the screens show it, "hh:mm:ss" and "dd.mm.yyyy", written into the
// screen's time (1000) and date (1001) controls.
#pragma once

#include "platform/core/CString.h"

class CWnd;

// The texts of a time.
CString ClockTimeText(const SYSTEMTIME& st);
CString ClockDateText(const SYSTEMTIME& st);
// Reads the device clock and writes both texts into the screen's controls 1000 and 1001.
void ShowClock(CWnd& screen);
