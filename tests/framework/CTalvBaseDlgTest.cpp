// Screens: switching shows the new screen before the old one is hidden, the way back along the previous links,
// what Show does for a visible screen, Hide with and without notification, the missing-screen answers, the
// shared font, the colours of disabled controls, and the table lookups.
#include "KeyboardFixture.h"

#include "platform/shell/DeviceShell.h"
#include "platform/win/Backend.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace talvtest;

namespace {

class TalvBaseDlgTest : public FrameworkTest {};

TEST_F(TalvBaseDlgTest, SwitchShowsTheNewScreenFirstAndCancelWalksBack) {
    CTestScreen& a = NewScreen("a", kPlainTemplate);
    CTestScreen& b = NewScreen("b", kPlainTemplate);
    CTestScreen& c = NewScreen("c", kPlainTemplate);
    EXPECT_EQ(m_app->SwitchToDialog(&a, 0), 1);
    m_app->SwitchToDialog(&b, 0);
    for (CTestScreen* s : {&a, &b, &c})
        s->log = &m_log;
    m_app->SwitchToDialog(&c, 0);
    const Log expected = {{"c", WM_SHOWWINDOW, L"shown"}, {"b", WM_SHOWWINDOW, L""}};
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(c.GetPrevDlg(), &b);
    EXPECT_TRUE(c.IsActive());
    EXPECT_FALSE(b.IsActive());

    c.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(m_app->GetActiveDlg(), &b);
    EXPECT_TRUE(c.IsHidden());
    EXPECT_FALSE(b.IsHidden());
    EXPECT_EQ(b.GetPrevDlg(), &a) << "returning does not change the screen's own way back";
    EXPECT_EQ(b.m_initCount, 2) << "refreshed on every showing";

    b.SendMessage(WM_COMMAND, IDOK); // OK goes back as Cancel does
    EXPECT_EQ(m_app->GetActiveDlg(), &a);
    EXPECT_EQ(b.m_cancelCount, 1);
}

TEST_F(TalvBaseDlgTest, ShowOnAVisibleScreenChangesNothing) {
    CTestScreen& a = NewScreen("a", kPlainTemplate);
    CTestScreen& b = NewScreen("b", kPlainTemplate);
    a.Show(nullptr);
    ASSERT_EQ(a.m_initCount, 1);
    a.Show(&b);
    EXPECT_EQ(a.m_initCount, 1);
    EXPECT_EQ(a.GetPrevDlg(), nullptr);
}

TEST_F(TalvBaseDlgTest, SwitchToTheActiveScreenKeepsItShown) {
    CTestScreen& a = NewScreen("a", kPlainTemplate);
    m_app->SwitchToDialog(&a, 0);
    m_app->SwitchToDialog(&a, 0);
    EXPECT_FALSE(a.IsHidden());
    EXPECT_EQ(m_app->GetActiveDlg(), &a);
}

TEST_F(TalvBaseDlgTest, CancelWithoutPreviousScreenClosesTheMainWindow) {
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, L"Valdrex", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr));
    m_app->m_pMainWnd = &mainWnd;
    MessageRecorder rec(mainWnd.m_hWnd);
    rec.Only({WM_CLOSE});
    CTestScreen& a = NewScreen("a", kPlainTemplate);
    m_app->SwitchToDialog(&a, 0);
    a.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(rec.Messages(), std::vector<UINT>{WM_CLOSE});
    m_app->m_pMainWnd = nullptr;
}

TEST_F(TalvBaseDlgTest, HideNotifiesOnlyWhenAsked) {
    CTestScreen& a = NewScreen("a", kPlainTemplate);
    a.Show(nullptr);
    MessageRecorder rec(a.m_hWnd);
    rec.Only({WM_DESTROY});
    a.Hide(0);
    EXPECT_TRUE(a.IsHidden());
    EXPECT_TRUE(rec.Messages().empty());
    a.Hide(1);
    EXPECT_EQ(rec.Messages(), std::vector<UINT>{WM_DESTROY});
    EXPECT_EQ(a.IsCreated(), 1) << "the window is not destroyed";
}

TEST_F(TalvBaseDlgTest, MissingScreensAreNeitherCreatedNorHidden) {
    const CTestScreen* none = nullptr;
    EXPECT_EQ(CTalvBaseDlg::IsCreated(none), 0);
    EXPECT_EQ(CTalvBaseDlg::IsHidden(none), 0);
    CTestScreen& a = NewScreen("a", kPlainTemplate);
    EXPECT_EQ(CTalvBaseDlg::IsCreated(&a), 0);
    EXPECT_EQ(CTalvBaseDlg::IsHidden(&a), 1);
    EXPECT_EQ(a.Create(), 1);
    EXPECT_EQ(a.Create(), 1) << "an existing window is kept";
    EXPECT_EQ(a.IsCreated(), 1);
}

TEST_F(TalvBaseDlgTest, ScreensFillTheDisplay) {
    CTestScreen& a = NewScreen("a", kPlainTemplate);
    m_app->SwitchToDialog(&a, 0);
    CRect r;
    a.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 240, 320));
    EXPECT_EQ(DeviceShell::FullScreenState(a.m_hWnd), DWORD(42));
    EXPECT_EQ(DeviceShell::InitDialogFlags(a.m_hWnd), DWORD(SHIDIF_FULLSCREENNOMENUBAR));
}

