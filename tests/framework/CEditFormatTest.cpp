// The formatted field: the typing rules as key sequences on a real edit (typed as key events, the way the
// on-screen keys type), the formatting of set texts, reformatting after changes by other means, the scanner's
// line feed, and the field formats.
#include "framework/CEditFormat.h"
#include "framework/CTalvBaseDlg.h"
#include "platform/controls/Controls.h"
#include "platform/win/Backend.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr UINT kEditTemplate = 9301;
constexpr int kField = 1001;
constexpr int kNext = 1002;
constexpr SHORT kTextField = SHORT(0x8000);
constexpr UINT kFullBeep = 10;

const DialogTemplate s_editTemplate{
    kEditTemplate,
    L"Felder",
    WS_POPUP | WS_VISIBLE,
    0,
    XYWH(0, 0, 240, 320),
    L"Tahoma",
    10,
    {
        {WC_EDIT, UINT(kField), L"", XYWH(10, 10, 120, 24), WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
        {WC_EDIT, UINT(kNext), L"", XYWH(10, 44, 120, 24), WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    }};

class CEditScreen : public CTalvBaseDlg {
public:
    CEditScreen() : CTalvBaseDlg(kEditTemplate) {}
    CEditFormat m_field;
    int m_barcodes = 0;
    int m_changes = 0; // EN_CHANGE of the field
    void JumpBarcode() override { ++m_barcodes; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kField && HIWORD(wParam) == EN_CHANGE)
            ++m_changes;
        return CTalvBaseDlg::OnCommand(wParam, lParam);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kField, m_field); }
};

class EditFormatTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterDialogTemplate(&s_editTemplate);
        m_screen = std::make_unique<CEditScreen>();
        ASSERT_EQ(m_screen->Create(), 1);
        RunUntilIdle();
    }
    void TearDown() override {
        m_screen.reset();
        ScreenTest::TearDown();
    }

    CEditFormat& Field() { return m_screen->m_field; }

    // The field with a format, a text and a selection, holding the focus.
    void Prepare(WORD nLength, SHORT nDecimal, const wchar_t* text, int nStart, int nEnd) {
        Field().SetFieldFormat(nLength, nDecimal);
        Field().SetFocus();
        Field().SetWindowTextW(text);
        Field().SetSel(nStart, nEnd);
        RunUntilIdle();
        ClearRecordedBeeps();
    }

    // Types as the on-screen keys do: one key event per digit, point or Backspace.
    void Keys(const wchar_t* keys) {
        for (const wchar_t* p = keys; *p; ++p) {
            if (*p == L'.')
                PressKey(VK_OEM_PERIOD);
            else if (*p == L'\b')
                PressKey(VK_BACK);
            else if (*p >= L'a' && *p <= L'z')
                PressKey(BYTE(*p - L'a' + 'A'));
            else
                PressKey(BYTE(*p));
        }
    }

    CString Text() const {
        CString s;
        m_screen->m_field.GetWindowText(s);
        return s;
    }

    std::pair<int, int> Selection() {
        int s = 0, e = 0;
        Field().GetSel(s, e);
        return {s, e};
    }

    static bool Beeped() {
        const std::vector<UINT> beeps = GetRecordedBeeps();
        return std::find(beeps.begin(), beeps.end(), kFullBeep) != beeps.end();
    }

    std::unique_ptr<CEditScreen> m_screen;
};

struct TypingCase {
    const char* name;
    WORD length;
    SHORT decimals;
    const wchar_t* text; // before typing
    int selStart, selEnd;
    const wchar_t* keys;
    const wchar_t* expected;
    int caretStart, caretEnd;
    bool tabbed; // the focus went on to the next field
    bool beeped;
};

