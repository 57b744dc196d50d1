// The device shell on its own, with the window system under it and nothing above: the full-screen requests of a
// dialog size it to the display, or to the part between the task bar and the menu bar, and are recorded.
#include "platform/shell/DeviceShell.h"
#include "platform/win/Backend.h"

#include <gtest/gtest.h>

namespace {

class InitDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWindowSystem();
        DeviceShell::ClearRecords();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = L"ShellTestDialog";
        ASSERT_NE(RegisterClass(&wc), 0);
        m_dlg =
            CreateWindowEx(0, L"ShellTestDialog", L"", WS_POPUP, 5, 90, 230, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_dlg, nullptr);
    }
    void TearDown() override {
        DeviceShell::ClearRecords();
        ResetWindowSystem(true);
    }
    RECT Rect() const {
        RECT r{};
        GetWindowRect(m_dlg, &r);
        return r;
    }
    HWND m_dlg = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST_F(InitDialogTest, FlagsSizeTheDialogAndAreRecorded) {
    constexpr int kBars = DeviceShell::kTaskBarHeight;
    const struct {
        DWORD mask;
        DWORD flags;
        RECT expected;
        DWORD recorded;
    } kCases[] = {
        {SHIDIM_FLAGS, SHIDIF_FULLSCREENNOMENUBAR, {0, 0, 240, 320}, SHIDIF_FULLSCREENNOMENUBAR},
        {SHIDIM_FLAGS,
         SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN,
         {0, 0, 240, 320},
         SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN},
        {SHIDIM_FLAGS, SHIDIF_SIZEDLG, {0, kBars, 240, 320 - DeviceShell::kMenuBarHeight}, SHIDIF_SIZEDLG},
        {SHIDIM_FLAGS, SHIDIF_DONEBUTTON, {5, 90, 235, 190}, SHIDIF_DONEBUTTON},
        {0, SHIDIF_FULLSCREENNOMENUBAR, {5, 90, 235, 190}, 0}, // without the mask the flags are not looked at
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", flags " << c.flags);
        SetWindowPos(m_dlg, nullptr, 5, 90, 230, 100, SWP_NOZORDER | SWP_NOACTIVATE);
        DeviceShell::ClearRecords();
        SHINITDLGINFO info;
        info.dwMask = c.mask;
        info.hDlg = m_dlg;
        info.dwFlags = c.flags;
        EXPECT_TRUE(SHInitDialog(&info));
        const RECT r = Rect();
        EXPECT_TRUE(SameRect(r, c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_EQ(DeviceShell::InitDialogFlags(m_dlg), c.recorded);
    }
}

TEST_F(InitDialogTest, RequestsWithoutAWindowFail) {
    SHINITDLGINFO info;
    info.dwMask = SHIDIM_FLAGS;
    EXPECT_FALSE(SHInitDialog(&info));
    EXPECT_FALSE(SHInitDialog(nullptr));
    EXPECT_FALSE(SHFullScreen(nullptr, SHFS_HIDETASKBAR));
    EXPECT_TRUE(SHFullScreen(m_dlg, SHFS_HIDETASKBAR));
    EXPECT_EQ(DeviceShell::FullScreenState(m_dlg), DWORD(SHFS_HIDETASKBAR));
}
