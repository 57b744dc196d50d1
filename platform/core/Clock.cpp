// The device clock, tick count, Sleep and the platform's timed waits, in real or virtual time.
// Device local time is host local time plus an offset in milliseconds; SetLocalTime changes only that offset. The
// offset of each device root is kept by the installed OffsetStore (the registry's) and cached here.
// In virtual time the clock stands still until Advance moves it; waiters register their deadline so that Advance
// can wake them in deadline order and a harness can jump to the next deadline.
// Left out on purpose: time zones of the device (the host's zone is used), SetSystemTime, the real-time clock
// alarm (wake-up registration lives in platform/device).
#include "platform/core/Clock.h"

#include "platform/core/DeviceRoot.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;
using SystemClock = std::chrono::system_clock;

constexpr LONGLONG kMsPerDay = 86400000LL;
constexpr LONGLONG kFileTimeTo1970 = 116444736000000000LL; // 100 ns intervals from 1601 to 1970

// ---- calendar arithmetic on "naive" times: milliseconds since 1970-01-01 00:00 of a wall clock ----

LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d) {
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + LONGLONG(doe) - 719468;
}

void CivilFromDays(LONGLONG z, LONGLONG& y, unsigned& m, unsigned& d) {
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = LONGLONG(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(unsigned y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(unsigned y, unsigned m) {
    static const unsigned days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool IsValid(const SYSTEMTIME& st) {
    return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
           st.wMilliseconds < 1000;
}

LONGLONG NaiveFromSystemTime(const SYSTEMTIME& st) {
    return DaysFromCivil(st.wYear, st.wMonth, st.wDay) * kMsPerDay + st.wHour * 3600000LL + st.wMinute * 60000LL +
           st.wSecond * 1000LL + st.wMilliseconds;
}

SYSTEMTIME SystemTimeFromNaive(LONGLONG ms) {
    LONGLONG days = ms / kMsPerDay;
    LONGLONG rest = ms % kMsPerDay;
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    LONGLONG y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    SYSTEMTIME st;
    st.wYear = WORD(y);
    st.wMonth = WORD(m);
    st.wDay = WORD(d);
    st.wDayOfWeek = WORD(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    st.wHour = WORD(rest / 3600000);
    st.wMinute = WORD(rest / 60000 % 60);
    st.wSecond = WORD(rest / 1000 % 60);
    st.wMilliseconds = WORD(rest % 1000);
    return st;
}

// Host local wall time of a host instant, in naive milliseconds.
LONGLONG HostLocalNaive(LONGLONG utcMs) {
    time_t secs = time_t(utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000);
    const LONGLONG ms = utcMs - LONGLONG(secs) * 1000;
    tm lt{};
    localtime_r(&secs, &lt);
    return DaysFromCivil(lt.tm_year + 1900LL, unsigned(lt.tm_mon + 1), unsigned(lt.tm_mday)) * kMsPerDay +
           lt.tm_hour * 3600000LL + lt.tm_min * 60000LL + lt.tm_sec * 1000LL + ms;
}

// The host instant of a host local wall time (naive milliseconds); ambiguous times take the host's choice.
LONGLONG HostUtcFromLocalNaive(LONGLONG naive) {
    const SYSTEMTIME st = SystemTimeFromNaive(naive);
    tm lt{};
    lt.tm_year = st.wYear - 1900;
    lt.tm_mon = st.wMonth - 1;
    lt.tm_mday = st.wDay;
    lt.tm_hour = st.wHour;
    lt.tm_min = st.wMinute;
    lt.tm_sec = st.wSecond;
    lt.tm_isdst = -1;
    return LONGLONG(mktime(&lt)) * 1000 + st.wMilliseconds;
}

// ---- clock state ----

struct Waiter {
    uint64_t id = 0;
    uint64_t deadline = 0; // virtual tick
    std::condition_variable* cv = nullptr;
    std::mutex* mutex = nullptr;
    bool notified = false; // Advance or DisableVirtual has woken it
    int pins = 0;          // wake-ups in flight that still use cv and mutex
};

struct ClockState {
    std::mutex mutex;
    std::condition_variable changed; // a waiter left or was unpinned
    const SteadyClock::time_point start = SteadyClock::now();
    bool virt = false;
    uint64_t generation = 0; // raised by every switch between real and virtual time
    uint64_t vtick = 0;
    uint64_t vstart = 0;
    LONGLONG vhostAnchorMs = 0; // host UTC milliseconds when virtual time began
    std::vector<Waiter*> waiters;
    uint64_t nextId = 1;

    // The offset is read from the store for the current device root once and cached.
    std::string offsetRoot;
    LONGLONG offsetMs = 0;
};

ClockState& State() {
    static ClockState* s = new ClockState; // never destroyed: threads may still wait at exit
    return *s;
}

LONGLONG RealHostUtcMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SystemClock::now().time_since_epoch()).count();
}

// Host UTC milliseconds as the platform sees them (virtual time moves from the anchor). Needs st.mutex.
LONGLONG HostUtcMsLocked(const ClockState& st) {
    if (st.virt)
        return st.vhostAnchorMs + LONGLONG(st.vtick - st.vstart);
    return RealHostUtcMs();
}

uint64_t TickLocked(const ClockState& st) {
    if (st.virt)
        return st.vtick;
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - st.start).count());
}

// The installed store; constant-initialised, so that a store installed while libraries load is never lost.
std::atomic<const PlatformClock::OffsetStore*> g_offsetStore{nullptr};

LONGLONG ReadStoredOffset() {
    const PlatformClock::OffsetStore* store = g_offsetStore.load();
    LONGLONG offset = 0;
    if (!store || !store->read(offset))
        return 0;
    return offset;
}

bool WriteStoredOffset(LONGLONG offset) {
    const PlatformClock::OffsetStore* store = g_offsetStore.load();
    return !store || store->write(offset);
}

// The offset of the current device root. The store is read without the clock lock held.
LONGLONG CurrentOffset() {
    ClockState& st = State();
    const std::string root = DeviceRoot::Get();
    {
        std::lock_guard g(st.mutex);
        if (st.offsetRoot == root)
            return st.offsetMs;
    }
    // The store must not ask the clock for the time while it is being read for the clock.
    thread_local bool t_reading = false;
    if (t_reading)
        return 0;
    t_reading = true;
    const LONGLONG offset = ReadStoredOffset();
    t_reading = false;
    std::lock_guard g(st.mutex);
    st.offsetRoot = root;
    st.offsetMs = offset;
    return offset;
}

LONGLONG HostUtcMs() {
    ClockState& st = State();
    std::lock_guard g(st.mutex);
    return HostUtcMsLocked(st);
}

// Wakes one registered waiter outside the clock lock; the pin keeps its cv and mutex alive meanwhile.
// Called with g locked; returns with g locked.
void WakeWaiter(ClockState& st, std::unique_lock<std::mutex>& g, Waiter* w) {
    w->notified = true;
    ++w->pins;
    g.unlock();
    {
        std::lock_guard ul(*w->mutex);
        w->cv->notify_all();
    }
    g.lock();
    --w->pins;
    st.changed.notify_all();
}

bool IsRegistered(const ClockState& st, uint64_t id) {
    return std::any_of(st.waiters.begin(), st.waiters.end(), [id](const Waiter* w) { return w->id == id; });
}

} // namespace