TEST_F(EditFormatTest, TypingRules) {
    const TypingCase cases[] = {
        // Length 6 with 2 decimals (3 integer digits), the whole "0.00" selected as a field is on entry.
        {"three digits fill the integer part", 6, 2, L"", 0, -1, L"123", L"123.00", 3, 3, false, false},
        {"the next digit goes over the point", 6, 2, L"", 0, -1, L"1234", L"123.40", 5, 6, false, false},
        // The full field does not tab: the data-bound field moves on by itself when its last position is typed.
        {"two more digits fill the fraction", 6, 2, L"", 0, -1, L"12345", L"123.45", 6, 6, false, false},
        {"a complete fraction at the end beeps", 6, 2, L"123.45", 6, 6, L"6", L"123.45", 6, 6, false, true},
        {"the last fraction digit of a shorter number tabs", 6, 2, L"12.50", 4, 4, L"7", L"12.57", 5, 5, true, false},
        {"a point selects the first fraction digit", 6, 2, L"12.50", 0, 0, L".", L"12.50", 3, 4, false, false},
        {"Backspace after the point steps over it", 6, 2, L"12.50", 3, 3, L"\b", L"12.50", 2, 2, false, false},
        {"Backspace in the integer part deletes", 6, 2, L"12.50", 2, 2, L"\b", L"1.50", 1, 1, false, false},
        {"a full integer part is overwritten", 6, 2, L"123.45", 0, 0, L"9", L"923.45", 1, 1, false, false},
        {"letters are ignored in a number", 6, 2, L"12.50", 1, 1, L"x", L"12.50", 1, 1, false, false},
        {"the only fraction digit completes and tabs", 4, 1, L"12.0", 2, 2, L"5", L"12.5", 4, 4, true, false},
        {"a whole number takes digits only", 3, 0, L"12", 2, 2, L"x3", L"123", 3, 3, false, false},
        {"a full whole number beeps", 3, 0, L"123", 3, 3, L"4", L"123", 3, 3, false, true},
        {"a full text field beeps", 4, kTextField, L"ABCD", 4, 4, L"e", L"ABCD", 4, 4, false, true},
        {"a full text field is overwritten inside", 4, kTextField, L"ABCD", 1, 1, L"x", L"AxCD", 2, 2, false, false},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.length, c.decimals, c.text, c.selStart, c.selEnd);
        Keys(c.keys);
        EXPECT_EQ(Text(), c.expected);
        EXPECT_EQ(FocusId(), c.tabbed ? kNext : kField);
        if (!c.tabbed) {
            EXPECT_EQ(Selection(), std::make_pair(c.caretStart, c.caretEnd));
        }
        EXPECT_EQ(Beeped(), c.beeped);
    }
}

TEST_F(EditFormatTest, SetTextsShowTheNumberWithItsDecimals) {
    struct Case {
        SHORT decimals;
        const wchar_t* given;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {2, L"3", L"3.00"},
        {2, L"abc", L"0.00"},
        {2, L"", L"0.00"},
        {2, L"7.5", L"7.50"},
        {1, L" 12", L"12.0"},
        {2, L"inf", L"0.00"},
        {0, L"abc", L"abc"},
        {kTextField, L"3", L"3"},
        // Rounded as the stored binary value lies, halves to even, the sign of a rounded-away negative kept.
        {2, L"2.675", L"2.67"},
        {1, L"0.25", L"0.2"},
        {1, L"0.35", L"0.3"},
        {2, L"-0.001", L"-0.00"},
        {2, L"1e20", L"100000000000000000000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.given).ToUtf8());
        Field().SetFieldFormat(8, c.decimals);
        Field().SetWindowTextW(c.given);
        EXPECT_EQ(Text(), c.shown);
        EXPECT_TRUE(Field().GetDelKey());
    }
    Field().SetFieldFormat(6, 2);
    Field().SetInitValue();
    EXPECT_EQ(Text(), L"0.00");
}

TEST_F(EditFormatTest, TheSameTextSetAgainLeavesTheFieldAsItIsUntilSomethingElseTouchedIt) {
    struct Step {
        const char* what;
        void (*before)(CEditFormat&); // done to the field first, may be none
        const wchar_t* set;
        int changes; // EN_CHANGE the set text sent
        const wchar_t* shown;
    };
    const Step steps[] = {
        {"a text", nullptr, L"12", 1, L"12"},
        {"the same text", nullptr, L"12", 0, L"12"},
        {"another text", nullptr, L"13", 1, L"13"},
        {"after a selection", [](CEditFormat& f) { f.SetSel(1, 2); }, L"13", 1, L"13"},
        {"after a text set past the field", [](CEditFormat& f) { ::SetWindowText(f.m_hWnd, L"99"); }, L"13", 1, L"13"},
        {"after a key typed", [](CEditFormat& f) { f.SendMessage(WM_CHAR, L'4'); }, L"13", 1, L"13"},
        {"the same text once more", nullptr, L"13", 0, L"13"},
        {"after a repaint", [](CEditFormat& f) { f.UpdateWindow(); }, L"13", 0, L"13"},
    };
    Field().SetFieldFormat(8, kTextField);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.before)
            s.before(Field());
        m_screen->m_changes = 0;
        Field().SetWindowTextW(s.set);
        EXPECT_EQ(m_screen->m_changes, s.changes);
        EXPECT_EQ(Text(), s.shown);
        EXPECT_EQ(Selection(), std::make_pair(0, 0)) << "a set text puts the caret at its start";
    }
    // A number is compared as it is shown: "3" and "3.00" are the same text of a field with two decimals.
    Field().SetFieldFormat(8, 2);
    Field().SetWindowTextW(L"3");
    m_screen->m_changes = 0;
    Field().SetWindowTextW(L"3.00");
    EXPECT_EQ(m_screen->m_changes, 0);
    Field().SetWindowTextW(L"3.5");
    EXPECT_EQ(m_screen->m_changes, 1);
    EXPECT_EQ(Text(), L"3.50");
}

