// Events and mutexes over the shared wait lock of KernelObject, the process-wide table of named objects, and the
// observer of named events.
// Left out on purpose: cross-process sharing, semaphores, abandoned-mutex reporting.
#include "platform/core/Synch.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

class EventObject : public KernelObject {
public:
    EventObject(bool manualReset, bool initialState, std::wstring name)
        : m_name(std::move(name)), m_manualReset(manualReset), m_signaled(initialState) {}
    const char* Kind() const override { return "Event"; }
    const std::wstring& Name() const { return m_name; }

    bool IsWaitable() const override { return true; }
    void BeginWait(WaitTicket& t) override {
        ++m_waiting;
        t.seen = m_pulses;
    }
    void EndWait(WaitTicket&) override { --m_waiting; }
    bool IsSignaled(const WaitTicket& t) const override {
        return m_signaled || (m_pulseTokens > 0 && t.seen != m_pulses);
    }
    void Acquire(WaitTicket& t) override {
        if (m_signaled) {
            if (!m_manualReset)
                m_signaled = false;
        } else if (m_pulseTokens > 0 && t.seen != m_pulses) {
            --m_pulseTokens;
        }
    }

    // State changes, with the wait lock held.
    void Set() { m_signaled = true; }
    void Reset() { m_signaled = false; }
    void Pulse() {
        ++m_pulses;
        m_pulseTokens = m_manualReset ? m_waiting : (m_waiting > 0 ? 1 : 0);
        m_signaled = false;
    }

private:
    const std::wstring m_name;
    const bool m_manualReset;
    bool m_signaled;
    int m_waiting = 0;     // threads waiting right now
    uint64_t m_pulses = 0; // pulses so far; a waiter may take a pulse only if it came during its wait
    int m_pulseTokens = 0; // waiters the last pulse may still release
};

class MutexObject : public KernelObject {
public:
    explicit MutexObject(std::wstring name) : m_name(std::move(name)) {}
    const char* Kind() const override { return "Mutex"; }

    bool IsWaitable() const override { return true; }
    bool IsSignaled(const WaitTicket&) const override { return m_count == 0 || m_owner == std::this_thread::get_id(); }
    void Acquire(WaitTicket&) override {
        m_owner = std::this_thread::get_id();
        ++m_count;
    }
    // With the wait lock held; false when the calling thread does not own the mutex.
    bool Release() {
        if (m_count == 0 || m_owner != std::this_thread::get_id())
            return false;
        if (--m_count == 0)
            m_owner = std::thread::id();
        return true;
    }

private:
    const std::wstring m_name;
    std::thread::id m_owner;
    int m_count = 0;
};

// Named objects live while a handle is open; the table only remembers them.
std::mutex g_namesMutex;
std::map<std::wstring, std::weak_ptr<KernelObject>>& Names() {
    static auto* names = new std::map<std::wstring, std::weak_ptr<KernelObject>>;
    return *names;
}

// Returns a new handle to the object of that name, or makes one with make() and enters it under the name.
template <class T, class Make> HANDLE CreateNamed(LPCWSTR lpName, Make make) {
    if (!lpName || !*lpName) {
        HANDLE h = KernelObjects::Insert(make());
        SetLastError(ERROR_SUCCESS);
        return h;
    }
    std::lock_guard g(g_namesMutex);
    auto& names = Names();
    std::erase_if(names, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = names.find(lpName); it != names.end()) {
        if (std::shared_ptr<KernelObject> found = it->second.lock()) {
            std::shared_ptr<T> existing = std::dynamic_pointer_cast<T>(found);
            if (!existing) {
                SetLastError(ERROR_INVALID_HANDLE); // the name belongs to an object of another kind
                return nullptr;
            }
            HANDLE h = KernelObjects::Insert(existing);
            SetLastError(ERROR_ALREADY_EXISTS);
            return h;
        }
    }
    std::shared_ptr<T> object = make();
    names[lpName] = object;
    HANDLE h = KernelObjects::Insert(object);
    SetLastError(ERROR_SUCCESS);
    return h;
}

