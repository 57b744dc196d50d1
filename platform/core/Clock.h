// The device clock: host clock plus a device offset, tick count, Sleep and timed waits. The offset is kept by an
// installed OffsetStore (the registry installs one), else in memory for the current device root only.
// Every wait of the platform goes through here, so that tests run in virtual time: with the virtual clock enabled,
// time stands still until the test advances it, and a thread sleeping or waiting in virtual time wakes when the time
// has come.
#pragma once

#include "platform/core/CeTypes.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>

void GetLocalTime(LPSYSTEMTIME lpSystemTime);
BOOL SetLocalTime(const SYSTEMTIME* lpSystemTime); // changes the device offset, never the host clock
void GetSystemTime(LPSYSTEMTIME lpSystemTime);     // UTC
DWORD GetTickCount();                              // milliseconds since the platform started (virtual in tests)
void Sleep(DWORD dwMilliseconds);
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);

namespace PlatformClock {
// Switches the process to virtual time starting at the given tick count and device-local time.
void EnableVirtual(DWORD startTick = 0);
bool IsVirtual();
// Back to real time (for tests that need the host clock again). Threads still waiting in virtual time wake and
// return as if their time-out had passed.
void DisableVirtual();
// Marks the calling thread as the one that drives virtual time (a test's or a scripted run's user-interface
// thread), or clears the mark. Nobody else moves the clock while that thread waits, so in virtual time its Sleep
// advances the clock by the time slept instead of waiting.
void SetDrivingThread(bool thisThread);
bool IsDrivingThread();
// Advances virtual time by ms, waking every waiter whose deadline has come (in deadline order).
// Each woken waiter is given a moment to leave its wait before time moves on to the next deadline.
// Call it without holding a lock that a waiter waits with.
void Advance(DWORD ms);
// The tick count of the next deadline some thread waits for (INFINITE when none); lets a test harness run
// "until idle" by jumping straight to it.
DWORD NextDeadline();
// Waits on cv (with lock held) until pred() is true or timeoutMs of platform time have passed. Returns pred().
// Works in real and virtual time; timeoutMs == INFINITE waits for pred alone.
bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, DWORD timeoutMs,
             const std::function<bool()>& pred);

// File times are shown in device local time. These convert a host instant (as stat gives it) to the device's
// local FILETIME and back, using the device offset.
FILETIME HostTimeToDeviceLocal(const timespec& hostTime);
timespec DeviceLocalToHostTime(const FILETIME& localTime);
// The device offset in milliseconds (device local time minus host local time).
LONGLONG OffsetMs();

// Where the device offset is kept between runs, one per device root. Core knows no store of its own: the registry
// installs one when it is loaded, so that a date set on the device survives a restart. read gives false when the
// device root keeps no offset (the offset is then 0); write gives false when the offset cannot be kept, and
// SetLocalTime then fails and leaves the clock as it was. Neither may ask the clock for the time.
struct OffsetStore {
    bool (*read)(LONGLONG& offsetMs);
    bool (*write)(LONGLONG offsetMs);
};
// Installs store (nullptr: the offset is kept in memory only); the offset is read from it again at the next use.
void SetOffsetStore(const OffsetStore* store);
} // namespace PlatformClock
