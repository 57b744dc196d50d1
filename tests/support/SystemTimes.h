// SystemTimes: the clock tests' ways to write a date and to read one as milliseconds, so that two clocks (the
// device's and the host's, or one before and after a restart) can be compared by subtraction.
#pragma once

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace systemtimes {

// A local date and time as the device's functions take it.
inline SYSTEMTIME Time(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s = 0, WORD ms = 0) {
    SYSTEMTIME st{};
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    st.wMilliseconds = ms;
    return st;
}

// Milliseconds since the file-time epoch.
inline LONGLONG Ms(const SYSTEMTIME& st) {
    FILETIME ft;
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
    return LONGLONG((uint64_t(ft.dwHighDateTime) << 32 | ft.dwLowDateTime) / 10000);
}

// The device's local time now, in milliseconds.
inline LONGLONG LocalNowMs() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return Ms(st);
}

} // namespace systemtimes
