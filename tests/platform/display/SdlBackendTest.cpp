// The SDL2 backend on a real X display (Xvfb, started here when there is no display): it shows a frame and a mouse
// click in the window reaches the dialog at the scaled-down point. Without a window system a window is refused.
#include "platform/display/SdlBackend.h"
#include "platform/display/DisplayMain.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win/DialogTemplate.h"
#include "support/Xvfb.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define VALDREX_LSAN 1
#endif

namespace {
// SDL, the X libraries and D-Bus keep allocations for the life of the process that they never free; what they
// allocate while the backend runs here is not counted as leaked.
struct ForeignAllocations {
#ifdef VALDREX_LSAN
    ForeignAllocations() {
        __lsan_disable();
    }
    ~ForeignAllocations() {
        __lsan_enable();
    }
#endif
};

constexpr UINT kTemplate = 9301;
constexpr COLORREF kBackground = RGB(0, 128, 255);
const DialogTemplate s_template = {kTemplate, L"SDL", WS_POPUP, 0, XYWH(0, 0, 240, 320), nullptr, 0, {}};
DialogTemplateRegistration s_reg(s_template);

class CClickDlg : public CDialog {
public:
    CClickDlg() : CDialog(kTemplate) {}
    CPoint m_down{-1, -1};
    CPoint m_up{-1, -1};

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        CRect r;
        GetClientRect(&r);
        pDC->FillSolidRect(&r, kBackground);
        return TRUE;
    }
    afx_msg void OnLButtonDown(UINT, CPoint p) { m_down = p; }
    afx_msg void OnLButtonUp(UINT, CPoint p) { m_up = p; }
    DECLARE_MESSAGE_MAP()
};
// clang-format off
BEGIN_MESSAGE_MAP(CClickDlg, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()
// clang-format on

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

TEST(SdlBackend, ShowsAFrameAndTheStylusReachesTheDialog) {
    Xvfb xvfb(Xvfb::kMakeCurrent);
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !xvfb.Start(91, 140))
        GTEST_SKIP() << "no X display and Xvfb cannot start";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ForeignAllocations foreign;

    ResetWindowSystem();
    SdlBackend sdl(2);
    std::string error;
    if (!sdl.Open(error))
        GTEST_SKIP() << "SDL cannot open a window: " << error;
    sdl.Install();

    CClickDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    UpdateScreen();
    EXPECT_GE(sdl.PresentCount(), 1u);
    uint32_t rgb = 0;
    ASSERT_TRUE(sdl.ReadWindowPixel(100, 100, rgb));
    EXPECT_EQ(rgb, ColorRefToPixel(kBackground));

    // A click at window pixel (100, 60) is the stylus at (50, 30) on the device.
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.windowID = sdl.WindowId();
    ev.button.x = 100;
    ev.button.y = 60;
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
    ev.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
    for (int i = 0; i < 200 && dlg.m_up.x < 0; ++i) {
        sdl.WaitForInput(10);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            AfxProcessMessage(&msg);
    }
    EXPECT_EQ(dlg.m_down, CPoint(50, 30));
    EXPECT_EQ(dlg.m_up, CPoint(50, 30));

    dlg.DestroyWindow();
    sdl.Uninstall();
    sdl.Close();
    ResetWindowSystem();
    AfxDeleteTempMaps();
}

// Where no window system is, asking for a window ends at once, with one line that names --headless, instead of
// a program that runs where nobody sees it: no display variable at all, or only an SDL video driver without windows.
TEST(SdlBackend, WithoutAWindowSystemTheRunEndsAndNamesHeadless) {
    struct Case {
        const char* name;
        const char* videoDriver; // SDL_VIDEODRIVER, null: not set
        std::string display;     // DISPLAY, "": not set
    };
    std::string silentDisplay; // a display number where no X server listens
    for (int n = 300; n < 400 && silentDisplay.empty(); ++n)
        if (!Exists("/tmp/.X11-unix/X" + std::to_string(n)) && !Exists("/tmp/.X" + std::to_string(n) + "-lock"))
            silentDisplay = ":" + std::to_string(n);
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    ForeignAllocations foreign;
    for (const Case& c : {Case{"no display", nullptr, ""}, Case{"offscreen", "offscreen", ""},
                          Case{"dummy", "dummy", ""}, Case{"nobody at the display", nullptr, silentDisplay}}) {
        SCOPED_TRACE(c.name);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        if (!c.display.empty())
            ::setenv("DISPLAY", c.display.c_str(), 1);
        if (c.videoDriver)
            ::setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
        DisplayOptions o;
        o.programArgs = {"Valdrex"};
        bool programRan = false;
        ::testing::internal::CaptureStderr();
        const int rc = RunDisplay(o, [&](int, char**) {
            programRan = true;
            return 0;
        });
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 2);
        EXPECT_FALSE(programRan);
        EXPECT_NE(said.find("no window system"), std::string::npos) << said;
        EXPECT_NE(said.find("--headless"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    for (const auto& [name, value] : saved) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}
