// The message queue of the user-interface thread: SendMessage (a direct call; from another thread it is handed
// over and waits), PostMessage and PostThreadMessage (any thread), retrieval with GetMessage and PeekMessage in
// the order sent-from-other-threads, translated characters, posted and input messages as queued, WM_QUIT,
// WM_PAINT, WM_TIMER; DispatchMessage; registered messages; waiting through the display backend or on the
// platform clock when there is nothing to do.
// Left out on purpose: message hooks, QS_ wait masks (MsgWaitForMultipleObjects), reply-before-return
// (ReplyMessage).

#include "platform/win/WinInternal.h"

#include "platform/win/RemoteWindows.h"

#include "platform/core/CString.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace win {

static thread_local int t_inCrossThreadSend = 0;

// Counts the window procedures running, also when one of them throws.
struct DepthGuard {
    DepthGuard() { ++S().sendDepth; }
    ~DepthGuard() { --S().sendDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// The message loop is a boundary no exception crosses: one that escapes a window procedure is reported and the
// message counts as handled with result 0.
template <typename F> static LRESULT Guarded(HWND h, UINT msg, F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window procedure of %#lx threw on message %s: %s\n",
                     static_cast<unsigned long>(uintptr_t(h)), GetMessageName(msg) ? GetMessageName(msg) : "?",
                     e.what());
    } catch (...) {
        std::fprintf(stderr, "window procedure of %#lx threw on message %s\n", static_cast<unsigned long>(uintptr_t(h)),
                     GetMessageName(msg) ? GetMessageName(msg) : "?");
    }
    return 0;
}

LRESULT SendTo(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND h = w->hwnd;
    WNDPROC proc = w->proc;
    Trace("send", h, msg, wParam, lParam);
    DepthGuard depth;
    return proc ? proc(h, msg, wParam, lParam) : 0;
}

void WakeLoop() {
    State& s = S();
    s.queueCv.notify_all();
    if (IDisplayBackend* b = s.backend.load())
        b->Wake();
}

void Enqueue(QueuedItem item) {
    static uint64_t s_seq = 0; // under queueMutex
    State& s = S();
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        item.seq = ++s_seq;
        s.queue.push_back(item);
    }
    WakeLoop();
}

void RemoveQueuedFor(HWND hwnd) {
    State& s = S();
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        s.queue.erase(
            std::remove_if(s.queue.begin(), s.queue.end(),
                           [&](const QueuedItem& q) { return q.kind == QueuedKind::Posted && q.msg.hwnd == hwnd; }),
            s.queue.end());
    }
    s.translated.erase(
        std::remove_if(s.translated.begin(), s.translated.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
        s.translated.end());
}

static void ProcessSentMessages() {
    State& s = S();
    for (;;) {
        SentItem* item;
        {
            std::lock_guard<std::mutex> lock(s.queueMutex);
            if (s.sent.empty())
                return;
            item = s.sent.front();
            s.sent.pop_front();
        }
        LRESULT r = 0;
        if (Window* w = Lookup(item->hwnd)) {
            ++t_inCrossThreadSend;
            r = Guarded(item->hwnd, item->message,
                        [&] { return SendTo(w, item->message, item->wParam, item->lParam); });
            --t_inCrossThreadSend;
        }
        {
            std::lock_guard<std::mutex> lock(s.queueMutex);
            item->result = r;
            item->done = true;
        }
        s.queueCv.notify_all();
    }
}

static bool InRange(UINT m, UINT lo, UINT hi) {
    return (lo == 0 && hi == 0) || (m >= lo && m <= hi);
}

static bool MatchesWindow(HWND filter, HWND h) {
    if (!filter)
        return true;
    if (filter == HWND(-1))
        return h == nullptr;
    return h == filter || IsChild(filter, h);
}

static void EraseSeq(uint64_t seq) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.queueMutex);
    auto it = std::find_if(s.queue.begin(), s.queue.end(), [&](const QueuedItem& q) { return q.seq == seq; });
    if (it != s.queue.end())
        s.queue.erase(it);
}

