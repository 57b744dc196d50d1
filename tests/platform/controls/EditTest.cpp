// The single-line edit: keys and the selection, typing over a selection, the limit, change notifications (also
// reflected to a class that subclasses the edit), password display, styles and scrolling, and a tap that places
// the caret.
#include "ControlTest.h"

#include "platform/gfx/Framebuffer.h"
#include "platform/mfc/CEdit.h"
#include "platform/win/Backend.h"

#include <cwchar>
#include <functional>

namespace {

constexpr int kEdit = 100;
constexpr int kOther = 101;

struct Selection {
    int start;
    int end;
    friend bool operator==(const Selection& a, const Selection& b) { return a.start == b.start && a.end == b.end; }
    friend std::ostream& operator<<(std::ostream& os, const Selection& s) {
        return os << "(" << s.start << ", " << s.end << ")";
    }
};

class EditTest : public ControlTest {
protected:
    void OpenEdit(const wchar_t* text, DWORD style = ES_AUTOHSCROLL, RECT rect = XYWH(10, 10, 150, 20)) {
        Open({Control(WC_EDIT, kEdit, text, rect, WS_BORDER | WS_TABSTOP | style),
              Control(WC_EDIT, kOther, L"", XYWH(10, 40, 150, 20), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)});
        SetFocus(Item(kEdit));
        RunUntilIdle();
    }

    Selection Sel() const {
        DWORD start = 0, end = 0;
        Send(kEdit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        return Selection{int(start), int(end)};
    }

    void Select(int start, int end) { Send(kEdit, EM_SETSEL, WPARAM(start), LPARAM(end)); }
};

TEST_F(EditTest, KeysMoveTheCaretAndTypingReplacesTheSelection) {
    struct Case {
        const char* name;
        std::function<void()> act;
        const wchar_t* text;
        Selection selection;
    };
    const Case cases[] = {
        {"Shift+Home from the end selects all",
         [this] {
             PressKey(VK_END);
             PressKeys({VK_SHIFT, VK_HOME});
         },
         L"Hallo",
         {0, 5}},
        {"Shift+Left twice from the end selects two",
         [this] {
             PressKey(VK_END);
             PressKeys({VK_SHIFT, VK_LEFT});
             PressKeys({VK_SHIFT, VK_LEFT});
         },
         L"Hallo",
         {3, 5}},
        {"typing replaces the selection",
         [this] {
             Select(1, 3);
             Type(L"X");
         },
         L"HXlo",
         {2, 2}},
        {"typing over everything the dialog selected",
         [this] {
             PressKey(VK_TAB);
             PressKeys({VK_SHIFT, VK_TAB});
             Type(L"12");
         },
         L"12",
         {2, 2}},
        {"Left collapses a selection to its start",
         [this] {
             Select(1, 4);
             PressKey(VK_LEFT);
         },
         L"Hallo",
         {1, 1}},
        {"Right collapses a selection to its end",
         [this] {
             Select(1, 4);
             PressKey(VK_RIGHT);
         },
         L"Hallo",
         {4, 4}},
        {"Backspace deletes before the caret",
         [this] {
             PressKey(VK_END);
             PressKey(VK_BACK);
         },
         L"Hall",
         {4, 4}},
        {"Delete removes the selection",
         [this] {
             Select(0, 2);
             PressKey(VK_DELETE);
         },
         L"llo",
         {0, 0}},
        {"Delete after the last character does nothing",
         [this] {
             PressKey(VK_END);
             PressKey(VK_DELETE);
         },
         L"Hallo",
         {5, 5}},
        {"Home and typing insert at the start",
         [this] {
             PressKey(VK_HOME);
             Type(L"x");
         },
         L"xHallo",
         {1, 1}},
        {"EM_SETSEL -1 keeps the caret and drops the selection",
         [this] {
             Select(1, 3);
             Select(-1, 0);
         },
         L"Hallo",
         {3, 3}},
        {"EM_REPLACESEL puts text in at the caret",
         [this] {
             Select(5, 5);
             Send(kEdit, EM_REPLACESEL, 0, LPARAM(L" Welt"));
         },
         L"Hallo Welt",
         {10, 10}},
    };
    OpenEdit(L"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowText(Item(kEdit), L"Hallo");
        SetFocus(Item(kEdit));
        RunUntilIdle();
        c.act();
        EXPECT_EQ(Text(kEdit), c.text);
        EXPECT_EQ(Sel(), c.selection);
    }
}

// A class of the program that subclasses the edit hears the change first; with the _EX form the dialog hears it
// too.
class CCountingEdit : public CEdit {
public:
    int changes = 0;

protected:
    afx_msg BOOL OnChange() {
        ++changes;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CCountingEdit::OnChange)
END_MESSAGE_MAP()

TEST_F(EditTest, ChangeIsNotifiedAfterSetTextAndTypingAndReflected) {
    OpenEdit(L"");
    CCountingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kEdit, &Dialog()));
    auto changes = [&] {
        int n = 0;
        for (const auto& c : Dialog().CommandsOf(kEdit))
            n += c.code == EN_CHANGE;
        return n;
    };

