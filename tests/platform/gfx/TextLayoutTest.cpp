// TextLayout: prefixes, line breaks and wrapping, measured in a font where every character is one unit wide.
#include "platform/gfx/TextLayout.h"

#include "platform/gfx/Gdi.h"

#include <gtest/gtest.h>

namespace {

int Units(std::wstring_view s) {
    return int(s.size());
}

std::vector<std::wstring> Lines(std::wstring_view text, UINT format, int width) {
    std::vector<std::wstring> out;
    for (const auto& line : TextLayout::Layout(text, format, width, Units))
        out.push_back(line.text);
    return out;
}

} // namespace

TEST(TextLayout, PrefixRule) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L"A&&B", L"A&B"}, {L"&Datei", L"Datei"}, {L"x&&&y", L"x&y"}, {L"Ende&", L"Ende"}, {L"&&", L"&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::StripPrefixes(c.in), c.out) << c.in;
    EXPECT_EQ(Lines(L"A&&B &x", DT_NOPREFIX, 100), (std::vector<std::wstring>{L"A&&B &x"}));
}

TEST(TextLayout, Lines) {
    using L = std::vector<std::wstring>;
    struct Case {
        const wchar_t* text;
        UINT format;
        int width;
        L lines;
    };
    const Case cases[] = {
        {L"", 0, 10, L{}},
        {L"\n\nNeue Liste\nanlegen", DT_WORDBREAK, 20, L{L"", L"", L"Neue Liste", L"anlegen"}},
        {L"\n\nSystem-Info\n", DT_WORDBREAK, 20, L{L"", L"", L"System-Info"}},
        {L"a\r\nb\rc\n\n", 0, 10, L{L"a", L"b", L"c", L""}},
        {L"a\r\nb\nc", DT_SINGLELINE, 10, L{L"abc"}},
        {L"Neue Liste anlegen", DT_WORDBREAK, 10, L{L"Neue Liste", L"anlegen"}},
        {L"Neue Liste anlegen", DT_WORDBREAK, 9, L{L"Neue", L"Liste", L"anlegen"}},
        {L"one   two", DT_WORDBREAK, 4, L{L"one", L"two"}}, // blanks at a break are dropped
        {L"Baumartenschluessel x", DT_WORDBREAK, 8, L{L"Baumarte", L"nschlues", L"sel x"}},
        {L"ab cd", DT_WORDBREAK, 0, L{L"ab", L"cd"}}, // no width: one word a line
        {L"Neue Liste anlegen", DT_WORDBREAK | DT_SINGLELINE, 5, L{L"Neue Liste anlegen"}},
        {L"Speicherkarte", DT_SINGLELINE | DT_END_ELLIPSIS, 8, L{L"Speic..."}},
        {L"kurz", DT_SINGLELINE | DT_END_ELLIPSIS, 8, L{L"kurz"}},
        {L"a\tb", DT_EXPANDTABS, 20, L{L"a       b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, c.format, c.width), c.lines) << "\"" << ::testing::PrintToString(c.text) << "\"";
}

TEST(TextLayout, LineWidthsExcludeBlanksAtBreaks) {
    const auto lines = TextLayout::Layout(L"ab  cd  ", DT_WORDBREAK, 3, Units);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_EQ(lines[1].width, 2);
}
