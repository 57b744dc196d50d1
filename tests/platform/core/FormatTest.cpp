// Windows-style formatting through CString::Format and CStringA::Format: the system's own formats, the size
// prefixes glibc reads differently, text arguments of either width, null strings, and the conversions that must
// not touch memory.
#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

CString Fmt(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

CStringA FmtA(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CStringA s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

struct WideCase {
    const char* what;
    CString actual;
    const wchar_t* expected;
};

TEST(Format, SystemFormats) {
    const wchar_t* none = nullptr;
    const WideCase cases[] = {
        {"left-aligned name", Fmt(L"%-20s|", L"Fichte"), L"Fichte              |"},
        {"date", Fmt(L"%02d.%02d.%4d", 5, 3, 2024), L"05.03.2024"},
        {"backup file name", Fmt(L"%04lu_Manu.cdb", DWORD(7)), L"0007_Manu.cdb"},
        {"volume", Fmt(L"%7.2f", 3.14159), L"   3.14"},
        {"percent", Fmt(L"%3i%%", 5), L"  5%"},
        {"two wide strings", Fmt(L"Liste: %s - %s", L"0012", L"Buche"), L"Liste: 0012 - Buche"},
        {"string then number", Fmt(L"%s%d", L"COM", 1), L"COM1"},
        {"port name", Fmt(L"COM%d:", 2), L"COM2:"},
        {"wide char and width", Fmt(L"%c&a%3dC", L'\u00e4', 5), L"\u00e4&a  5C"},
        {"null string", Fmt(L"[%s]", none), L"[(null)]"},
        {"null string, width", Fmt(L"[%8s]", none), L"[  (null)]"},
        {"null string, precision", Fmt(L"[%.3s]", none), L"[(nu]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), std::wstring(c.expected)) << c.what;
}

TEST(Format, SizePrefixesHaveTheWindowsWidths) {
    const WideCase cases[] = {
        // l is 32 bits: a LONG/DWORD argument must not be read as a 64-bit long.
        {"%ld negative", Fmt(L"%ld %ld", LONG(-1), LONG(2)), L"-1 2"},
        {"%lu max", Fmt(L"%lu", DWORD(0xFFFFFFFFu)), L"4294967295"},
        {"%lx", Fmt(L"%08lx", DWORD(0xBEEF)), L"0000beef"},
        {"%hd truncates", Fmt(L"%hd %hu", 70000, 70000), L"4464 4464"},
        {"%I64d", Fmt(L"%I64d", (long long)INT64_MIN), L"-9223372036854775808"},
        {"%I64u", Fmt(L"%I64u", (unsigned long long)UINT64_MAX), L"18446744073709551615"},
        {"%lld", Fmt(L"%lld", 1LL << 40), L"1099511627776"},
        {"%I32d", Fmt(L"%I32d", -7), L"-7"},
        {"%Iu", Fmt(L"%Iu", size_t(1) << 33), L"8589934592"},
        {"%I64X then %d", Fmt(L"%I64X %d", 0xABCDEF0123ULL, 9), L"ABCDEF0123 9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), std::wstring(c.expected)) << c.what;
}

TEST(Format, FlagsWidthPrecision) {
    const WideCase cases[] = {
        {"plus and space", Fmt(L"%+d|% d|%+d", 5, 5, -5), L"+5| 5|-5"},
        {"alt hex and octal", Fmt(L"%#x %#X %#o %o", 255, 255, 8, 8), L"0xff 0XFF 010 10"},
        {"left with zero", Fmt(L"%-05d|", 42), L"42   |"},
        {"precision on int", Fmt(L"%.3d|%5.3d", 7, 7), L"007|  007"},
        {"star width", Fmt(L"%*d|%-*d|", 4, 1, 4, 2), L"   1|2   |"},
        {"negative star width", Fmt(L"%*d|", -3, 1), L"1  |"},
        {"star precision", Fmt(L"%.*s|%.*f", 2, L"Kiefer", 1, 2.26), L"Ki|2.3"},
        {"negative star precision", Fmt(L"%.*s", -1, L"Kiefer"), L"Kiefer"},
        {"string zero pad", Fmt(L"%05s", L"ab"), L"000ab"},
        {"floating", Fmt(L"%e|%g|%G|%.0f", 1234.5, 0.0001, 1e20, 2.7), L"1.234500e+03|0.0001|1E+20|3"},
        {"long double prefix reads a double", Fmt(L"%Lf", 1.5), L"1.500000"},
        {"char width", Fmt(L"[%3c][%-3c]", L'x', L'y'), L"[  x][y  ]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), std::wstring(c.expected)) << c.what;
}

TEST(Format, TextArgumentsOfEitherWidth) {
    const WideCase cases[] = {
        {"%S narrow in 1252", Fmt(L"%S", "Gr\xfc\xdf \x80"), L"Gr\u00fc\u00df \u20ac"},
        {"%hs narrow", Fmt(L"%hs", "abc"), L"abc"},
        {"%ls and %ws wide", Fmt(L"%ls%ws", L"\u20ac", L"x"), L"\u20acx"},
        {"%C narrow char", Fmt(L"%C", '\xe4'), L"\u00e4"},
        {"%hc narrow char", Fmt(L"%hc", 'A'), L"A"},
        {"%lc wide char", Fmt(L"%lc", L'\u20ac'), L"\u20ac"},
        {"precision stops before the terminator", Fmt(L"%.2S", "ab"), L"ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), std::wstring(c.expected)) << c.what;
}

TEST(Format, PrecisionDoesNotReadPastIt) {
    // An unterminated buffer is safe as long as the precision stays inside it.
    const wchar_t wide[3] = {L'a', L'b', L'c'};
    const char narrow[3] = {'x', 'y', 'z'};
    EXPECT_EQ(Fmt(L"%.3s%.2S", wide, narrow).str(), L"abcxy");
}

TEST(Format, PercentNWritesNothing) {
    int n = 7;
    EXPECT_EQ(Fmt(L"a%nb%d", &n, 3).str(), L"ab3");
    EXPECT_EQ(n, 7);
}

TEST(Format, MalformedConversionsAreShownAsWritten) {
    EXPECT_EQ(Fmt(L"50%").str(), L"50%");
    EXPECT_EQ(Fmt(L"%y%d", 4).str(), L"%y4");
    EXPECT_EQ(Fmt(nullptr).str(), L"");
}

TEST(Format, PointerHasAllDigits) {
    CString s = Fmt(L"%p", reinterpret_cast<void*>(uintptr_t(0xABC)));
    EXPECT_EQ(s.GetLength(), int(sizeof(void*) * 2));
    EXPECT_EQ(s.Right(4).str(), L"0ABC");
}

TEST(Format, AppendFormatKeepsWhatWasThere) {
    CString s(L"Nr. ");
    s.AppendFormat(L"%04d", 12);
    s.AppendFormat(L"/%s", L"B");
    EXPECT_EQ(s.str(), L"Nr. 0012/B");
}

TEST(Format, ArgumentMayBeTheTargetItself) {
    CString s(L"Buche");
    s.Format(L"%s-%s", s.GetString(), s.GetString());
    EXPECT_EQ(s.str(), L"Buche-Buche");
}

TEST(FormatNarrow, WindowsMeaningForBytes) {
    const char* none = nullptr;
    struct {
        const char* what;
        CStringA actual;
        std::string expected;
    } const cases[] = {
        {"%s narrow", FmtA("Liste: %s - %s", "0012", "Buche"), "Liste: 0012 - Buche"},
        {"%S wide to 1252", FmtA("%S", L"Gr\u00fc\u00df \u20ac \u0142"), "Gr\xfc\xdf \x80 ?"},
        {"%c byte", FmtA("%c&a%3dC", 'x', 5), "x&a  5C"},
        {"%C wide char to 1252", FmtA("%C%lc", L'\u00e4', L'\u4e2d'), "\xe4?"},
        {"%04lu", FmtA("%04lu_Manu.cdb", DWORD(42)), "0042_Manu.cdb"},
        {"%ld negative", FmtA("%ld;%ld", LONG(-3), LONG(4)), "-3;4"},
        {"%7.2f", FmtA("%7.2f", 12.3), "  12.30"},
        {"null", FmtA("[%-7s]", none), "[(null) ]"},
        {"date", FmtA("%02d.%02d.%4d", 1, 12, 1999), "01.12.1999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), c.expected) << c.what;
}

} // namespace
