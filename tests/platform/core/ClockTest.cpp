// The device clock: the offset that SetLocalTime hands to the installed store, the calendar conversions, and virtual
// time (sleepers and timed waits wake when Advance reaches their deadline, not before).
#include "platform/core/Clock.h"
#include "support/SystemTimes.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace systemtimes;

// The host's own local wall time, read without the platform.
LONGLONG HostLocalNowMs() {
    const time_t now = time(nullptr);
    tm lt{};
    localtime_r(&now, &lt);
    return Ms(Time(WORD(lt.tm_year + 1900), WORD(lt.tm_mon + 1), WORD(lt.tm_mday), WORD(lt.tm_hour), WORD(lt.tm_min),
                   WORD(lt.tm_sec)));
}

// Polls in real time until cond holds (or a generous limit passes).
template <class Cond> bool Eventually(Cond cond) {
    for (int i = 0; i < 2000 && !cond(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return cond();
}

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { PlatformClock::EnableVirtual(1000); }
    void TearDown() override { PlatformClock::DisableVirtual(); }
};

} // namespace

TEST(Clock, CalendarConversionsRoundTripAndRefuseNonsense) {
    for (const SYSTEMTIME& st : {Time(1601, 1, 1, 0, 0, 0), Time(2004, 2, 29, 23, 59, 59, 999),
                                 Time(1999, 12, 31, 12, 0, 0), Time(2038, 1, 19, 3, 14, 8)}) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(std::vector<int>(
                      {back.wYear, back.wMonth, back.wDay, back.wHour, back.wMinute, back.wSecond, back.wMilliseconds}),
                  std::vector<int>({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds}));
    }
    SYSTEMTIME leapDay = Time(2004, 2, 29, 0, 0, 0);
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&leapDay, &ft));
    FileTimeToSystemTime(&ft, &leapDay);
    EXPECT_EQ(leapDay.wDayOfWeek, 0); // a Sunday

    for (const SYSTEMTIME& bad : {Time(2005, 2, 29, 0, 0, 0), Time(2005, 13, 1, 0, 0, 0), Time(2005, 1, 1, 24, 0, 0),
                                  Time(1600, 1, 1, 0, 0, 0)}) {
        EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
        EXPECT_FALSE(SetLocalTime(&bad));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
}

// A store as the registry installs one: an offset per device root, and a switch to refuse writes.
struct FakeOffsetStore {
    static inline std::map<std::string, LONGLONG> kept;
    static inline bool refuse = false;
    static bool Read(LONGLONG& offset) {
        auto it = kept.find(DeviceRoot::Get());
        if (it == kept.end())
            return false;
        offset = it->second;
        return true;
    }
    static bool Write(LONGLONG offset) {
        if (refuse)
            return false;
        kept[DeviceRoot::Get()] = offset;
        return true;
    }
};

class StoredClock : public ::testing::Test {
protected:
    void SetUp() override {
        FakeOffsetStore::kept.clear();
        FakeOffsetStore::refuse = false;
        PlatformClock::SetOffsetStore(&m_store);
    }
    void TearDown() override { PlatformClock::SetOffsetStore(nullptr); }
    const PlatformClock::OffsetStore m_store{FakeOffsetStore::Read, FakeOffsetStore::Write};
};

TEST_F(StoredClock, SetLocalTimeMovesTheDeviceClockOnlyAndKeepsTheOffsetPerDeviceRoot) {
    TempDeviceRoot root;
    const SYSTEMTIME wanted = Time(2004, 6, 1, 9, 30, 0);
    const time_t hostBefore = time(nullptr);
    ASSERT_TRUE(SetLocalTime(&wanted));
    EXPECT_LT(std::llabs(LocalNowMs() - Ms(wanted)), 5000);
    EXPECT_LT(std::llabs(LONGLONG(time(nullptr) - hostBefore)), 5); // the host clock is untouched
    ASSERT_EQ(FakeOffsetStore::kept.count(root.Root()), 1u);
    EXPECT_EQ(FakeOffsetStore::kept[root.Root()], PlatformClock::OffsetMs());

    // Another device has its own clock; back on this one, the offset is read again from the store.
    {
        TempDeviceRoot other;
        EXPECT_LT(std::llabs(LocalNowMs() - HostLocalNowMs()), 5000);
    }
    DeviceRoot::Set(root.Root());
    EXPECT_LT(std::llabs(LocalNowMs() - Ms(wanted)), 5000);
}