// One pass over everything that can be retrieved now, in retrieval order.
static bool Fetch(MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
    State& s = S();
    FreeGraveyardIfIdle();
    ProcessSentMessages();

    for (size_t i = 0; i < s.translated.size(); ++i) {
        MSG m = s.translated[i];
        if (!IsLiveHandle(m.hwnd)) {
            s.translated.erase(s.translated.begin() + long(i--));
            continue;
        }
        if (MatchesWindow(filter, m.hwnd) && InRange(m.message, lo, hi)) {
            if (remove)
                s.translated.erase(s.translated.begin() + long(i));
            *out = m;
            return true;
        }
    }

    for (size_t i = 0;;) {
        QueuedItem item;
        {
            std::lock_guard<std::mutex> lock(s.queueMutex);
            if (i >= s.queue.size())
                break;
            item = s.queue[i];
        }
        MSG m;
        bool deliver;
        if (item.kind == QueuedKind::Posted) {
            m = item.msg;
            deliver = !m.hwnd || IsLiveHandle(m.hwnd);
        } else {
            deliver = ResolveInput(item, &m, false);
        }
        if (!deliver) {
            // Input that goes nowhere still changes the key and button state.
            if (item.kind != QueuedKind::Posted)
                ResolveInput(item, &m, true);
            EraseSeq(item.seq);
            continue;
        }
        if (!MatchesWindow(filter, m.hwnd) || !InRange(m.message, lo, hi)) {
            ++i;
            continue;
        }
        if (remove) {
            EraseSeq(item.seq);
            if (item.kind != QueuedKind::Posted && !ResolveInput(item, &m, true))
                continue;
        }
        *out = m;
        return true;
    }

    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        if (s.quitPosted && InRange(WM_QUIT, lo, hi)) {
            *out = MSG{};
            out->message = WM_QUIT;
            out->wParam = WPARAM(s.quitCode);
            if (remove)
                s.quitPosted = false;
            return true;
        }
    }

    if (InRange(WM_PAINT, lo, hi)) {
        if (Window* w = NextWindowToPaint(filter)) {
            *out = MSG{};
            out->hwnd = w->hwnd;
            out->message = WM_PAINT;
            out->time = GetTickCount();
            out->pt = s.cursor;
            return true;
        }
    }
    return FetchTimer(out, filter, lo, hi, remove);
}

static void Retrieved(MSG* msg) {
    State& s = S();
    s.lastMessageTime = msg->time;
    s.lastMessagePos = msg->pt;
}

static void WaitForWork(DWORD waitMs) {
    State& s = S();
    if (IDisplayBackend* b = s.backend.load()) {
        b->WaitForInput(waitMs);
        return;
    }
    std::unique_lock<std::mutex> lock(s.queueMutex);
    PlatformClock::WaitFor(s.queueCv, lock, waitMs,
                           [&] { return !s.queue.empty() || !s.sent.empty() || s.quitPosted; });
}

} // namespace win

using namespace win;

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    State& s = S();
    if (hWnd == HWND_BROADCAST) {
        std::vector<HWND> tops;
        for (Window* t : s.topLevel)
            tops.push_back(t->hwnd);
        for (HWND t : tops)
            SendMessage(t, Msg, wParam, lParam);
        return 0;
    }
    if (IRemoteWindowProvider* remote = GetRemoteWindowProvider(); remote && remote->IsRemote(hWnd))
        return remote->SendRemote(hWnd, Msg, wParam, lParam);
    if (!IsUiThread()) {
        if (!IsLiveHandle(hWnd)) {
            SetLastError(1400);
            return 0;
        }
        SentItem item;
        item.hwnd = hWnd;
        item.message = Msg;
        item.wParam = wParam;
        item.lParam = lParam;
        {
            std::lock_guard<std::mutex> lock(s.queueMutex);
            s.sent.push_back(&item);
        }
        WakeLoop();
        std::unique_lock<std::mutex> lock(s.queueMutex);
        s.queueCv.wait(lock, [&] { return item.done; });
        return item.result;
    }
    Window* w = Lookup(hWnd);
    if (!w) {
        SetLastError(1400);
        return 0;
    }
    return SendTo(w, Msg, wParam, lParam);
}

BOOL SendNotifyMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!IsUiThread() || (GetRemoteWindowProvider() && GetRemoteWindowProvider()->IsRemote(hWnd)))
        return PostMessage(hWnd, Msg, wParam, lParam);
    if (hWnd != HWND_BROADCAST && !IsLiveHandle(hWnd)) {
        SetLastError(1400);
        return FALSE;
    }
    SendMessage(hWnd, Msg, wParam, lParam);
    return TRUE;
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    State& s = S();
    if (hWnd == HWND_BROADCAST) {
        std::vector<HWND> tops;
        {
            // Other threads may broadcast too; the list of top-level windows belongs to the UI thread, so they
            // go by the handle table instead.
            std::lock_guard<std::mutex> lock(s.handleMutex);
            for (auto& [h, w] : s.windows)
                if (!w->parent && !w->destroying)
                    tops.push_back(w->hwnd);
        }
        for (HWND t : tops)
            PostMessage(t, Msg, wParam, lParam);
        return TRUE;
    }
    if (IRemoteWindowProvider* remote = GetRemoteWindowProvider(); remote && hWnd && remote->IsRemote(hWnd))
        return remote->PostRemote(hWnd, Msg, wParam, lParam);
    if (hWnd && !IsLiveHandle(hWnd)) {
        SetLastError(1400);
        return FALSE;
    }
    Trace("post", hWnd, Msg, wParam, lParam);
    QueuedItem item;
    item.kind = QueuedKind::Posted;
    item.msg.hwnd = hWnd;
    item.msg.message = Msg;
    item.msg.wParam = wParam;
    item.msg.lParam = lParam;
    item.msg.time = GetTickCount();
    Enqueue(item);
    return TRUE;
}

BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
    DWORD ui = S().uiThread.load();
    if (idThread == 0 || (ui != 0 && idThread != ui && idThread != GetCurrentThreadId())) {
        SetLastError(1444); // ERROR_INVALID_THREAD_ID
        return FALSE;
    }
    return PostMessage(nullptr, Msg, wParam, lParam);
}

