// The drop-down list combo box: picking by taps in the opened list, moving by keys without opening it, what the
// dialog hears, and the height given to the control.
#include "ControlTest.h"

#include "platform/mfc/CComboBox.h"

namespace {

constexpr int kCombo = 400;
constexpr int kEdit = 401;

class ComboBoxTest : public ControlTest {
protected:
    void OpenCombo(DWORD style = CBS_DROPDOWNLIST) {
        Open({Control(WC_COMBOBOX, kCombo, nullptr, XYWH(10, 10, 150, 120), WS_TABSTOP | style),
              Control(WC_EDIT, kEdit, L"", XYWH(10, 200, 100, 20), WS_BORDER | WS_TABSTOP)});
        m_combo.Attach(Item(kCombo));
        for (const wchar_t* s : {L"COM1", L"COM2", L"COM3", L"ActiveSync"})
            m_combo.AddString(s);
        m_combo.SetCurSel(0);
        SetFocus(Item(kCombo));
        RunUntilIdle();
        Dialog().commands.clear();
    }

    void TearDown() override {
        m_combo.Detach();
        ControlTest::TearDown();
    }

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const auto& c : Dialog().CommandsOf(kCombo))
            codes.push_back(c.code);
        return codes;
    }

    // Taps the row of the open list (screen coordinates below the field).
    void TapListRow(int row) {
        const RECT field = ScreenRectOf(kCombo);
        const int rowHeight = m_combo.GetItemHeight(0);
        TapAt(field.left + 20, field.bottom + 1 + rowHeight * row + rowHeight / 2);
    }

    CComboBox m_combo;
};

TEST_F(ComboBoxTest, TapOpensTheListAndATapOnAnItemPicksIt) {
    OpenCombo();
    TapIn(kCombo, 140, 8);
    ASSERT_TRUE(m_combo.GetDroppedState());
    EXPECT_EQ(Codes(), (std::vector<int>{CBN_DROPDOWN}));
    TapListRow(2);
    EXPECT_FALSE(m_combo.GetDroppedState());
    EXPECT_EQ(m_combo.GetCurSel(), 2);
    EXPECT_EQ(Text(kCombo), L"COM3");
    EXPECT_EQ(Codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(GetFocus(), Item(kCombo));
}

TEST_F(ComboBoxTest, TapOutsideTheOpenListClosesItUnchanged) {
    OpenCombo();
    TapIn(kCombo, 140, 8);
    ASSERT_TRUE(m_combo.GetDroppedState());
    TapAt(200, 300);
    EXPECT_FALSE(m_combo.GetDroppedState());
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    EXPECT_EQ(Codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // A second tap on the field closes the list the same way.
    TapIn(kCombo, 140, 8);
    TapIn(kCombo, 140, 8);
    EXPECT_FALSE(m_combo.GetDroppedState());
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionWithoutOpening) {
    OpenCombo();
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(m_combo.GetCurSel(), 2);
    PressKey(VK_UP);
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    PressKey(VK_END);
    PressKey(VK_DOWN); // the last item stays
    EXPECT_EQ(m_combo.GetCurSel(), 3);
    EXPECT_EQ(Codes(), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
    EXPECT_FALSE(m_combo.GetDroppedState());
    // A typed first letter finds the next item with it.
    Type(L"c");
    EXPECT_EQ(m_combo.GetCurSel(), 0);
}

TEST_F(ComboBoxTest, ReturnPicksInTheOpenListAndDoesNotReachTheDialog) {
    OpenCombo();
    PressKeys({VK_MENU, VK_DOWN});
    ASSERT_TRUE(m_combo.GetDroppedState());
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(m_combo.GetDroppedState());
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    EXPECT_TRUE(Dialog().CommandsOf(IDOK).empty());
    // With the list closed, Return is the dialog's again.
    PressKey(VK_RETURN);
    EXPECT_EQ(Dialog().CommandsOf(IDOK).size(), 1u);
}

TEST_F(ComboBoxTest, ItemsDataAndSearches) {
    OpenCombo(CBS_DROPDOWNLIST | CBS_SORT);
    // Sorted without regard to case.
    EXPECT_EQ(m_combo.AddString(L"bcom"), 1);
    CString text;
    m_combo.GetLBText(0, text);
    EXPECT_EQ(text, L"ActiveSync");
    EXPECT_EQ(m_combo.FindStringExact(-1, L"com2"), 3);
    EXPECT_EQ(m_combo.FindStringExact(-1, L"COM"), CB_ERR);
    EXPECT_EQ(m_combo.FindString(-1, L"COM"), 2);
    m_combo.SetItemData(3, 42);
    EXPECT_EQ(m_combo.GetItemData(3), DWORD_PTR(42));
    // Deleting the selected item leaves no selection.
    m_combo.SetCurSel(3);
    m_combo.DeleteString(3);
    EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(m_combo.GetCount(), 4);
    EXPECT_EQ(m_combo.SetCurSel(10), CB_ERR);
    m_combo.ResetContent();
    EXPECT_EQ(m_combo.GetCount(), 0);
    EXPECT_EQ(Text(kCombo), L"");
}

TEST_F(ComboBoxTest, TheFieldKeepsTheHeightOfItsFont) {
    OpenCombo();
    const RECT r = ScreenRectOf(kCombo);
    EXPECT_LT(r.bottom - r.top, 40);
    EXPECT_EQ(r.bottom - r.top, m_combo.GetItemHeight(-1));
    // The rest of the height given is the room of the list.
    RECT dropped;
    m_combo.GetDroppedControlRect(&dropped);
    EXPECT_EQ(dropped.bottom - dropped.top, 120);
    // Disabled, it does not open.
    m_combo.EnableWindow(FALSE);
    TapIn(kCombo, 140, 8);
    EXPECT_FALSE(m_combo.GetDroppedState());
}

} // namespace
