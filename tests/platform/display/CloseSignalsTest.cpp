// SIGTERM during a run on the headless backend in real time: the demo program's main window is closed, so its
// loop ends and RunDisplay returns the program's own result, also while a modal box is up. Afterwards the signal
// has its previous handler again. After the first signal the next one has its default action.
#include "DemoDialog.h"

#include "platform/display/CloseSignals.h"
#include "platform/display/DisplayMain.h"
#include "platform/win/Backend.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

bool HandlerInstalled(int sig) {
    struct sigaction current {};
    ::sigaction(sig, nullptr, &current);
    return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

// Sends SIGTERM once the program's handlers are there (and after the steps before it); a second SIGTERM after
// 30 s ends a test whose program did not close.
class Terminator {
public:
    explicit Terminator(bool askFirst)
        : m_thread([this, askFirst] {
              while (!HandlerInstalled(SIGTERM) && !m_done)
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              std::this_thread::sleep_for(std::chrono::milliseconds(200));
              if (askFirst) { // the demo's question box comes up
                  InjectMouse(WM_LBUTTONDOWN, demo::kAskCentre.x, demo::kAskCentre.y);
                  InjectMouse(WM_LBUTTONUP, demo::kAskCentre.x, demo::kAskCentre.y);
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
              }
              ::kill(::getpid(), SIGTERM);
              for (int i = 0; i < 3000 && !m_done; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (!m_done)
                  ::kill(::getpid(), SIGTERM);
          }) {}
    ~Terminator() {
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace

TEST(CloseSignals, SigtermClosesTheMainWindowAndTheRunEndsThroughTheProgram) {
    const TempDeviceRoot device(TempDeviceRoot::kLeaveCurrent); // the run makes it its device root
    for (bool askFirst : {false, true}) {
        SCOPED_TRACE(askFirst ? "with the question box up" : "on the screen");
        ResetWindowSystem();
        DisplayOptions o;
        o.headless = true;
        o.deviceRoot = device.Root();
        o.programArgs = {"demo"};
        int rc = -1;
        {
            Terminator terminator(askFirst);
            rc = RunDisplay(o, demo::RunDemoProgram);
        }
        EXPECT_EQ(rc, 0);
        EXPECT_FALSE(HandlerInstalled(SIGTERM)) << "the default action is back after the run";
    }
    ResetWindowSystem();
}

// The first signal asks for the close and gives all three signals their default action back, so a second one ends
// a program whose shutdown hangs; Uninstall puts back the handlers that were there before.
TEST(CloseSignals, AfterTheFirstSignalTheNextOneEndsTheProgram) {
    struct sigaction before {
    }, previous[3];
    before.sa_handler = [](int) {};
    sigemptyset(&before.sa_mask);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i)
        ::sigaction(signals[i], &before, &previous[i]);

    ASSERT_TRUE(CloseSignals::Install());
    for (int sig : signals)
        EXPECT_TRUE(HandlerInstalled(sig));
    ::raise(SIGHUP);
    for (int sig : signals)
        EXPECT_FALSE(HandlerInstalled(sig)) << sig;
    EXPECT_FALSE(CloseSignals::DeliverPending()) << "without a main window the close waits for one";
    CloseSignals::Uninstall();
    for (int i = 0; i < 3; ++i) {
        struct sigaction now {};
        ::sigaction(signals[i], nullptr, &now);
        EXPECT_EQ(now.sa_handler, before.sa_handler) << signals[i];
        ::sigaction(signals[i], &previous[i], nullptr);
    }
}