// ---- the Win32 time functions ----

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
    if (!lpSystemTime)
        return;
    const LONGLONG offset = CurrentOffset();
    *lpSystemTime = SystemTimeFromNaive(HostLocalNaive(HostUtcMs()) + offset);
}

BOOL SetLocalTime(const SYSTEMTIME* lpSystemTime) {
    if (!lpSystemTime || !IsValid(*lpSystemTime)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const LONGLONG offset = NaiveFromSystemTime(*lpSystemTime) - HostLocalNaive(HostUtcMs());
    if (!WriteStoredOffset(offset)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    ClockState& st = State();
    std::lock_guard g(st.mutex);
    st.offsetRoot = DeviceRoot::Get();
    st.offsetMs = offset;
    return TRUE;
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
    if (!lpSystemTime)
        return;
    const LONGLONG offset = CurrentOffset();
    *lpSystemTime = SystemTimeFromNaive(HostUtcMs() + offset);
}

DWORD GetTickCount() {
    ClockState& st = State();
    std::lock_guard g(st.mutex);
    return DWORD(TickLocked(st));
}

void Sleep(DWORD dwMilliseconds) {
    if (dwMilliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    // The thread that drives virtual time would wait for itself: for it the time slept passes at once.
    if (PlatformClock::IsDrivingThread() && PlatformClock::IsVirtual()) {
        PlatformClock::Advance(dwMilliseconds);
        return;
    }
    std::mutex m;
    std::condition_variable cv;
    std::unique_lock lock(m);
    PlatformClock::WaitFor(cv, lock, dwMilliseconds, [] { return false; });
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
    if (!lpSystemTime || !lpFileTime || !IsValid(*lpSystemTime)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const uint64_t ft = uint64_t(NaiveFromSystemTime(*lpSystemTime) * 10000 + kFileTimeTo1970);
    lpFileTime->dwLowDateTime = DWORD(ft & 0xFFFFFFFFu);
    lpFileTime->dwHighDateTime = DWORD(ft >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
    if (!lpFileTime || !lpSystemTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const uint64_t ft = (uint64_t(lpFileTime->dwHighDateTime) << 32) | lpFileTime->dwLowDateTime;
    if (ft >= 0x8000000000000000ull) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpSystemTime = SystemTimeFromNaive((LONGLONG(ft) - kFileTimeTo1970) / 10000);
    return TRUE;
}

namespace PlatformClock {

namespace {
std::atomic<std::thread::id> g_drivingThread{};
}

void SetDrivingThread(bool thisThread) {
    g_drivingThread = thisThread ? std::this_thread::get_id() : std::thread::id();
}

bool IsDrivingThread() {
    return g_drivingThread.load() == std::this_thread::get_id();
}

void EnableVirtual(DWORD startTick) {
    ClockState& st = State();
    std::lock_guard g(st.mutex);
    st.vhostAnchorMs = HostUtcMsLocked(st);
    st.virt = true;
    ++st.generation;
    st.vtick = startTick;
    st.vstart = startTick;
}

bool IsVirtual() {
    ClockState& st = State();
    std::lock_guard g(st.mutex);
    return st.virt;
}

void DisableVirtual() {
    ClockState& st = State();
    std::unique_lock g(st.mutex);
    if (!st.virt)
        return;
    st.virt = false;
    ++st.generation;
    for (;;) {
        auto it = std::find_if(st.waiters.begin(), st.waiters.end(), [](const Waiter* w) { return !w->notified; });
        if (it == st.waiters.end())
            break;
        WakeWaiter(st, g, *it);
    }
}

void Advance(DWORD ms) {
    ClockState& st = State();
    std::unique_lock g(st.mutex);
    if (!st.virt)
        return;
    const uint64_t target = st.vtick + ms;
    for (;;) {
        Waiter* next = nullptr;
        for (Waiter* w : st.waiters)
            if (!w->notified && w->deadline <= target && (!next || w->deadline < next->deadline))
                next = w;
        if (!next)
            break;
        st.vtick = std::max(st.vtick, next->deadline);
        const uint64_t id = next->id;
        WakeWaiter(st, g, next);
        // Let the woken thread leave its wait before time moves on, so that wake-ups happen in deadline order.
        st.changed.wait_for(g, std::chrono::milliseconds(200), [&] { return !IsRegistered(st, id); });
    }
    st.vtick = target;
}

DWORD NextDeadline() {
    ClockState& st = State();
    std::lock_guard g(st.mutex);
    uint64_t best = UINT64_MAX;
    for (const Waiter* w : st.waiters)
        if (!w->notified)
            best = std::min(best, w->deadline);
    return best == UINT64_MAX ? INFINITE : DWORD(best);
}

bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, DWORD timeoutMs,
             const std::function<bool()>& pred) {
    if (pred())
        return true;
    if (timeoutMs == 0)
        return false;
    if (timeoutMs == INFINITE) {
        cv.wait(lock, pred);
        return true;
    }

    ClockState& st = State();
    Waiter w;
    w.cv = &cv;
    w.mutex = lock.mutex();
    bool virt;
    uint64_t generation = 0;
    {
        std::lock_guard g(st.mutex);
        virt = st.virt;
        if (virt) {
            w.id = st.nextId++;
            w.deadline = st.vtick + timeoutMs;
            generation = st.generation;
            st.waiters.push_back(&w);
        }
    }
    if (!virt) {
        // Real time: a plain timed wait on the steady clock.
        return cv.wait_until(lock, SteadyClock::now() + std::chrono::milliseconds(timeoutMs), pred);
    }

    for (;;) {
        if (pred())
            break;
        {
            std::lock_guard g(st.mutex);
            if (st.generation != generation || st.vtick >= w.deadline)
                break;
        }
        cv.wait(lock);
    }

    // Leave the list; if a wake-up is still in flight it needs our mutex, so let go of it until it is done.
    bool pinned;
    {
        std::lock_guard g(st.mutex);
        st.waiters.erase(std::find(st.waiters.begin(), st.waiters.end(), &w));
        st.changed.notify_all();
        pinned = w.pins > 0;
    }
    if (pinned) {
        lock.unlock();
        {
            std::unique_lock g(st.mutex);
            st.changed.wait(g, [&] { return w.pins == 0; });
        }
        lock.lock();
    }
    return pred();
}

FILETIME HostTimeToDeviceLocal(const timespec& hostTime) {
    const LONGLONG utcMs = LONGLONG(hostTime.tv_sec) * 1000 + hostTime.tv_nsec / 1000000;
    const LONGLONG local = HostLocalNaive(utcMs) + CurrentOffset();
    const uint64_t ft = uint64_t(local * 10000 + (hostTime.tv_nsec / 100) % 10000 + kFileTimeTo1970);
    FILETIME result;
    result.dwLowDateTime = DWORD(ft & 0xFFFFFFFFu);
    result.dwHighDateTime = DWORD(ft >> 32);
    return result;
}

timespec DeviceLocalToHostTime(const FILETIME& localTime) {
    const LONGLONG ft = LONGLONG((uint64_t(localTime.dwHighDateTime) << 32) | localTime.dwLowDateTime);
    const LONGLONG local100ns = ft - kFileTimeTo1970;
    LONGLONG localMs = local100ns / 10000;
    LONGLONG sub100ns = local100ns % 10000;
    if (sub100ns < 0) {
        sub100ns += 10000;
        --localMs;
    }
    const LONGLONG utcMs = HostUtcFromLocalNaive(localMs - CurrentOffset());
    timespec ts{};
    ts.tv_sec = time_t(utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000);
    ts.tv_nsec = long((utcMs - LONGLONG(ts.tv_sec) * 1000) * 1000000 + sub100ns * 100);
    return ts;
}

LONGLONG OffsetMs() {
    return CurrentOffset();
}

void SetOffsetStore(const OffsetStore* store) {
    g_offsetStore.store(store);
    ClockState& st = State();
    std::lock_guard g(st.mutex);
    st.offsetRoot.clear();
    st.offsetMs = 0;
}

} // namespace PlatformClock
