// Closing the main window from outside: WM_CLOSE goes to a live main window only, and nothing at all is posted
// without one (each caller decides what that means: the window's close and the end of a script end the loop, a
// signal waits). A signal's close goes through the same function once the main window is there.
#include "platform/display/CloseSignals.h"
#include "platform/display/MainWindowClose.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win/Backend.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Posted {
    HWND hWnd;
    UINT message;
};

// Takes every message out of the thread's queue.
std::vector<Posted> DrainQueue() {
    std::vector<Posted> out;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        out.push_back({msg.hwnd, msg.message});
    return out;
}

enum class MainWindow { NoApplication, NotSet, Destroyed, Live };

// The application object with its main window in the state asked for.
struct Program {
    explicit Program(MainWindow state) {
        if (state == MainWindow::NoApplication)
            return;
        app = std::make_unique<CWinApp>(L"CloseTest");
        if (state == MainWindow::NotSet)
            return;
        EXPECT_TRUE(main.CreateEx(0, nullptr, L"CloseTest", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr));
        app->m_pMainWnd = &main;
        if (state == MainWindow::Destroyed) {
            const HWND h = main.m_hWnd;
            main.DestroyWindow();
            main.m_hWnd = h; // the object still names the window that is gone
        }
    }
    ~Program() {
        if (main.m_hWnd && IsWindow(main.m_hWnd))
            main.DestroyWindow();
        main.m_hWnd = nullptr;
    }
    std::unique_ptr<CWinApp> app;
    CWnd main;
};

class MainWindowCloseTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWindowSystem(); }
    void TearDown() override {
        DrainQueue();
        ResetWindowSystem();
    }
};

} // namespace

TEST_F(MainWindowCloseTest, PostsCloseOnlyToALiveMainWindow) {
    const struct {
        MainWindow state;
        const char* what;
        bool posted;
    } kCases[] = {
        {MainWindow::NoApplication, "no application object", false},
        {MainWindow::NotSet, "start-up has not made the main window", false},
        {MainWindow::Destroyed, "the main window is gone", false},
        {MainWindow::Live, "the main window is there", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Program program(c.state);
        DrainQueue(); // what creating and destroying the window left
        EXPECT_EQ(MainWindowClose::Post(), c.posted);
        const std::vector<Posted> queued = DrainQueue();
        if (!c.posted) {
            EXPECT_TRUE(queued.empty()) << "no WM_CLOSE and no WM_QUIT without a main window";
            continue;
        }
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].hWnd, program.main.m_hWnd);
        EXPECT_EQ(queued[0].message, UINT(WM_CLOSE));
    }
}

// A close asked for before the main window exists waits for it, then reaches it once, as the window's close does.
TEST_F(MainWindowCloseTest, ASignalsCloseWaitsForTheMainWindowAndArrivesOnce) {
    CloseSignals::RequestClose();
    {
        Program starting(MainWindow::NotSet);
        EXPECT_FALSE(CloseSignals::DeliverPending());
        EXPECT_TRUE(DrainQueue().empty());
    }
    Program running(MainWindow::Live);
    DrainQueue();
    EXPECT_TRUE(CloseSignals::DeliverPending());
    EXPECT_FALSE(CloseSignals::DeliverPending()) << "the request was handed on";
    const std::vector<Posted> queued = DrainQueue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].hWnd, running.main.m_hWnd);
    EXPECT_EQ(queued[0].message, UINT(WM_CLOSE));
}