TEST_F(TalvBaseDlgTest, TwoFontsLeaveBothControlsWithWorkingFonts) {
    CTestScreen& s = NewScreen("s");
    ASSERT_EQ(s.Create(), 1);
    LOGFONT lf = CTestScreen::DefaultFont();
    s.SetFont(kField, lf);
    lf.lfHeight = 200;
    lf.lfWeight = FW_BOLD;
    s.SetFont(kField2, lf);
    s.SetFont(4711, lf); // no such control: nothing happens
    const HFONT first = HFONT(s.GetDlgItem(kField)->SendMessage(WM_GETFONT));
    const HFONT second = HFONT(s.GetDlgItem(kField2)->SendMessage(WM_GETFONT));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    LOGFONT got1, got2;
    ASSERT_NE(::GetObject(first, sizeof got1, &got1), 0) << "the first font is still a valid font";
    ASSERT_NE(::GetObject(second, sizeof got2, &got2), 0);
    EXPECT_EQ(got1.lfHeight, -PointsToPixels(110));
    EXPECT_EQ(got1.lfWeight, FW_NORMAL);
    EXPECT_EQ(std::wstring(got1.lfFaceName), L"Tahoma");
    EXPECT_EQ(got2.lfHeight, -PointsToPixels(200));
    EXPECT_EQ(got2.lfWeight, FW_BOLD);
}

TEST_F(TalvBaseDlgTest, DisabledControlsPaintBlackOnWhite) {
    CTestScreen& s = NewScreen("s");
    ASSERT_EQ(s.Create(), 1);
    Framebuffer fb(10, 10);
    const HDC hdc = CreateFramebufferDC(&fb, POINT{0, 0}, RECT{0, 0, 10, 10});
    const HWND hField = s.GetDlgItem(kField2)->m_hWnd;
    for (BOOL enabled : {TRUE, FALSE}) {
        ::EnableWindow(hField, enabled);
        ::SetTextColor(hdc, 0x0000FF);
        ::SetBkMode(hdc, OPAQUE);
        const HBRUSH hbr = HBRUSH(s.SendMessage(WM_CTLCOLOREDIT, WPARAM(hdc), LPARAM(hField)));
        if (enabled) {
            EXPECT_NE(hbr, CTalvBaseDlg::WhiteBrush()) << "an enabled control keeps the system colours";
            EXPECT_EQ(::GetBkMode(hdc), OPAQUE);
        } else {
            EXPECT_EQ(hbr, CTalvBaseDlg::WhiteBrush());
            EXPECT_EQ(::GetTextColor(hdc), COLORREF(0));
            EXPECT_EQ(::GetBkMode(hdc), TRANSPARENT);
        }
    }
    ::DeleteDC(hdc);

    // On the screen a disabled edit of the screen draws its text black, not in the system's grey.
    s.Show(nullptr);
    const HWND hEdit = ::CreateWindowEx(0, L"EDIT", L"888", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 200, 100, 24,
                                        s.m_hWnd, HMENU(intptr_t(1099)), nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    RunUntilIdle();
    Framebuffer screen;
    ComposeScreen(screen);
    uint32_t darkest = 0xFF;
    for (LONG y = 202; y < 222; ++y)
        for (LONG x = 12; x < 108; ++x) {
            const uint32_t p = screen.GetPixel(x, y);
            darkest = std::min({darkest, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
        }
    EXPECT_LT(darkest, 0x40u);
    ::DestroyWindow(hEdit);
}

TEST(TalvBaseDlgLookup, FirstExactMatchFromTheStart) {
    const LPCTSTR texts[] = {L"Fi", L"", L"Ki", L"Fi", L"fi"};
    struct TextCase {
        LPCTSTR text;
        int count;
        int offset;
    };
    const TextCase textCases[] = {
        {L"Fi", 5, 0},  {L"Ki", 5, 2},  {L"fi", 5, 4},  {L"", 5, 1},
        {L"FI", 5, -1}, {L"fi", 4, -1}, {L"Fi", 0, -1}, {L"Fi", -3, -1},
    };
    for (const TextCase& c : textCases) {
        EXPECT_EQ(CTalvBaseDlg::TextOffset(c.text, texts, c.count), c.offset) << CString(c.text).ToUtf8();
        EXPECT_EQ(CTalvBaseDlg::TextInArray(c.text, texts, c.count), c.offset >= 0 ? 1 : 0);
    }
    const LONG numbers[] = {7, -1, 300, 7};
    struct NumberCase {
        LONG value;
        int count;
        int offset;
    };
    for (const NumberCase& c : {NumberCase{7, 4, 0}, NumberCase{-1, 4, 1}, NumberCase{300, 2, -1}, NumberCase{8, 4, -1},
                                NumberCase{7, 0, -1}}) {
        EXPECT_EQ(CTalvBaseDlg::NumberOffset(c.value, numbers, c.count), c.offset) << c.value;
        EXPECT_EQ(CTalvBaseDlg::NumberInArray(c.value, numbers, c.count), c.offset >= 0 ? 1 : 0);
    }
}
} // namespace