TEST_F(StoredClock, AnOffsetTheStoreCannotKeepLeavesTheClockAsItWas) {
    TempDeviceRoot root;
    const SYSTEMTIME first = Time(2004, 6, 1, 9, 30, 0);
    ASSERT_TRUE(SetLocalTime(&first));
    FakeOffsetStore::refuse = true;
    const SYSTEMTIME second = Time(2010, 1, 1, 0, 0, 0);
    EXPECT_FALSE(SetLocalTime(&second));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_LT(std::llabs(LocalNowMs() - Ms(first)), 5000);
}

TEST(Clock, WithoutAStoreTheOffsetIsKeptForTheRun) {
    TempDeviceRoot root;
    const SYSTEMTIME wanted = Time(2004, 6, 1, 9, 30, 0);
    ASSERT_TRUE(SetLocalTime(&wanted));
    EXPECT_LT(std::llabs(LocalNowMs() - Ms(wanted)), 5000);
}

TEST_F(VirtualClock, SleeperWakesWhenAdvanceReachesItsDeadlineAndNotBefore) {
    EXPECT_EQ(GetTickCount(), 1000u);
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        Sleep(5000);
        woke = true;
    });
    EXPECT_TRUE(Eventually([] { return PlatformClock::NextDeadline() == 6000u; }));

    PlatformClock::Advance(4999);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(woke);
    EXPECT_EQ(GetTickCount(), 5999u);

    PlatformClock::Advance(1);
    EXPECT_TRUE(Eventually([&] { return woke.load(); }));
    sleeper.join();
    EXPECT_EQ(GetTickCount(), 6000u);
    EXPECT_EQ(PlatformClock::NextDeadline(), INFINITE);
}

TEST_F(VirtualClock, WaitersWakeInDeadlineOrder) {
    std::mutex m;
    std::vector<int> woken;
    std::vector<std::thread> threads;
    // Started latest deadline first, so that each one's registration shows in NextDeadline.
    for (int ms : {300, 200, 100}) {
        threads.emplace_back([&, ms] {
            Sleep(DWORD(ms));
            std::lock_guard g(m);
            woken.push_back(ms);
        });
        EXPECT_TRUE(Eventually([ms] { return PlatformClock::NextDeadline() == DWORD(1000 + ms); }));
    }

    const auto wokenNow = [&] {
        std::lock_guard g(m);
        return woken;
    };
    PlatformClock::Advance(150);
    EXPECT_TRUE(Eventually([&] { return wokenNow().size() == 1; }));
    EXPECT_EQ(PlatformClock::NextDeadline(), 1200u);
    PlatformClock::Advance(100);
    EXPECT_TRUE(Eventually([&] { return wokenNow().size() == 2; }));
    EXPECT_EQ(PlatformClock::NextDeadline(), 1300u);
    PlatformClock::Advance(1000);
    EXPECT_TRUE(Eventually([&] { return wokenNow().size() == 3; }));
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(woken, (std::vector<int>{100, 200, 300}));
}

TEST_F(VirtualClock, TimedWaitEndsByPredicateOrByTimeOut) {
    std::mutex m;
    std::condition_variable cv;
    bool ready = false;
    std::atomic<int> result{-1};
    std::thread waiter([&] {
        std::unique_lock lock(m);
        result = PlatformClock::WaitFor(cv, lock, 60000, [&] { return ready; }) ? 1 : 0;
    });
    EXPECT_TRUE(Eventually([] { return PlatformClock::NextDeadline() == 61000u; }));
    PlatformClock::Advance(59999);
    {
        std::lock_guard g(m);
        ready = true;
    }
    cv.notify_all();
    waiter.join();
    EXPECT_EQ(result, 1); // the condition came before the 60 s were over

    ready = false;
    std::thread timedOut([&] {
        std::unique_lock lock(m);
        result = PlatformClock::WaitFor(cv, lock, 60000, [&] { return ready; }) ? 1 : 0;
    });
    EXPECT_TRUE(Eventually([] { return PlatformClock::NextDeadline() != INFINITE; }));
    PlatformClock::Advance(60000); // a minute of device time, no real minute
    timedOut.join();
    EXPECT_EQ(result, 0);
}
