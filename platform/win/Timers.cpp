// Timers on the platform clock. WM_TIMER is made when a timer is due and nothing else is waiting; a timer that
// was due several times while nobody looked fires once and is then due again one interval after it fired. In
// virtual time a timer fires only once the time has been advanced to its due time.
// Left out on purpose: coalescing tolerances, high-resolution timers.

#include "platform/win/WinInternal.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace win {

static bool Due(const Timer& t, DWORD now) {
    return int32_t(now - t.due) >= 0;
}

static bool TimerMatches(const Timer& t, HWND filter) {
    if (!filter)
        return true;
    if (filter == HWND(-1))
        return t.hwnd == nullptr;
    return t.hwnd == filter || IsChild(filter, t.hwnd);
}

void KillTimersOf(HWND hwnd) {
    auto& timers = S().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

bool FetchTimer(MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
    if (!((lo == 0 && hi == 0) || (WM_TIMER >= lo && WM_TIMER <= hi)))
        return false;
    State& s = S();
    DWORD now = GetTickCount();
    Timer* best = nullptr;
    for (Timer& t : s.timers) {
        if (!Due(t, now) || !TimerMatches(t, filter))
            continue;
        if (!best || int32_t(t.due - best->due) < 0 || (t.due == best->due && t.seq < best->seq))
            best = &t;
    }
    if (!best)
        return false;
    *out = MSG{};
    out->hwnd = best->hwnd;
    out->message = WM_TIMER;
    out->wParam = best->id;
    out->lParam = LPARAM(best->proc);
    out->time = now;
    out->pt = s.cursor;
    if (remove)
        best->due = now + best->interval;
    return true;
}

DWORD TimeToNextTimerFor(HWND filter) {
    DWORD now = GetTickCount();
    DWORD best = INFINITE;
    for (const Timer& t : S().timers) {
        if (!TimerMatches(t, filter))
            continue;
        DWORD left = Due(t, now) ? 0 : t.due - now;
        best = std::min(best, left);
    }
    return best;
}

bool IsLiveTimerProc(TIMERPROC proc) {
    for (const Timer& t : S().timers)
        if (t.proc == proc)
            return true;
    return false;
}

} // namespace win

using namespace win;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    if (hWnd && !Lookup(hWnd)) {
        SetLastError(1400);
        return 0;
    }
    MarkUiThread();
    State& s = S();
    const UINT interval = std::max<UINT>(uElapse, 10); // as on the device: no timer runs faster than 10 ms
    if (!hWnd) {
        // A thread timer: a given id renews that timer, otherwise a new id is handed out.
        auto it = std::find_if(s.timers.begin(), s.timers.end(),
                               [&](const Timer& t) { return !t.hwnd && nIDEvent && t.id == nIDEvent; });
        if (it == s.timers.end()) {
            nIDEvent = s.nextThreadTimerId++;
            s.timers.push_back(Timer{});
            it = s.timers.end() - 1;
            it->seq = ++s.timerSeq;
        }
        it->id = nIDEvent;
        it->interval = interval;
        it->due = GetTickCount() + interval;
        it->proc = lpTimerFunc;
        it->setMark = ++s.timerSets;
        return nIDEvent;
    }
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const Timer& t) { return t.hwnd == hWnd && t.id == nIDEvent; });
    if (it == s.timers.end()) {
        s.timers.push_back(Timer{});
        it = s.timers.end() - 1;
        it->hwnd = hWnd;
        it->id = nIDEvent;
        it->seq = ++s.timerSeq;
    }
    it->interval = interval;
    it->due = GetTickCount() + interval;
    it->proc = lpTimerFunc;
    it->setMark = ++s.timerSets;
    return nIDEvent ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    auto& timers = S().timers;
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}

DWORD TimeToNextTimer() {
    return TimeToNextTimerFor(nullptr);
}

uint64_t TimerSetMark() {
    return S().timerSets;
}

DWORD TimeToNextTimerSetSince(uint64_t mark) {
    const DWORD now = GetTickCount();
    DWORD best = INFINITE;
    for (const Timer& t : S().timers)
        if (t.setMark > mark)
            best = std::min(best, Due(t, now) ? 0 : t.due - now);
    return best;
}
