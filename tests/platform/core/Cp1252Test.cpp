// Code page 1252 and UTF-8 conversions: every byte survives the trip through wide text, the typographic block maps
// to the right characters, and what cannot be represented becomes '?' (1252) or U+FFFD (UTF-8).
#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp1252, AllBytesRoundTripAndAreDistinct) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    CString wide = CString::FromCp1252(all);
    ASSERT_EQ(wide.GetLength(), 256);
    EXPECT_EQ(wide.ToCp1252(), all);
    EXPECT_EQ(CStringA(wide).str(), all);
    EXPECT_EQ(std::set<wchar_t>(wide.str().begin(), wide.str().end()).size(), 256u);
}

TEST(Cp1252, ByteToCharacter) {
    const std::pair<unsigned char, wchar_t> cases[] = {
        {0x41, L'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
        {0x96, 0x2013}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xDF, 0x00DF}, {0xE4, 0x00E4}, {0xFF, 0x00FF},
    };
    for (auto [byte, ch] : cases) {
        EXPECT_EQ(Cp1252ToWide(byte), ch) << int(byte);
        EXPECT_EQ(static_cast<unsigned char>(WideToCp1252(ch)), byte) << int(byte);
    }
}

TEST(Cp1252, UnmappableBecomesQuestionMark) {
    // C1 controls other than the five undefined bytes, characters outside the code page, and values that are no
    // character at all.
    const wchar_t cases[] = {0x0080, 0x009F, 0x0100, 0x0142, 0x20AD, 0x4E2D, 0xFFFD, 0x1F600, wchar_t(-1)};
    for (wchar_t ch : cases)
        EXPECT_EQ(WideToCp1252(ch), '?') << unsigned(ch);
    EXPECT_EQ(CString(L"Stra\u00dfe \u0141\u00f3d\u017a").ToCp1252(), "Stra\xdf"
                                                                      "e ?\xf3"
                                                                      "d?");
}

TEST(Utf8, RoundTrip) {
    const CString text(L"Gr\u00fc\u00dfe \u20ac \u4e2d \U0001F332");
    EXPECT_EQ(text.ToUtf8(), "Gr\xc3\xbc\xc3\x9f"
                             "e \xe2\x82\xac \xe4\xb8\xad \xf0\x9f\x8c\xb2");
    EXPECT_EQ(CString::FromUtf8(text.ToUtf8()).str(), text.str());
}

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
    const struct {
        const char* what;
        std::string input;
        std::wstring expected;
    } cases[] = {
        {"truncated at end", "a\xc3", L"a\uFFFD"},
        {"truncated before ASCII",
         "\xe2\x82"
         "A",
         L"\uFFFD"
         "A"},
        {"lone continuation", "\x80x", L"\uFFFDx"},
        {"overlong two-byte", "\xc0\xaf", L"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xe0\x80\xaf", L"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xed\xa0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead bytes", "\xf8\xff", L"\uFFFD\uFFFD"},
        {"embedded zero kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString::FromUtf8(c.input).str(), c.expected) << c.what;
}

TEST(Utf8, UnencodableWideValuesBecomeReplacementCharacters) {
    const std::wstring input = {L'a', wchar_t(0xD800), wchar_t(0xDC00), wchar_t(0x110000), wchar_t(-5), L'z'};
    const std::string fffd = "\xef\xbf\xbd";
    EXPECT_EQ(CString(input).ToUtf8(), "a" + fffd + fffd + fffd + fffd + "z");
}

} // namespace
