// Events and mutexes: named events shared by name, the observer that sees a named event set, reset modes,
// pulses, time-outs in virtual time, and waiting on several objects.
#include "platform/core/Clock.h"
#include "platform/core/Synch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

template <class Cond> bool Eventually(Cond cond) {
    for (int i = 0; i < 2000 && !cond(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return cond();
}

} // namespace

TEST(Synch, NamedEventSetAndClosedIsObserved) {
    // What the power-off switch does: create the named event, set it, close it.
    EventObserver::Reset();
    int calls = 0;
    const int id = EventObserver::Subscribe(L"PowerManager/ReloadActivityTimeouts", [&] { ++calls; });
    for (int i = 0; i < 2; ++i) {
        HANDLE h = CreateEvent(nullptr, FALSE, FALSE, L"PowerManager/ReloadActivityTimeouts");
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(SetEvent(h));
        EXPECT_TRUE(CloseHandle(h));
    }
    EXPECT_EQ(EventObserver::SetCount(L"PowerManager/ReloadActivityTimeouts"), 2u);
    EXPECT_EQ(EventObserver::SetCount(L"BackLightChangeEvent"), 0u);
    EXPECT_EQ(calls, 2);
    EventObserver::Unsubscribe(id);

    // Resetting is no setting; names are case-sensitive.
    HANDLE h = CreateEvent(nullptr, TRUE, FALSE, L"powermanager/reloadactivitytimeouts");
    ResetEvent(h);
    SetEvent(h);
    CloseHandle(h);
    EXPECT_EQ(EventObserver::SetCount(L"PowerManager/ReloadActivityTimeouts"), 2u);
    EXPECT_EQ(calls, 2);
}

TEST(Synch, EventsOfTheSameNameAreOneObject) {
    HANDLE a = CreateEvent(nullptr, TRUE, FALSE, L"Valdrex/Test/Shared");
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    HANDLE b = CreateEvent(nullptr, TRUE, FALSE, L"Valdrex/Test/Shared");
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    ASSERT_NE(a, b);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);
    SetEvent(a);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
    CloseHandle(a);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0); // alive while one handle is open
    CloseHandle(b);

    // Once the last handle is gone, the name starts afresh.
    HANDLE c = CreateEvent(nullptr, TRUE, FALSE, L"Valdrex/Test/Shared");
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(WaitForSingleObject(c, 0), WAIT_TIMEOUT);
    // A name taken by an event is no mutex.
    EXPECT_EQ(CreateMutex(nullptr, FALSE, L"Valdrex/Test/Shared"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    CloseHandle(c);
}

TEST(Synch, ResetModes) {
    HANDLE autoReset = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HANDLE manual = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT); // the wait took the signal
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    // A pulse with nobody waiting leaves nothing behind.
    PulseEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    // Several objects: the first signalled one is reported; all of them with bWaitAll.
    HANDLE both[2] = {autoReset, manual};
    SetEvent(manual);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    SetEvent(autoReset);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);
    CloseHandle(autoReset);
    CloseHandle(manual);

    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(Synch, WaitTimesOutInVirtualTimeAndWakesOnSet) {
    PlatformClock::EnableVirtual(0);
    HANDLE e = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<DWORD> result{0xDEAD};
    std::thread waiter([&] { result = WaitForSingleObject(e, 2000); });
    EXPECT_TRUE(Eventually([] { return PlatformClock::NextDeadline() == 2000u; }));
    PlatformClock::Advance(1999);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(result, 0xDEADu);
    SetEvent(e);
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);

    std::thread timesOut([&] { result = WaitForSingleObject(e, 2000); });
    EXPECT_TRUE(Eventually([] { return PlatformClock::NextDeadline() == 3999u; }));
    PlatformClock::Advance(2000);
    timesOut.join();
    EXPECT_EQ(result, WAIT_TIMEOUT);

    // A pulse releases the thread waiting at that moment.
    std::thread pulsed([&] { result = WaitForSingleObject(e, 5000); });
    EXPECT_TRUE(Eventually([] { return PlatformClock::NextDeadline() == 8999u; }));
    PulseEvent(e);
    pulsed.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    CloseHandle(e);
    PlatformClock::DisableVirtual();
}

TEST(Synch, MutexIsOwnedRecursivelyByOneThread) {
    HANDLE m = CreateMutex(nullptr, TRUE, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); // the owner enters again
    std::atomic<DWORD> other{0};
    std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
    EXPECT_EQ(other, WAIT_TIMEOUT);
    std::thread([&] { other = ReleaseMutex(m) ? 1 : GetLastError(); }).join();
    EXPECT_EQ(other, DWORD(ERROR_NOT_OWNER));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));
    std::thread([&] {
        other = WaitForSingleObject(m, 0);
        ReleaseMutex(m);
    }).join();
    EXPECT_EQ(other, WAIT_OBJECT_0);
    CloseHandle(m);
}
