// CTalvDBEdit: what a shown text saves as, saving when the focus leaves, the focus walk over the input controls,
// moving on after a finished input, the keys and characters it handles itself, focus arrival (selection, page,
// keyboard, FieldEntered), the stylus, and the on-screen keyboard's messages.
#include "DBScreenFixture.h"

namespace dbtest {
namespace {

using EditTest = DBScreenTest;

struct SaveCase {
    const char* name;
    int field;                 // index in the table: 1 MENGE (3 digits), 2 BETRAG (2 decimals), 3 NAME (text)
    LONG before;               // numeric value before
    const wchar_t* textBefore; // text value before
    const wchar_t* shown;      // the edit's text when it saves
    BOOL recalc;
    LONG after;
    const wchar_t* textAfter;
    bool calc; // Calc was called with the field's name
};

TEST_F(EditTest, SaveTurnsTheShownTextIntoTheValue) {
    const SaveCase cases[] = {
        {"a whole number gets its decimals", 2, 0, nullptr, L"5", FALSE, 500, nullptr, true},
        {"one decimal is filled up", 2, 0, nullptr, L"5.5", FALSE, 550, nullptr, true},
        {"an empty text is zero", 2, 700, nullptr, L"", FALSE, 0, nullptr, true},
        {"blanks are dropped", 2, 0, nullptr, L"1 2", FALSE, 1200, nullptr, true},
        {"fraction digits beyond the decimals are dropped", 2, 0, nullptr, L"1.234", FALSE, 123, nullptr, true},
        {"the same number calls no Calc", 2, 1234, nullptr, L"12.34", FALSE, 1234, nullptr, false},
        {"the same number with the recalculate flag", 2, 1234, nullptr, L"12.34", TRUE, 1234, nullptr, true},
        {"a number without decimals", 1, 0, nullptr, L" 42", FALSE, 42, nullptr, true},
        {"a text that differs in case is a change", 3, 0, L"FICHTE", L"Fichte", FALSE, 0, L"Fichte", true},
        {"a trailing blank is a change", 3, 0, L"FI", L"FI ", FALSE, 0, L"FI ", true},
        {"the same text calls no Calc", 3, 0, L"FI", L"FI", FALSE, 0, L"FI", false},
        {"the same text with the recalculate flag", 3, 0, L"FI", L"FI", TRUE, 0, L"FI", true},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTalvDBField& field = FieldOf(c.field);
        CTalvDBEdit& edit = *field.GetEdit();
        // A previous value unlike the value, so that keeping the value before the change shows.
        if (c.textBefore)
            field.SetBstrValue(L"?");
        else
            field.SetLValue(-99);
        field.KeepPrevValue();
        if (c.textBefore)
            field.SetBstrValue(c.textBefore);
        else
            field.SetLValue(c.before);
        // The text as it stands, without the format reformatting it on the way in.
        edit.SetDelKey(FALSE);
        ::SetWindowText(edit.m_hWnd, c.shown);
        edit.SetDelKey(TRUE);
        edit.SetRecalc(c.recalc);
        Screen().calcs.clear();

        edit.Save();

        if (c.textAfter) {
            EXPECT_EQ(field.GetBstrValue(), c.textAfter);
        } else {
            EXPECT_EQ(field.GetLValue(), c.after);
        }
        EXPECT_EQ(Screen().calcs,
                  c.calc ? std::vector<std::wstring>{field.GetName().str()} : std::vector<std::wstring>{});
        const bool changed = c.textAfter ? CString(c.textAfter) != c.textBefore : c.after != c.before;
        if (changed) {
            // The value before the change is kept as the previous value.
            if (c.textBefore) {
                EXPECT_EQ(field.GetPrevValue().ToString(), c.textBefore);
            } else {
                EXPECT_EQ(field.GetPrevValue().ToLong(), c.before);
            }
        }
        edit.SetRecalc(FALSE);
    }
}

// The stored number is 32 bits wide on every platform: a number beyond it is not cut or wrapped into another one,
// the field keeps its value and the user is told why.
TEST_F(EditTest, ANumberBeyondThe32BitRangeIsRefusedWithAMessage) {
    struct Case {
        const char* name;
        int field; // 1 MENGE (whole), 2 BETRAG (2 decimals)
        const wchar_t* shown;
        bool taken;
        LONG after;           // the value afterwards
        const wchar_t* limit; // the largest number the message names
    };
    const Case cases[] = {
        {"the largest whole number", 1, L"2147483647", true, 2147483647, nullptr},
        {"one more", 1, L"2147483648", false, 77, L"2147483647"},
        {"the smallest", 1, L"-2147483648", true, -2147483647 - 1, nullptr},
        {"one less", 1, L"-2147483649", false, 77, L"2147483647"},
        {"the largest amount", 2, L"21474836.47", true, 2147483647, nullptr},
        {"eleven digits with decimals", 2, L"99999999999", false, 77, L"21474836.47"},
        {"twenty digits", 1, L"99999999999999999999", false, 77, L"2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTalvDBField& field = FieldOf(c.field);
        CTalvDBEdit& edit = *field.GetEdit();
        field.SetLValue(77);
        edit.SetDelKey(FALSE);
        ::SetWindowText(edit.m_hWnd, c.shown);
        edit.SetDelKey(TRUE);
        Screen().calcs.clear();
        const size_t boxes = ModalBoxes().size();
        if (!c.taken)
            AnswerModal(L"OK");

        edit.Save();
        RunUntilIdle();

        EXPECT_EQ(field.GetLValue(), c.after);
        EXPECT_EQ(Screen().calcs.empty(), !c.taken);
        ASSERT_EQ(ModalBoxes().size(), boxes + (c.taken ? 0 : 1));
        if (!c.taken) {
            EXPECT_EQ(TextOf(edit.GetDlgCtrlID()).Trim().str(), field.GetFormatedValue().Trim().str())
                << "the field shows its value again";
            bool named = false;
            for (const CString& text : ModalBoxes().back().texts)
                named = named || (text.Find(L"Zahl zu gro\u00DF") == 0 && text.Find(c.limit) > 0);
            EXPECT_TRUE(named);
        }
    }
}

TEST_F(EditTest, LeavingTheFieldSavesAndOnlyAChangeCallsCalc) {
    Screen().m_menge.SetValue(LONG(12));
    Enter(Screen().m_menge);
    Screen().m_betrag.SetFocus(); // left unchanged
    RunUntilIdle();
    EXPECT_TRUE(Screen().calcs.empty());

    Enter(Screen().m_menge);
    Type(L"5");
    Screen().m_betrag.SetFocus();
    RunUntilIdle();
    EXPECT_EQ(FieldOf(1).GetLValue(), 5);
    EXPECT_EQ(FieldOf(1).GetPrevValue().ToLong(), 12);
    EXPECT_EQ(Screen().calcs, std::vector<std::wstring>{L"MENGE"});
}

// How the spare edit between MENGE and BETRAG is set up for a case.
enum class Spare { Plain, Input, Hidden, Disabled, ReadOnly };

struct WalkCase {
    const char* name;
    Spare spare;
    int from;
    BYTE key;
    int expected;
};

TEST_F(EditTest, ArrowsAtTheEndsWalkToTheNeighbouringInputControl) {
    const WalkCase cases[] = {
        {"an input edit is the next one", Spare::Input, kMenge, VK_RIGHT, kSpare},
        {"a hidden edit is passed over", Spare::Hidden, kMenge, VK_RIGHT, kBetrag},
        {"a disabled edit is passed over", Spare::Disabled, kMenge, VK_RIGHT, kBetrag},
        {"a read-only edit is passed over", Spare::ReadOnly, kMenge, VK_RIGHT, kBetrag},
        {"an edit of no input class is passed over", Spare::Plain, kMenge, VK_RIGHT, kBetrag},
        {"left goes back over the same", Spare::Plain, kBetrag, VK_LEFT, kMenge},
        {"left from the first input control stays", Spare::Input, kMenge, VK_LEFT, kMenge},
        {"NAME is hidden on page 1: CODE follows BETRAG", Spare::Plain, kBetrag, VK_RIGHT, kCode},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hSpare = Control(kSpare);
        if (m_spare.m_hWnd)
            m_spare.UnsubclassWindow();
        if (c.spare != Spare::Plain)
            m_spare.SubclassWindow(hSpare);
        ::ShowWindow(hSpare, c.spare == Spare::Hidden ? SW_HIDE : SW_SHOW);
        ::EnableWindow(hSpare, c.spare != Spare::Disabled);
        ::SendMessage(hSpare, EM_SETREADONLY, c.spare == Spare::ReadOnly, 0);
        CTalvDBEdit& from = *static_cast<CTalvDBEdit*>(CWnd::FromHandlePermanent(Control(c.from)));
        Enter(from); // the whole text is selected: the caret stands at both ends

        PressKey(c.key);

        EXPECT_EQ(FocusId(), c.expected);
        if (c.expected == c.from) {
            EXPECT_TRUE(Screen().entered.empty()) << "the focus stayed where it was";
        }
    }
}

TEST_F(EditTest, RightFromTheLastInputControlSavesItAndEntersItAgain) {
    Enter(Screen().m_code);
    Type(L"XY");
    PressKey(VK_RIGHT);
    EXPECT_EQ(FocusId(), kCode);
    EXPECT_EQ(FieldOf(4).GetBstrValue(), L"XY");
    EXPECT_EQ(Screen().calcs, std::vector<std::wstring>{L"CODE"});
    EXPECT_EQ(Screen().entered, std::vector<std::wstring>{L"CODE"});
}

TEST_F(EditTest, ArrowsInsideTheTextMoveAOneCharacterSelection) {
    Screen().m_code.SetValue(L"ABC");
    Enter(Screen().m_code);
    Screen().m_code.SetSel(3, 3);
    const struct {
        BYTE key;
        std::pair<int, int> sel;
    } steps[] = {{VK_LEFT, {2, 3}}, {VK_LEFT, {1, 2}}, {VK_RIGHT, {2, 3}}, {VK_LEFT, {1, 2}}, {VK_LEFT, {0, 1}}};
    for (const auto& s : steps) {
        PressKey(s.key);
        EXPECT_EQ(Selection(Screen().m_code), s.sel);
    }
    Screen().m_code.SetSel(1, 1); // a caret without selection: the character after it
    PressKey(VK_RIGHT);
    EXPECT_EQ(Selection(Screen().m_code), std::make_pair(1, 2));
    EXPECT_EQ(FocusId(), kCode);
}

TEST_F(EditTest, AFullFieldMovesOnByItself) {
    Screen().SetMainEdit(&Screen().m_betrag);
    Enter(Screen().m_menge);
    Type(L"12");
    EXPECT_EQ(FocusId(), kMenge);
    Type(L"3");
    EXPECT_EQ(FocusId(), kBetrag);
    EXPECT_EQ(FieldOf(1).GetLValue(), 123);

    // The amount's last fraction digit fills the field: its own main edit is entered again, after saving.
    Screen().m_betrag.SetValue(LONG(0));
    Enter(Screen().m_betrag);
    Type(L"12345");
    EXPECT_EQ(FocusId(), kBetrag);
    EXPECT_EQ(FieldOf(2).GetLValue(), 12345);
    EXPECT_EQ(Screen().entered, std::vector<std::wstring>{L"BETRAG"});
}

TEST_F(EditTest, AHashInANumberIsTheDecimalPoint) {
    Enter(Screen().m_betrag);
    Type(L"12#5");
    EXPECT_EQ(TextOf(kBetrag).str(), L"12.50");
    Screen().m_code.SetFocus();
    RunUntilIdle();
    EXPECT_EQ(FieldOf(2).GetLValue(), 1250);

    // In a text the character is typed as it is.
    Enter(Screen().m_code);
    Type(L"A#");
    EXPECT_EQ(TextOf(kCode).str(), L"A#");
}

struct AfterInputCase {
    const char* name;
    CTalvDBEdit CTestScreen::*next; // null: none
    bool nextDisabled;
    CTalvDBEdit CTestScreen::*main;
    int expected;
};

TEST_F(EditTest, TabFinishesTheInputTowardsNextEditMainEditOrNextControl) {
    m_spare.SubclassWindow(Control(kSpare));
    const AfterInputCase cases[] = {
        {"the next edit", &CTestScreen::m_code, false, &CTestScreen::m_betrag, kCode},
        {"a disabled next edit gives way to the main edit", &CTestScreen::m_code, true, &CTestScreen::m_betrag,
         kBetrag},
        {"neither: the next input control", nullptr, false, nullptr, kSpare},
    };
    for (const AfterInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen().m_menge.SetNextEdit(c.next ? &(Screen().*c.next) : nullptr);
        Screen().SetMainEdit(c.main ? &(Screen().*c.main) : nullptr);
        Screen().m_code.EnableWindow(!c.nextDisabled);
        Enter(Screen().m_menge);
        Type(L"4\t");
        EXPECT_EQ(FocusId(), c.expected);
        EXPECT_EQ(FieldOf(1).GetLValue(), 4);
        FieldOf(1).SetLValue(0);
    }
}

TEST_F(EditTest, KeysForTheScreen) {
    const struct {
        BYTE key;
        std::vector<UINT> commands;
        int scans;
    } cases[] = {
        {VK_UP, {38}, 0},
        {VK_DOWN, {40}, 0},
        {VK_RETURN, {IDOK}, 0},
        {10, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Enter(Screen().m_menge);
        Screen().commands.clear();
        Screen().scans = 0;
        PressKey(c.key);
        EXPECT_EQ(Screen().commands, c.commands);
        EXPECT_EQ(Screen().scans, c.scans);
        EXPECT_EQ(FocusId(), kMenge);
    }
}

TEST_F(EditTest, EnteringAFieldSelectsItShowsItsKeyboardAndPageAndTellsTheScreen) {
    Screen().m_menge.SetValue(LONG(123));
    Enter(Screen().m_betrag);
    EXPECT_EQ(Screen().GetKeyboard(), &Screen().m_defaultKeyboard);

    Screen().m_menge.SetFocus();
    RunUntilIdle();
    EXPECT_EQ(Selection(Screen().m_menge), std::make_pair(0, 3));
    EXPECT_EQ(Screen().GetKeyboard(), &Screen().m_mengeKeyboard);
    EXPECT_EQ(Screen().entered, std::vector<std::wstring>{L"MENGE"});

    // A field of another page brings its page into view.
    Screen().m_name.SetFocus();
    RunUntilIdle();
    EXPECT_EQ(Screen().GetCurPage(), 2);
    EXPECT_TRUE(Visible(kName) && Visible(kNameLabel));
    EXPECT_FALSE(Visible(kMenge) || Visible(kMengeLabel) || Visible(kBetrag));
    EXPECT_TRUE(Visible(kCode)) << "CODE keeps its visibility on page 2";
    EXPECT_EQ(Screen().GetKeyboard(), &Screen().m_defaultKeyboard);

    Screen().m_menge.SetFocus();
    RunUntilIdle();
    EXPECT_EQ(Screen().GetCurPage(), 1);
    EXPECT_TRUE(Visible(kMenge) && Visible(kMengeLabel));
    EXPECT_FALSE(Visible(kName) || Visible(kNameLabel));

    // Behind another screen (a message box in front) the text is left as it is.
    m_app->SetActiveDlg(nullptr);
    Screen().m_betrag.SetFocus();
    Screen().m_menge.SetText();
    Screen().m_menge.SetFocus();
    RunUntilIdle();
    EXPECT_EQ(Selection(Screen().m_menge), std::make_pair(0, 0));
}

TEST_F(EditTest, ATapSelectsANumberAlwaysAndATextWhenItBringsTheFocus) {
    Screen().m_menge.SetValue(LONG(123));
    FieldOf(3).SetBstrValue(L"FICHTE");
    Screen().m_name.SetText();
    Enter(Screen().m_betrag);
    TapControl(kMenge);
    EXPECT_EQ(FocusId(), kMenge);
    EXPECT_EQ(Selection(Screen().m_menge), std::make_pair(0, 3));
    TapControl(kMenge); // already focused: a number is selected again, to be typed afresh
    EXPECT_EQ(Selection(Screen().m_menge), std::make_pair(0, 3));
    Type(L"7");
    EXPECT_EQ(TextOf(kMenge).str(), L"7");

    Screen().SetCurPage(2);
    Screen().ShowPage();
    Enter(Screen().m_name);
    TapControl(kName); // already focused: a text keeps the caret where the tap put it
    const auto sel = Selection(Screen().m_name);
    EXPECT_EQ(sel.first, sel.second);
}

TEST_F(EditTest, AKeyThatPutsItsLabelIntoTheFieldMovesOnAndSaves) {
    Screen().SetMainEdit(&Screen().m_betrag);
    Enter(Screen().m_menge);
    const RECT key = Screen().m_mengeKeyboard.KeyRect(0);
    TapAt((key.left + key.right) / 2, (key.top + key.bottom) / 2);
    EXPECT_EQ(FieldOf(1).GetLValue(), 42);
    EXPECT_EQ(TextOf(kMenge).str(), L" 42");
    EXPECT_EQ(FocusId(), kBetrag);
    EXPECT_EQ(Screen().calcs, std::vector<std::wstring>{L"MENGE"});
}

TEST_F(EditTest, AnEditBindsItsFieldForItsLifetime) {
    EXPECT_EQ(FieldOf(1).GetEdit(), &Screen().m_menge);
    m_screen.reset();
    for (int i = 0; i < m_table->GetFieldCount(); ++i)
        EXPECT_EQ(FieldOf(i).GetEdit(), nullptr);
}

} // namespace
} // namespace dbtest