    edit.SetWindowText(L"12");
    EXPECT_EQ(edit.changes, 1);
    EXPECT_EQ(changes(), 1);
    EXPECT_FALSE(edit.GetModify());

    // The caret starts at the beginning of a text that was set.
    PressKey(VK_END);
    Type(L"34");
    EXPECT_EQ(edit.changes, 3);
    EXPECT_EQ(changes(), 3);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(Text(kEdit), L"1234");
    // EN_UPDATE comes before each EN_CHANGE.
    const auto all = Dialog().CommandsOf(kEdit);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == EN_CHANGE) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(all[i - 1].code, EN_UPDATE);
        }
    edit.UnsubclassWindow();
}

TEST_F(EditTest, SettingTheTextItShowsDrawsNothingButStillNotifies) {
    OpenEdit(L"");
    SetFocus(Item(kOther));
    SetWindowText(Item(kEdit), L"12"); // the caret at the text's start
    RunUntilIdle();
    auto waitsForPaint = [&] { return GetUpdateRect(Item(kEdit), nullptr, FALSE) != FALSE; };
    auto changes = [&] {
        int n = 0;
        for (const auto& c : Dialog().CommandsOf(kEdit))
            n += c.code == EN_CHANGE;
        return n;
    };
    const int before = changes();
    SetWindowText(Item(kEdit), L"12");
    EXPECT_FALSE(waitsForPaint()) << "the same text at the same place";
    EXPECT_EQ(changes(), before + 1);

    // Another text, or the same one with the caret moved from its start, is drawn again.
    SetWindowText(Item(kEdit), L"13");
    EXPECT_TRUE(waitsForPaint());
    RunUntilIdle();
    Select(2, 2);
    RunUntilIdle();
    SetWindowText(Item(kEdit), L"13");
    EXPECT_TRUE(waitsForPaint());
    EXPECT_EQ(Sel(), (Selection{0, 0}));
}