// ---- the observer ----

struct Subscription {
    int id;
    std::wstring name;
    std::function<void()> fn;
};

struct ObserverState {
    std::mutex mutex;
    std::map<std::wstring, unsigned> counts;
    std::vector<Subscription> subscriptions;
    int nextId = 1;
};

ObserverState& Observer() {
    static auto* state = new ObserverState;
    return *state;
}

void ReportSet(const std::wstring& name) {
    if (name.empty())
        return;
    ObserverState& o = Observer();
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard g(o.mutex);
        ++o.counts[name];
        for (const Subscription& s : o.subscriptions)
            if (s.name == name)
                calls.push_back(s.fn);
    }
    for (auto& fn : calls)
        fn();
}

// Changes an event's state under the wait lock and wakes the waiters.
template <class Change> BOOL ChangeEvent(HANDLE hEvent, Change change, bool report) {
    std::shared_ptr<EventObject> event = KernelObjects::GetAs<EventObject>(hEvent);
    if (!event)
        return FALSE;
    {
        std::lock_guard g(KernelObjects::WaitMutex());
        change(*event);
        KernelObjects::NotifyWaiters();
    }
    if (report)
        ReportSet(event->Name());
    return TRUE;
}

} // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName) {
    const std::wstring name = lpName ? lpName : L"";
    return CreateNamed<EventObject>(
        lpName, [&] { return std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE, name); });
}

BOOL SetEvent(HANDLE hEvent) {
    return ChangeEvent(
        hEvent, [](EventObject& e) { e.Set(); }, true);
}

BOOL ResetEvent(HANDLE hEvent) {
    return ChangeEvent(
        hEvent, [](EventObject& e) { e.Reset(); }, false);
}

BOOL PulseEvent(HANDLE hEvent) {
    return ChangeEvent(
        hEvent, [](EventObject& e) { e.Pulse(); }, true);
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCWSTR lpName) {
    const std::wstring name = lpName ? lpName : L"";
    const bool own = bInitialOwner != FALSE;
    auto make = [&] {
        auto m = std::make_shared<MutexObject>(name);
        if (own) {
            std::lock_guard g(KernelObjects::WaitMutex());
            WaitTicket t;
            m->Acquire(t);
        }
        return m;
    };
    // An existing named mutex is not taken over: on Windows the initial-owner request is ignored then.
    return CreateNamed<MutexObject>(lpName, make);
}

BOOL ReleaseMutex(HANDLE hMutex) {
    std::shared_ptr<MutexObject> mutex = KernelObjects::GetAs<MutexObject>(hMutex);
    if (!mutex)
        return FALSE;
    std::lock_guard g(KernelObjects::WaitMutex());
    if (!mutex->Release()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    KernelObjects::NotifyWaiters();
    return TRUE;
}

namespace EventObserver {

unsigned SetCount(LPCWSTR name) {
    ObserverState& o = Observer();
    std::lock_guard g(o.mutex);
    auto it = o.counts.find(name ? name : L"");
    return it == o.counts.end() ? 0 : it->second;
}

void Reset() {
    ObserverState& o = Observer();
    std::lock_guard g(o.mutex);
    o.counts.clear();
}

int Subscribe(LPCWSTR name, std::function<void()> fn) {
    ObserverState& o = Observer();
    std::lock_guard g(o.mutex);
    const int id = o.nextId++;
    o.subscriptions.push_back({id, name ? name : L"", std::move(fn)});
    return id;
}

void Unsubscribe(int id) {
    ObserverState& o = Observer();
    std::lock_guard g(o.mutex);
    std::erase_if(o.subscriptions, [id](const Subscription& s) { return s.id == id; });
}

} // namespace EventObserver
