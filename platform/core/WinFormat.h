// WinFormat: printf-style formatting with the Windows meaning of the format language, for wide and narrow output.
// The system's formats are written for Windows: in a wide format %s is a wide string and %c a wide character, %S a
// narrow one; in a narrow format it is the other way round; h means 16 bits, l means 32 bits, ll and I64 mean 64 bits,
// I32 32 bits and I alone the size of a pointer. glibc reads the same text differently, so these formats never reach
// the C library's printf family as they stand: each conversion is parsed here, its argument is pulled with the right
// type, and numbers are rendered by snprintf from a single conversion built here.
// Narrow text arguments of a wide format (and wide arguments of a narrow one) are converted through code page 1252.
// A null string argument prints "(null)", cut and padded like any other string.
// Left out on purpose: %n (the pointer is taken and nothing is written), positional arguments (%1$d), the
// locale-dependent decimal separator (always '.').
#pragma once

#include <cstdarg>
#include <string>

// Formats with the Windows meaning. The va_list is copied, so the caller's list is left untouched.
// A null format gives an empty result.
std::wstring WinFormatV(const wchar_t* format, va_list args);
std::string WinFormatV(const char* format, va_list args);

std::wstring WinFormat(const wchar_t* format, ...);
std::string WinFormat(const char* format, ...);
