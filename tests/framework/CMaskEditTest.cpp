// The masked edit: overwrite typing up to the end of the mask, caret jumps between the free positions, and
// Backspace and Delete putting the placeholder back.
#include "framework/CMaskEdit.h"
#include "platform/mfc/CDialog.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kMaskTemplate = 9304;
constexpr int kDate = 1001;

const DialogTemplate s_maskTemplate{
    kMaskTemplate,
    L"Maske",
    WS_POPUP | WS_VISIBLE,
    0,
    XYWH(0, 0, 240, 320),
    L"Tahoma",
    10,
    {
        {WC_EDIT, UINT(kDate), L"", XYWH(10, 10, 120, 24), WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    }};

class CMaskScreen : public CDialog {
public:
    CMaskScreen() : CDialog(kMaskTemplate) {}
    CMaskEdit m_date;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kDate, m_date); }
};

class MaskEditTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterDialogTemplate(&s_maskTemplate);
        m_screen = std::make_unique<CMaskScreen>();
        ASSERT_TRUE(m_screen->Create(kMaskTemplate));
        CMaskEdit& date = m_screen->m_date;
        date.SetMask(L"99.99.9999");
        date.SetBlanks(L"_");
        date.SetLiteral(L"__.__.____");
        date.SetWindowText(L"__.__.____");
        ::SetFocus(m_screen->m_hWnd); // the dialog gave the field the focus before its text was set
        date.SetFocus();
        RunUntilIdle();
    }
    void TearDown() override {
        m_screen.reset();
        ScreenTest::TearDown();
    }
    CString Text() const {
        CString s;
        m_screen->m_date.GetWindowText(s);
        return s;
    }
    std::pair<int, int> Selection() const {
        int s = 0, e = 0;
        m_screen->m_date.GetSel(s, e);
        return {s, e};
    }
    std::unique_ptr<CMaskScreen> m_screen;
};

TEST_F(MaskEditTest, TypingOverwritesAndTheArrowsJumpToFreePositions) {
    EXPECT_EQ(Selection(), std::make_pair(0, 1)) << "the focus selects the first character";
    Type(L"31");
    EXPECT_EQ(Text(), L"31.__.____");
    PressKey(VK_RIGHT); // over the point to the next free position
    EXPECT_EQ(Selection(), std::make_pair(3, 4));
    Type(L"1");
    EXPECT_EQ(Text(), L"31.1_.____");
    PressKey(VK_BACK); // back to the digit just typed, which becomes a placeholder again
    EXPECT_EQ(Text(), L"31.__.____");
    EXPECT_EQ(Selection(), std::make_pair(3, 4));
    PressKey(VK_LEFT);
    EXPECT_EQ(Selection(), std::make_pair(1, 2)) << "the point is skipped";
    PressKey(VK_HOME);
    EXPECT_EQ(Selection(), std::make_pair(0, 1));
    PressKey(VK_UP);
    EXPECT_EQ(Selection(), std::make_pair(0, 1)) << "Up is ignored";
}

// The stylus slides a little between touch-down and release, as it does in the field: the tap still selects the
// whole text, so the pattern is typed afresh from its start.
TEST_F(MaskEditTest, ATapThatSlidesStillSelectsTheWholeText) {
    m_screen->m_date.SetWindowText(L"31.12.2004");
    RECT r;
    m_screen->m_date.GetWindowRect(&r);
    const int y = (r.top + r.bottom) / 2;
    InjectMouse(WM_LBUTTONDOWN, r.left + 40, y);
    RunUntilIdle();
    InjectMouse(WM_MOUSEMOVE, r.left + 20, y);
    RunUntilIdle();
    InjectMouse(WM_LBUTTONUP, r.left + 20, y);
    RunUntilIdle();
    EXPECT_EQ(Selection(), std::make_pair(0, 10));
    Type(L"0");
    EXPECT_EQ(Text(), L"01.12.2004");
}

TEST_F(MaskEditTest, NothingIsTypedPastTheMaskAndDeleteClearsOnlyFreePositions) {
    m_screen->m_date.SetWindowText(L"31.12.2004");
    m_screen->m_date.SetSel(10, 10);
    Type(L"5");
    EXPECT_EQ(Text(), L"31.12.2004");
    EXPECT_EQ(m_screen->m_date.CheckChar(L'5'), 0);
    EXPECT_EQ(m_screen->m_date.CheckChar(L'\b'), 1) << "control characters are always let through";
    m_screen->m_date.SetSel(1, 7);
    PressKey(VK_DELETE);
    EXPECT_EQ(Text(), L"3_.__._004");
    EXPECT_EQ(Selection(), std::make_pair(1, 7)) << "the selection stays";
}

} // namespace