// A change undone before the paint (a form reset empties a field that the row before filled) leaves the screen as
// it is, so the edit draws nothing; but when something else asked for the paint or drew over the edit meanwhile,
// the edit draws again, and in every case the screen shows what it showed before.
TEST_F(EditTest, AChangeUndoneBeforeThePaintDrawsOnlyWhenSomethingElseTouchedTheScreen) {
    OpenEdit(L"12");
    struct Case {
        const char* what;
        void (*between)(HWND edit, HWND dialog); // done between the change and its undoing, may be none
        bool draws;
    };
    const Case cases[] = {
        {"nothing else", nullptr, false},
        {"the program asks the edit to paint", [](HWND edit, HWND) { InvalidateRect(edit, nullptr, FALSE); }, true},
        {"the dialog paints over it", [](HWND, HWND dialog) { InvalidateRect(dialog, nullptr, TRUE); }, true},
        {"a font set without a redraw",
         [](HWND edit, HWND) { SendMessage(edit, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowText(Item(kEdit), L"12");
        RunUntilIdle();
        Framebuffer before;
        ComposeScreen(before);
        const uint64_t generation = Framebuffer::Screen().Generation();
        SetWindowText(Item(kEdit), L"99");
        if (c.between)
            c.between(Item(kEdit), Dialog().m_hWnd);
        SetWindowText(Item(kEdit), L"12");
        RunUntilIdle();
        EXPECT_EQ(Framebuffer::Screen().Generation() != generation, c.draws);
        Framebuffer after;
        ComposeScreen(after);
        int differences = 0;
        for (int y = 0; y < before.Height(); ++y)
            for (int x = 0; x < before.Width(); ++x)
                differences += before.GetPixel(x, y) != after.GetPixel(x, y);
        EXPECT_EQ(differences, 0);
    }
    // A change that stays is drawn.
    const uint64_t generation = Framebuffer::Screen().Generation();
    SetWindowText(Item(kEdit), L"13");
    RunUntilIdle();
    EXPECT_NE(Framebuffer::Screen().Generation(), generation);
}

TEST_F(EditTest, LimitStopsTypingWithABeep) {
    OpenEdit(L"");
    Send(kEdit, EM_LIMITTEXT, 3);
    ClearRecordedBeeps();
    Type(L"abcd");
    EXPECT_EQ(Text(kEdit), L"abc");
    EXPECT_EQ(GetRecordedBeeps().size(), 1u);
    EXPECT_EQ(Dialog().CommandsOf(kEdit).back().code, EN_MAXTEXT);
    // Typing over a selection stays within the limit.
    Select(0, 1);
    Type(L"X");
    EXPECT_EQ(Text(kEdit), L"Xbc");
    EXPECT_EQ(Send(kEdit, EM_GETLIMITTEXT), 3);
}

TEST_F(EditTest, PasswordShowsStarsAndKeepsTheText) {
    Open({Control(WC_EDIT, kEdit, L"geheim", XYWH(10, 10, 150, 20), WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL),
          Control(WC_EDIT, kOther, L"******", XYWH(10, 40, 150, 20), WS_BORDER | ES_AUTOHSCROLL)});
    EXPECT_EQ(Text(kEdit), L"geheim");
    EXPECT_EQ(Send(kEdit, EM_GETPASSWORDCHAR), L'*');
    // The password edit looks exactly like an edit that holds the stars.
    Framebuffer screen;
    ComposeScreen(screen);
    int differences = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 150; ++x)
            differences += screen.GetPixel(10 + x, 10 + y) != screen.GetPixel(10 + x, 40 + y);
    EXPECT_EQ(differences, 0);
    // Its text cannot be copied out.
    Select(0, -1);
    Send(kEdit, WM_COPY);
    SendMessage(Item(kOther), EM_SETSEL, 0, -1);
    SendMessage(Item(kOther), WM_PASTE, 0, 0);
    EXPECT_EQ(Text(kOther), L"******");
    // Without the password character the text shows.
    Send(kEdit, EM_SETPASSWORDCHAR, 0);
    EXPECT_EQ(DWORD(GetWindowLong(Item(kEdit), GWL_STYLE)) & ES_PASSWORD, 0u);
}

TEST_F(EditTest, StylesFilterWhatIsTyped) {
    struct Case {
        DWORD style;
        const wchar_t* typed;
        const wchar_t* text;
        size_t beeps;
    };
    const Case cases[] = {
        {ES_NUMBER, L"1a2", L"12", 1},
        {ES_UPPERCASE, L"ab\u00e4\u00df", L"AB\u00c4\u00df", 0},
        {ES_LOWERCASE, L"AbC\u00d6", L"abc\u00f6", 0},
        {ES_READONLY, L"x", L"", 1},
    };
    std::vector<DialogItemTemplate> items;
    for (int i = 0; i < int(std::size(cases)); ++i)
        items.push_back(Control(WC_EDIT, UINT(kEdit + i), L"", XYWH(10, 10 + 30 * i, 150, 20),
                                WS_BORDER | ES_AUTOHSCROLL | cases[i].style));
    Open(items);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(testing::Message() << "style " << cases[i].style);
        SetFocus(Item(kEdit + i));
        RunUntilIdle();
        ClearRecordedBeeps();
        Type(cases[i].typed);
        EXPECT_EQ(Text(kEdit + i), cases[i].text);
        EXPECT_EQ(GetRecordedBeeps().size(), cases[i].beeps);
    }
}

TEST_F(EditTest, ReadOnlyCanBeSwitchedOff) {
    OpenEdit(L"", ES_AUTOHSCROLL | ES_READONLY);
    Type(L"1");
    EXPECT_EQ(Text(kEdit), L"");
    Send(kEdit, EM_SETREADONLY, FALSE);
    Type(L"1");
    EXPECT_EQ(Text(kEdit), L"1");
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
    OpenEdit(L"", ES_AUTOHSCROLL, XYWH(10, 10, 60, 20));
    Type(L"0123456789012345678901234567890123456789");
    RECT client;
    GetClientRect(Item(kEdit), &client);
    const LRESULT caret = Send(kEdit, EM_POSFROMCHAR, 40);
    EXPECT_GE(SHORT(LOWORD(caret)), 0);
    EXPECT_LT(SHORT(LOWORD(caret)), client.right);
    EXPECT_GT(Send(kEdit, EM_GETFIRSTVISIBLELINE), 0);
    // Home brings the start back.
    PressKey(VK_HOME);
    EXPECT_EQ(Send(kEdit, EM_GETFIRSTVISIBLELINE), 0);
}

// The characters' positions are measured once for each text and font, so they must follow every change of what is
// shown: another text, a password character, another font, also one made where a deleted font was. The oracle is
// the second edit showing the same characters in the same font.
TEST_F(EditTest, PositionsFollowTheTextThePasswordCharacterAndTheFont) {
    OpenEdit(L"");
    auto width = [&](int id) {
        const auto x = [&](int index) { return int(SHORT(LOWORD(Send(id, EM_POSFROMCHAR, WPARAM(index))))); };
        return x(4) - x(0);
    };
    auto fontOfHeight = [](LONG height) {
        LOGFONTW lf{};
        lf.lfHeight = height;
        std::wcscpy(lf.lfFaceName, L"Tahoma");
        return CreateFontIndirect(&lf);
    };
    HFONT font = nullptr;
    auto setFont = [&](LONG height) {
        HFONT next = fontOfHeight(height);
        for (int id : {kEdit, kOther})
            Send(id, WM_SETFONT, WPARAM(next), FALSE);
        if (font)
            DeleteObject(font);
        font = next;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const wchar_t* shown; // what the other edit shows to compare with
    };
    const Step steps[] = {
        {"a narrow text", [&] { SetWindowText(Item(kEdit), L"iiii"); }, L"iiii"},
        {"a wide text", [&] { SetWindowText(Item(kEdit), L"WWWW"); }, L"WWWW"},
        {"a password character", [&] { Send(kEdit, EM_SETPASSWORDCHAR, L'*'); }, L"****"},
        {"a larger font", [&] { setFont(-24); }, L"****"},
        {"another font after the one before was deleted", [&] { setFont(-12); }, L"****"},
        {"the password character taken away", [&] { Send(kEdit, EM_SETPASSWORDCHAR, 0); }, L"WWWW"},
    };
    int before = -1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Select(0, -1); // measures what is shown now, so the change after it must measure again
        s.change();
        SetWindowText(Item(kOther), s.shown);
        EXPECT_EQ(width(kEdit), width(kOther));
        EXPECT_NE(width(kEdit), before);
        before = width(kEdit);
    }
    for (int id : {kEdit, kOther})
        Send(id, WM_SETFONT, 0, FALSE);
    DeleteObject(font);
}

