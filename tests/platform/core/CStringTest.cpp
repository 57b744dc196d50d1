// The CString operations the system's MFC code relies on: clamped extraction, searching, trimming, in-place
// changes, buffer access for APIs that fill a wchar_t buffer, and case handling of German text.
#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>

namespace {

TEST(CString, ExtractionClampsToTheString) {
    const CString s(L"Fichte");
    const struct {
        const char* what;
        CString actual;
        const wchar_t* expected;
    } cases[] = {
        {"Left inside", s.Left(3), L"Fic"},
        {"Left negative", s.Left(-1), L""},
        {"Left too long", s.Left(99), L"Fichte"},
        {"Right inside", s.Right(2), L"te"},
        {"Right negative", s.Right(-4), L""},
        {"Right too long", s.Right(99), L"Fichte"},
        {"Mid from", s.Mid(2), L"chte"},
        {"Mid from negative", s.Mid(-3), L"Fichte"},
        {"Mid from past end", s.Mid(7), L""},
        {"Mid inside", s.Mid(1, 3), L"ich"},
        {"Mid count past end", s.Mid(4, 10), L"te"},
        {"Mid count huge", s.Mid(1, INT_MAX), L"ichte"},
        {"Mid negative count", s.Mid(1, -2), L""},
        {"Mid first past end", s.Mid(10, 2), L""},
        {"SpanIncluding", CString(L"0815abc").SpanIncluding(L"0123456789"), L"0815"},
        {"SpanExcluding", CString(L"Buche;Eiche").SpanExcluding(L";,"), L"Buche"},
        {"SpanExcluding without match", CString(L"Buche").SpanExcluding(L";"), L"Buche"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), std::wstring(c.expected)) << c.what;
}

TEST(CString, Searching) {
    const CString s(L"COM1:COM2:");
    const struct {
        const char* what;
        int actual;
        int expected;
    } cases[] = {
        {"char", s.Find(L':'), 4},
        {"char from start", s.Find(L':', 5), 9},
        {"char start negative", s.Find(L':', -1), -1},
        {"char start past end", s.Find(L':', 10), -1},
        {"char missing", s.Find(L'x'), -1},
        {"substring", s.Find(L"COM2"), 5},
        {"substring from start", s.Find(L"COM", 1), 5},
        {"substring missing", s.Find(L"COM3"), -1},
        {"empty substring at end", s.Find(L"", 10), 10},
        {"substring start past end", s.Find(L"", 11), -1},
        {"null substring", s.Find(static_cast<const wchar_t*>(nullptr)), -1},
        {"ReverseFind", s.ReverseFind(L'C'), 5},
        {"ReverseFind missing", s.ReverseFind(L'x'), -1},
        {"FindOneOf", s.FindOneOf(L"21"), 3},
        {"FindOneOf empty set", s.FindOneOf(L""), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(CString, Trimming) {
    const struct {
        const char* what;
        CString actual;
        const wchar_t* expected;
    } cases[] = {
        {"TrimLeft whitespace", CString(L" \t\r\n Kiefer  ").TrimLeft(), L"Kiefer  "},
        {"TrimRight whitespace", CString(L"  Kiefer \t\r\n").TrimRight(), L"  Kiefer"},
        {"Trim all blank", CString(L" \t ").Trim(), L""},
        {"TrimRight keeps inner blanks", CString(L"MODELL  ").TrimRight(), L"MODELL"},
        {"TrimLeft char", CString(L"000120").TrimLeft(L'0'), L"120"},
        {"TrimLeft char all", CString(L"000").TrimLeft(L'0'), L""},
        {"TrimRight char", CString(L"1.500").TrimRight(L'0'), L"1.5"},
        {"TrimRight char all", CString(L"000").TrimRight(L'0'), L""},
        {"TrimLeft set", CString(L"-+-12").TrimLeft(L"+-"), L"12"},
        {"TrimRight set", CString(L"12\r\n\r\n").TrimRight(L"\r\n"), L"12"},
        {"TrimRight empty set", CString(L"12 ").TrimRight(L""), L"12 "},
        {"Trim does not take no-break space", CString(L"\u00a0x\u00a0").Trim(), L"\u00a0x\u00a0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.str(), std::wstring(c.expected)) << c.what;
}

TEST(CString, CharacterAccessOutOfRange) {
    CString s(L"abc");
    s.SetAt(1, L'X');
    s.SetAt(3, L'Y');
    s.SetAt(-1, L'Z');
    EXPECT_EQ(s.str(), L"aXc");
    EXPECT_EQ(s.GetAt(3), L'\0');
    EXPECT_EQ(s[-1], L'\0');
}

TEST(CString, BufferFilledByAnApi) {
    CString s(L"alt");
    wchar_t* buf = s.GetBuffer(32);
    std::wcscpy(buf, L"Eiche");
    s.ReleaseBuffer(-1);
    EXPECT_EQ(s.str(), L"Eiche");
    EXPECT_EQ(s.GetLength(), 5);

    // A full buffer without a terminator inside keeps its whole length; an explicit length cuts.
    buf = s.GetBufferSetLength(3);
    buf[0] = L'x';
    buf[1] = L'y';
    buf[2] = L'z';
    s.ReleaseBuffer(-1);
    EXPECT_EQ(s.str(), L"xyz");
    s.GetBuffer(0)[0] = L'X';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s.str(), L"Xy");
    s.ReleaseBuffer(50);
    EXPECT_EQ(s.str(), L"Xy");
}

TEST(CString, InPlaceChanges) {
    CString s(L"a.b.c");
    EXPECT_EQ(s.Replace(L'.', L','), 2);
    EXPECT_EQ(s.str(), L"a,b,c");
    EXPECT_EQ(s.Replace(L",", L", "), 2);
    EXPECT_EQ(s.str(), L"a, b, c");
    EXPECT_EQ(s.Replace(L"aa", L"x"), 0);
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L", ", nullptr), 2);
    EXPECT_EQ(s.str(), L"abc");

    CString r(L"aaaa");
    EXPECT_EQ(r.Replace(L"aa", L"a"), 2); // non-overlapping, left to right
    EXPECT_EQ(r.str(), L"aa");

    CString t(L"  1 2  ");
    EXPECT_EQ(t.Remove(L' '), 5);
    EXPECT_EQ(t.str(), L"12");
    EXPECT_EQ(t.Insert(1, L'.'), 3);
    EXPECT_EQ(t.Insert(99, L"0"), 4);
    EXPECT_EQ(t.Insert(-5, L'-'), 5);
    EXPECT_EQ(t.str(), L"-1.20");
    EXPECT_EQ(t.Delete(1, 2), 3);
    EXPECT_EQ(t.str(), L"-20");
    EXPECT_EQ(t.Delete(2, 99), 2);
    EXPECT_EQ(t.Delete(5, 1), 2);
    EXPECT_EQ(t.Delete(0, -1), 2);
    EXPECT_EQ(t.str(), L"-2");
    EXPECT_EQ(CString(L"Buche").MakeReverse().str(), L"ehcuB");
}

TEST(CString, CaseOfGermanText) {
    EXPECT_EQ(CString(L"Stra\u00dfe \u00e4\u00f6\u00fc \u0161\u0153\u00ff").MakeUpper().str(),
              L"STRA\u00dfE \u00c4\u00d6\u00dc \u0160\u0152\u0178");
    EXPECT_EQ(CString(L"\u00c4RGER \u00d7 \u0160\u017d").MakeLower().str(), L"\u00e4rger \u00d7 \u0161\u017e");
    EXPECT_EQ(CString(L"Gr\u00f6\u00dfe").CompareNoCase(L"GR\u00d6\u00dfE"), 0);
    EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
    EXPECT_GT(CString(L"abcd").CompareNoCase(L"ABC"), 0);
    EXPECT_LT(CString(L"ab").CompareNoCase(L"ABC"), 0);
    EXPECT_EQ(CString(L"").CompareNoCase(nullptr), 0);
    EXPECT_LT(CString(L"Buche").Compare(L"buche"), 0);
    EXPECT_EQ(CString(L"x").Compare(L"x"), 0);
}

} // namespace