void PostQuitMessage(int nExitCode) {
    State& s = S();
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        s.quitPosted = true;
        s.quitCode = nExitCode;
    }
    WakeLoop();
}

UINT RegisterWindowMessage(LPCWSTR lpString) {
    if (!lpString || !*lpString || IS_INTRESOURCE(lpString))
        return 0;
    // The number comes from the name itself, so that two processes that register the same name agree on it
    // without talking to each other. A clash with another name moves on to the next free number.
    static std::mutex s_mutex;
    static std::map<std::wstring, UINT> s_byName;
    static std::map<UINT, std::wstring> s_byNumber;
    std::wstring key = DeviceCase::Fold(lpString);
    std::lock_guard<std::mutex> lock(s_mutex);
    auto it = s_byName.find(key);
    if (it != s_byName.end())
        return it->second;
    uint32_t h = 2166136261u;
    for (wchar_t c : key) {
        h ^= uint32_t(c);
        h *= 16777619u;
    }
    UINT n = 0xC000 + (h % 0x4000);
    while (s_byNumber.count(n))
        n = n == 0xFFFF ? 0xC000 : n + 1;
    s_byName[key] = n;
    s_byNumber[n] = key;
    RegisterMessageName(n, CString(lpString).ToUtf8().c_str()); // the trace shows it as registered
    return n;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (!lpMsg)
        return FALSE;
    MarkUiThread();
    if (Fetch(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0)) {
        Retrieved(lpMsg);
        return TRUE;
    }
    PresentIfChanged(false);
    return FALSE;
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (!lpMsg || (hWnd && hWnd != HWND(-1) && !IsLiveHandle(hWnd))) {
        SetLastError(1400);
        return -1;
    }
    MarkUiThread();
    State& s = S();
    const uint64_t modalGeneration = s.modalEndGeneration;
    for (;;) {
        if (Fetch(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true)) {
            Retrieved(lpMsg);
            return lpMsg->message == WM_QUIT ? FALSE : TRUE;
        }
        if (s.modalEndGeneration != modalGeneration) {
            // A dialog was ended while we waited (by the backend or a message sent from another thread): give
            // the modal loop that called us a chance to see it.
            *lpMsg = MSG{};
            return TRUE;
        }
        PresentIfChanged(false);
        WaitForWork(TimeToNextTimerFor(hWnd));
    }
}

BOOL WaitMessage() {
    MarkUiThread();
    if (!HasPendingWork())
        WaitForWork(TimeToNextTimer());
    return TRUE;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
    if (!lpMsg)
        return 0;
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        // Only the procedure of a live timer is called: a posted WM_TIMER cannot make us jump anywhere.
        if (IsLiveTimerProc(proc)) {
            Trace("dispatch", lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
            DepthGuard depth;
            return Guarded(lpMsg->hwnd, WM_TIMER, [&] {
                proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
                return LRESULT(0);
            });
        }
    }
    Window* w = Lookup(lpMsg->hwnd);
    if (!w)
        return 0;
    Trace("dispatch", lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    HWND h = w->hwnd;
    WNDPROC proc = w->proc;
    int paints = w->beginPaintCount;
    LRESULT r;
    {
        DepthGuard depth;
        r = Guarded(h, lpMsg->message,
                    [&] { return proc ? proc(h, lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0; });
    }
    if (lpMsg->message == WM_PAINT) {
        // A window that ignores WM_PAINT without validating would be asked again forever.
        Window* after = Lookup(h);
        if (after && after->beginPaintCount == paints)
            ValidateRect(h, nullptr);
    }
    return r;
}

DWORD GetQueueStatus(UINT flags) {
    State& s = S();
    UINT bits = 0;
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        for (const QueuedItem& q : s.queue)
            bits |= q.kind == QueuedKind::Posted  ? QS_POSTMESSAGE
                    : q.kind == QueuedKind::Mouse ? (q.msg.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON)
                                                  : QS_KEY;
        if (!s.sent.empty())
            bits |= QS_SENDMESSAGE;
        if (s.quitPosted)
            bits |= QS_POSTMESSAGE;
    }
    if (!s.translated.empty())
        bits |= QS_KEY;
    if (AnyPaintPending())
        bits |= QS_PAINT;
    if (TimeToNextTimer() == 0)
        bits |= QS_TIMER;
    bits &= flags;
    return MAKELONG(bits, bits);
}

BOOL HasPendingWork() {
    return GetQueueStatus(QS_ALLINPUT) != 0 ? TRUE : FALSE;
}

DWORD GetMessageTime() {
    return S().lastMessageTime;
}

DWORD GetMessagePos() {
    POINT p = S().lastMessagePos;
    return DWORD(MAKELONG(WORD(SHORT(p.x)), WORD(SHORT(p.y))));
}

BOOL InSendMessage() {
    return t_inCrossThreadSend > 0 ? TRUE : FALSE;
}

void SetDisplayBackend(IDisplayBackend* pBackend) {
    S().backend.store(pBackend);
    S().presentedGeneration = ~uint64_t(0);
}

IDisplayBackend* GetDisplayBackend() {
    return S().backend.load();
}