TEST_F(EditTest, WithoutAutoScrollTheFieldWidthIsTheLimit) {
    OpenEdit(L"", 0, XYWH(10, 10, 40, 20));
    ClearRecordedBeeps();
    Type(L"0123456789012345678901234567890123456789");
    const int kept = Text(kEdit).GetLength();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 40);
    EXPECT_FALSE(GetRecordedBeeps().empty());
}

TEST_F(EditTest, TapPutsTheCaretAtTheTappedCharacterAndTakesTheFocus) {
    OpenEdit(L"Hallo");
    SetFocus(Item(kOther));
    RunUntilIdle();
    const LRESULT third = Send(kEdit, EM_POSFROMCHAR, 3);
    TapIn(kEdit, SHORT(LOWORD(third)) + 1, 10);
    EXPECT_EQ(GetFocus(), Item(kEdit));
    EXPECT_EQ(Sel(), (Selection{3, 3}));
    TapIn(kEdit, 140, 10);
    EXPECT_EQ(Sel(), (Selection{5, 5}));
    const auto focus = Dialog().CommandsOf(kEdit);
    EXPECT_NE(std::find(focus.begin(), focus.end(), RecordingDialog::Command{kEdit, EN_SETFOCUS}), focus.end());
}

TEST_F(EditTest, CutAndPasteMoveTextBetweenEdits) {
    OpenEdit(L"Hallo");
    Select(0, 2);
    Send(kEdit, WM_CUT);
    EXPECT_EQ(Text(kEdit), L"llo");
    SendMessage(Item(kOther), WM_PASTE, 0, 0);
    EXPECT_EQ(Text(kOther), L"Ha");
}

} // namespace
