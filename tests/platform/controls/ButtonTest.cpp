// Buttons: a push button clicks when the stylus is lifted on it, check boxes and radio buttons keep their state,
// and the hidden command buttons of the screens still carry their commands to the dialog.
#include "ControlTest.h"

#include "platform/mfc/CButton.h"

namespace {

constexpr int kPush = 600;
constexpr int kCheck = 601;
constexpr int kRadioA = 602;
constexpr int kRadioB = 603;
constexpr int kHidden = 604;

class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        DialogItemTemplate hidden = Control(WC_BUTTON, kHidden, L"Neu", XYWH(10, 150, 60, 20), BS_PUSHBUTTON);
        hidden.style &= ~DWORD(WS_VISIBLE);
        Open({Control(WC_BUTTON, kPush, L"Zurück", XYWH(10, 10, 80, 30), BS_PUSHBUTTON | WS_TABSTOP),
              Control(WC_BUTTON, kCheck, L"Kluppe aktiv", XYWH(10, 50, 150, 18), BS_AUTOCHECKBOX | WS_TABSTOP),
              Control(WC_BUTTON, kRadioA, L"Kabel", XYWH(10, 80, 100, 18), BS_AUTORADIOBUTTON | WS_GROUP),
              Control(WC_BUTTON, kRadioB, L"FTP", XYWH(10, 100, 100, 18), BS_AUTORADIOBUTTON), hidden});
        Dialog().commands.clear();
    }

    size_t Clicks(int id) const { return Dialog().CommandsOf(id).size(); }
};

TEST_F(ButtonTest, PushButtonClicksWhenLiftedOnIt) {
    TapIn(kPush, 40, 15);
    EXPECT_EQ(Dialog().CommandsOf(kPush), (std::vector<RecordingDialog::Command>{{kPush, BN_CLICKED}}));
    EXPECT_EQ(GetFocus(), Item(kPush));
    // Pressed, it looks pressed; slid off before lifting, it does not click.
    POINT inside{40, 15};
    ClientToScreen(Item(kPush), &inside);
    InjectMouse(WM_LBUTTONDOWN, inside.x, inside.y);
    RunUntilIdle();
    EXPECT_NE(Send(kPush, BM_GETSTATE) & BST_PUSHED, 0);
    EXPECT_EQ(Pixel(inside.x - 30, inside.y), 0x000000u); // the face is black while pressed
    InjectMouse(WM_MOUSEMOVE, inside.x + 100, inside.y);
    InjectMouse(WM_LBUTTONUP, inside.x + 100, inside.y);
    RunUntilIdle();
    EXPECT_EQ(Clicks(kPush), 1u);
    EXPECT_EQ(Send(kPush, BM_GETSTATE) & BST_PUSHED, 0);
    EXPECT_EQ(Pixel(inside.x - 30, inside.y), 0xFFFFFFu);
    // Space clicks the focused button.
    PressKey(VK_SPACE);
    EXPECT_EQ(Clicks(kPush), 2u);
}

TEST_F(ButtonTest, CheckBoxTogglesByTapSpaceAndMessage) {
    CButton check;
    check.Attach(Item(kCheck));
    TapIn(kCheck, 5, 9);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    PressKey(VK_SPACE);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Clicks(kCheck), 2u);
    // Set by message: no click is reported.
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(Dialog().m_hWnd, kCheck), UINT(BST_CHECKED));
    EXPECT_EQ(Clicks(kCheck), 2u);
    // A two-state box knows no grey state.
    check.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.Detach();
}

TEST_F(ButtonTest, AutomaticRadioButtonsClearTheOthersOfTheirGroup) {
    TapIn(kRadioA, 5, 9);
    EXPECT_EQ(Send(kRadioA, BM_GETCHECK), BST_CHECKED);
    TapIn(kRadioB, 5, 9);
    EXPECT_EQ(Send(kRadioB, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(kRadioA, BM_GETCHECK), BST_UNCHECKED);
    // The check box before the group is not touched.
    EXPECT_EQ(Send(kCheck, BM_GETCHECK), BST_UNCHECKED);
}

TEST_F(ButtonTest, DisabledButtonIgnoresTapsAndShowsGreyText) {
    EnableWindow(Item(kPush), FALSE);
    RunUntilIdle();
    TapIn(kPush, 40, 15);
    EXPECT_EQ(Clicks(kPush), 0u);
    // The frame is grey, no longer black.
    const RECT r = ScreenRectOf(kPush);
    EXPECT_EQ(Pixel(r.left, (r.top + r.bottom) / 2), 0x808080u);
}

TEST_F(ButtonTest, GroupBoxAndPlainStaticLetTapsThroughToTheControlsUnderThem) {
    // Made first, the group box and the label lie above the controls made after them.
    Open({Control(WC_BUTTON, 700, L"Schnittstelle", XYWH(5, 5, 200, 100), BS_GROUPBOX),
          Control(WC_STATIC, 701, L"", XYWH(5, 110, 200, 40), SS_LEFT),
          Control(WC_BUTTON, kCheck, L"Kluppe aktiv", XYWH(15, 30, 150, 18), BS_AUTOCHECKBOX | WS_TABSTOP),
          Control(WC_BUTTON, kPush, L"Test", XYWH(15, 115, 80, 30), BS_PUSHBUTTON | WS_TABSTOP)});
    TapIn(kCheck, 5, 9);
    EXPECT_EQ(Send(kCheck, BM_GETCHECK), BST_CHECKED);
    TapIn(kPush, 40, 15);
    EXPECT_EQ(Clicks(kPush), 1u);
}

TEST_F(ButtonTest, PostedCommandOfAHiddenButtonReachesTheDialog) {
    ASSERT_FALSE(IsWindowVisible(Item(kHidden)));
    PostMessage(Dialog().m_hWnd, WM_COMMAND, MAKEWPARAM(kHidden, BN_CLICKED), LPARAM(Item(kHidden)));
    RunUntilIdle();
    EXPECT_EQ(Dialog().CommandsOf(kHidden), (std::vector<RecordingDialog::Command>{{kHidden, BN_CLICKED}}));
    // BM_CLICK clicks it too, hidden as it is.
    Send(kHidden, BM_CLICK);
    EXPECT_EQ(Clicks(kHidden), 2u);
}

} // namespace