TEST_F(EditFormatTest, TextChangedBehindTheFieldIsReformatted) {
    Prepare(6, 2, L"123.45", 3, 3);
    // Delete takes the point away: the rest is read as a number and cut to the three integer digits.
    PressKey(VK_DELETE);
    EXPECT_EQ(Text(), L"123.00");
    // A text set past the field's own operations is brought into the format by the change notification.
    ::SetWindowText(Field().m_hWnd, L"7");
    EXPECT_EQ(Text(), L"7.00");
    // With the delete key off nothing is reformatted.
    Field().SetDelKey(FALSE);
    ::SetWindowText(Field().m_hWnd, L"8");
    EXPECT_EQ(Text(), L"8");
}

TEST_F(EditFormatTest, ScannerLineFeedGoesToTheScreen) {
    Prepare(6, 2, L"12.50", 2, 2);
    Type(L"\n");
    EXPECT_EQ(m_screen->m_barcodes, 1);
    EXPECT_EQ(Text(), L"12.50");
}

// A tap into the focused field, wherever it lands: a number is selected whole, so the digits typed replace it; a
// text keeps the caret where the stylus put it.
TEST_F(EditFormatTest, ATapSelectsANumberWholeButPlacesTheCaretInAText) {
    struct Case {
        const char* name;
        WORD length;
        SHORT decimals;
        const wchar_t* text;
        const wchar_t* typed;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"blanks of a whole number", 3, 0, L"   ", L"45", L"45"},
        {"a whole number", 3, 0, L" 21", L"45", L"45"},
        {"a number with decimals", 6, 2, L"12.50", L"3", L"3.00"},
    };
    RECT r;
    Field().GetWindowRect(&r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.length, c.decimals, c.text, 1, 1);
        for (int x : {int(r.left) + 3, int(r.left + r.right) / 2, int(r.right) - 3}) {
            Field().SetWindowTextW(c.text);
            TapAt(x, (r.top + r.bottom) / 2);
            EXPECT_EQ(Selection(), std::make_pair(0, Field().GetWindowTextLength())) << x;
        }
        Keys(c.typed);
        EXPECT_EQ(Text(), c.expected);
    }
    Prepare(8, kTextField, L"FICHTE", 0, 0);
    TapAt(r.right - 3, (r.top + r.bottom) / 2);
    EXPECT_EQ(Selection(), std::make_pair(6, 6));
}

TEST_F(EditFormatTest, FieldFormats) {
    struct Case {
        WORD length;
        SHORT decimals;
        BOOL numeric;
        WORD prefix;
    };
    const Case cases[] = {{6, 2, TRUE, 3}, {6, 0, TRUE, 6}, {3, 2, TRUE, 0}, {20, kTextField, FALSE, 0}};
    for (const Case& c : cases) {
        CEditFormat edit(c.length, c.decimals);
        EXPECT_EQ(edit.GetNumeric(), c.numeric);
        EXPECT_EQ(edit.GetDecimal(), c.decimals) << "a text field keeps its marker";
        EXPECT_EQ(edit.GetLength(), c.length);
        if (c.numeric) {
            EXPECT_EQ(edit.GetPrefixDecimal(), c.prefix);
        }
        EXPECT_TRUE(edit.GetAutoDecimalPoint());
        EXPECT_TRUE(edit.GetDelKey());
    }
    EXPECT_EQ(CEditFormat::GetCountDecimalPoint(L"12.50"), 2);
    EXPECT_EQ(CEditFormat::GetCountDecimalPoint(L"12."), 0);
    EXPECT_EQ(CEditFormat::GetCountDecimalPoint(L"12"), -1);
    EXPECT_EQ(CEditFormat::GetCountDecimalPoint(L"1.2.3"), 3);
    EXPECT_STREQ(RUNTIME_CLASS(CEditFormat)->m_lpszClassName, "CEditFormat");
}

} // namespace
