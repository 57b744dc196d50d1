// The queue and timers: virtual-time timers, waiting and waking, messages from other threads, WM_QUIT.

#include "WinTestSupport.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace wintest;

namespace {

class QueueTimerTest : public WinTest {
protected:
    HWND Window() { return CreateWindowEx(0, kEdit, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr); }
    int Timers(HWND h) {
        int n = 0;
        for (const Rec& r : Log())
            n += r.hwnd == h && r.message == WM_TIMER;
        return n;
    }
};

TEST_F(QueueTimerTest, TimerFiresInVirtualTimeWhenDueAndNotBefore) {
    HWND h = Window();
    ASSERT_EQ(SetTimer(h, 999, 100, nullptr), 999u);
    EXPECT_EQ(TimeToNextTimer(), 100u);
    Pump();
    PlatformClock::Advance(99);
    Pump();
    EXPECT_EQ(Timers(h), 0);
    PlatformClock::Advance(1);
    Pump();
    EXPECT_EQ(Timers(h), 1);
    EXPECT_EQ(LastOf(h, WM_TIMER)->wParam, 999u);
    Pump();
    EXPECT_EQ(Timers(h), 1) << "once per due time";
    PlatformClock::Advance(350); // overdue several times: fires once, then again one interval later
    Pump();
    EXPECT_EQ(Timers(h), 2);
    PlatformClock::Advance(99);
    Pump();
    EXPECT_EQ(Timers(h), 2);
    PlatformClock::Advance(1);
    Pump();
    EXPECT_EQ(Timers(h), 3);
    EXPECT_TRUE(KillTimer(h, 999));
    PlatformClock::Advance(1000);
    Pump();
    EXPECT_EQ(Timers(h), 3);
    EXPECT_EQ(TimeToNextTimer(), INFINITE);
}

TEST_F(QueueTimerTest, TimerProcIsCalledInsteadOfWindowProc) {
    static int s_calls;
    static UINT_PTR s_id;
    s_calls = 0;
    s_id = 0;
    HWND h = Window();
    SetTimer(h, 7, 50, [](HWND, UINT msg, UINT_PTR id, DWORD) {
        EXPECT_EQ(msg, UINT(WM_TIMER));
        s_id = id;
        ++s_calls;
    });
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 50, [](HWND w, UINT, UINT_PTR, DWORD) {
        EXPECT_EQ(w, nullptr);
        ++s_calls;
    });
    EXPECT_NE(threadTimer, 0u);
    PlatformClock::Advance(50);
    Pump();
    EXPECT_EQ(s_calls, 2);
    EXPECT_EQ(s_id, 7u);
    EXPECT_EQ(Timers(h), 0);
    // A posted WM_TIMER with some address in lParam is not a jump to that address.
    PostMessage(h, WM_TIMER, 1, LPARAM(0x1234));
    Pump();
    EXPECT_EQ(Timers(h), 1);
}

TEST_F(QueueTimerTest, GetMessageWaitsOnPlatformClockUntilTimeIsAdvanced) {
    HWND h = Window();
    SetTimer(h, 1, 250, nullptr);
    std::atomic<bool> done{false};
    std::thread clock([&] {
        // Wait until the user-interface thread sleeps on the timer's deadline, then move time there.
        while (PlatformClock::NextDeadline() == INFINITE && !done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        PlatformClock::Advance(250);
    });
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    done = true;
    clock.join();
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    EXPECT_EQ(m.hwnd, h);
    EXPECT_EQ(GetTickCount(), 1000u + 250u);
}

TEST_F(QueueTimerTest, PostMessageFromAnotherThreadWakesTheLoop) {
    HWND h = Window();
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PostMessage(h, WM_USER + 5, 1, 2);
    });
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0)); // no backend, no timer: waits for the post
    poster.join();
    EXPECT_EQ(m.message, UINT(WM_USER + 5));
    EXPECT_EQ(m.lParam, 2);

    // The same through a backend that blocks until woken.
    struct BlockingBackend : IDisplayBackend {
        std::mutex mutex;
        std::condition_variable cv;
        bool woken = false;
        void WaitForInput(DWORD) override {
            std::unique_lock<std::mutex> lock(mutex);
            cv.wait_for(lock, std::chrono::seconds(10), [&] { return woken; });
            woken = false;
        }
        void Wake() override {
            std::lock_guard<std::mutex> lock(mutex);
            woken = true;
            cv.notify_all();
        }
        void Present(const Framebuffer&) override {}
    } backend;
    SetDisplayBackend(&backend);
    std::thread poster2([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PostMessage(h, WM_USER + 6, 0, 0);
    });
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    poster2.join();
    EXPECT_EQ(m.message, UINT(WM_USER + 6));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    SetDisplayBackend(nullptr);
}

TEST_F(QueueTimerTest, SendMessageFromAnotherThreadRunsOnTheUiThread) {
    static std::thread::id s_handledOn;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER) {
            s_handledOn = std::this_thread::get_id();
            return LRESULT(w + 1);
        }
        return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = L"CrossThread";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND h = CreateWindowEx(0, L"CrossThread", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::atomic<LRESULT> result{0};
    std::thread sender([&] { result = SendMessage(h, WM_USER, 41, 0); });
    while (result == 0) {
        MSG m;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sender.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(s_handledOn, std::this_thread::get_id());
}

TEST_F(QueueTimerTest, ExceptionFromWindowProcedureStopsAtTheLoop) {
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER)
            throw std::runtime_error("boom");
        return TestEditProc(h, m, w, l);
    };
    wc.lpszClassName = L"Throwing";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND h = CreateWindowEx(0, L"Throwing", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    PostMessage(h, WM_USER, 0, 0);
    PostMessage(h, WM_USER + 1, 0, 0);
    EXPECT_NO_THROW(Pump());
    EXPECT_TRUE(LastOf(h, WM_USER + 1)) << "the loop goes on";
    DestroyWindow(h);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(QueueTimerTest, QuitComesAfterPostedMessagesAndBeforePaintAndTimers) {
    HWND h = Window();
    ShowWindow(h, SW_SHOWNA);
    SetTimer(h, 1, 10, nullptr);
    PlatformClock::Advance(10);
    PostMessage(h, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_USER));
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_QUIT));
    EXPECT_EQ(m.wParam, 3u);
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_PAINT));
    DispatchMessage(&m);
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT(WM_TIMER));
    EXPECT_EQ(GetMessage(&m, HWND(uintptr_t(0xDEAD0)), 0, 0), -1) << "a filter window that does not exist";
}

} // namespace
