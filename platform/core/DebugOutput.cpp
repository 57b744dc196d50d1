// OutputDebugString: debug text to standard error (see the header).
#include "platform/core/DebugOutput.h"

#include "platform/core/CString.h"

#include <cstdio>

void OutputDebugStringW(LPCWSTR lpOutputString) {
    if (!lpOutputString)
        return;
    const std::string utf8 = CString(lpOutputString).ToUtf8();
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

void OutputDebugStringA(LPCSTR lpOutputString) {
    if (!lpOutputString)
        return;
    std::fputs(lpOutputString, stderr);
    std::fflush(stderr);
}
