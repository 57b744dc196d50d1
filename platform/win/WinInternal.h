// Internal state of the window system, shared by its source files (not a public header).
// Windows and classes are plain structures owned by one table; every public entry point goes from HWND to the
// structure through Lookup, so a stale or foreign handle is refused. All of it belongs to the user-interface
// thread, except the queue (queueMutex) and the handle table (handleMutex), which other threads reach through
// PostMessage, keybd_event, InjectMouse and SendMessage.
#pragma once

#include "platform/core/DeviceCase.h"
#include "platform/core/Process.h"
#include "platform/win/Backend.h"
#include "platform/win/WinUser.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace win {

struct WindowClass {
    std::wstring name;  // as known to the window manager (framework classes with their prefix)
    std::wstring alias; // the name the framework registered it with; empty for others
    WNDCLASSW wc;       // lpszClassName points into name
    ATOM atom = 0;
    std::vector<BYTE> clsExtra;
    bool system = false; // registered by the window system itself
};

struct DialogData {
    HFONT font = nullptr;
    bool ownFont = false;
    HWND focusSave = nullptr;
    UINT defId = 0;
    bool ended = false;
    INT_PTR result = 0;
    bool modal = false;
};

struct Window {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    std::wstring text;
    RECT rect;                     // window rectangle: parent client coordinates, or screen for top-level
    Window* parent = nullptr;      // null for top-level windows
    HWND owner = nullptr;          // top-level windows only
    std::vector<Window*> children; // z-order, topmost first (window order for dialogs)
    std::vector<BYTE> extra;
    LONG_PTR userData = 0;
    void* object = nullptr;
    std::map<std::wstring, HANDLE> props;

    // Painting state (client coordinates).
    RECT invalid;
    bool erase = false;
    bool frameDirty = false;
    bool noRedraw = false;
    int beginPaintCount = 0;
    // InvalidateWindowArea calls so far (never reset): a control that knows how many of them were its own can tell
    // whether anything else asked it to paint, such as a window drawn over it.
    uint64_t invalidations = 0;
    // Where the window stood among its siblings when last looked for (GetWindow); checked before it is trusted.
    size_t siblingHint = 0;

    bool destroying = false;
    std::unique_ptr<DialogData> dlg;

    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
    bool IsChildWindow() const { return parent != nullptr; }
};

// One queued item: posted messages carry their MSG; input is resolved to its target when retrieved.
enum class QueuedKind { Posted, Key, Mouse, Char };
struct QueuedItem {
    QueuedKind kind = QueuedKind::Posted;
    MSG msg;          // Posted: as posted. Key: wParam = vk, lParam = flags. Mouse: message and pt. Char: wParam.
    uint64_t seq = 0; // identifies the item while it is being retrieved
};
// Appends to the queue (any thread) and wakes the loop.
void Enqueue(QueuedItem item);

// A message sent from another thread, waiting for the user-interface thread.
struct SentItem {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
    uint64_t seq = 0;
    uint64_t setMark = 0; // State::timerSets when SetTimer last set it
};

struct State {
    // Handles (any thread).
    std::mutex handleMutex;
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    uintptr_t nextHandle = 0x10010;
    std::vector<std::unique_ptr<Window>> graveyard; // destroyed, freed when no message is being handled

    // Classes.
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC001;

    // Window tree.
    std::vector<Window*> topLevel; // z-order, topmost first

    // Queue (any thread).
    std::mutex queueMutex;
    std::condition_variable queueCv;
    std::deque<QueuedItem> queue;
    std::deque<MSG> translated; // characters made by TranslateMessage, retrieved before the queue
    std::deque<SentItem*> sent;
    bool quitPosted = false;
    int quitCode = 0;
    BYTE asyncKeys[256] = {};
    POINT asyncCursor;

    // User-interface thread state.
    std::atomic<DWORD> uiThread{0};
    int sendDepth = 0;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND focusRequest = nullptr; // SetFocus target while it activates the target's top-level window
    BYTE keys[256] = {};
    POINT cursor;
    DWORD lastMessageTime = 0;
    POINT lastMessagePos;
    std::vector<WORD> altDigits; // Alt + numeric pad code being typed
    bool altComposing = false;
    // Double clicks.
    HWND lastDownHwnd = nullptr;
    DWORD lastDownTime = 0;
    POINT lastDownPt;
    bool lastDownValid = false;

    std::vector<Timer> timers;
    uint64_t timerSeq = 0;
    uint64_t timerSets = 0; // SetTimer calls so far
    UINT_PTR nextThreadTimerId = 0x7FF0;

    RECT desktopInvalid;
    uint64_t presentedGeneration = ~uint64_t(0);
    bool waitCursor = false;
    HCURSOR cursorHandle = nullptr;

    std::atomic<IDisplayBackend*> backend{nullptr};
    WINDOWCREATEHOOK createHook = nullptr;
    void* createHookContext = nullptr;
    MODALMSGFILTER modalFilter = nullptr;
    uint64_t modalEndGeneration = 0;

    std::mutex beepMutex;
    std::vector<UINT> beeps;

    std::atomic<bool> trace{false};
};

State& S();

// ---- Handles and the tree (WindowManager.cpp) ----
// A handle is looked up some hundreds of times for one key press. Each thread keeps the last handles it looked
// up, valid while no window was made or destroyed since: the generation counts both and is never reset. The
// cache is read inline; a miss searches the table.
struct LookupCacheEntry {
    uintptr_t handle = 0;
    Window* window = nullptr;
    uint64_t generation = 0;
};
constexpr size_t kLookupCacheSize = 64;
extern std::atomic<uint64_t> g_windowsGeneration;
// Initial-exec, so the cache is reached without a call; the library's thread-local block stays small enough for
// the static space, also when a program loads it late with the setup library (dlopen).
extern constinit thread_local LookupCacheEntry t_lookupCache[kLookupCacheSize]
    __attribute__((tls_model("initial-exec")));
Window* LookupInTable(uintptr_t handle, uint64_t generation, LookupCacheEntry& cached);
// Null for unknown, destroyed or special handles.
inline Window* Lookup(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    const uintptr_t handle = uintptr_t(hwnd);
    const uint64_t generation = g_windowsGeneration.load(std::memory_order_acquire);
    LookupCacheEntry& cached = t_lookupCache[(handle >> 4) % kLookupCacheSize];
    if (cached.handle == handle && cached.generation == generation)
        return cached.window;
    return LookupInTable(handle, generation, cached);
}
bool IsLiveHandle(HWND hwnd); // any thread
Window* TopLevelOf(Window* w);
bool IsInSubtree(Window* root, HWND hwnd); // hwnd is root or one of its descendants
bool IsVisibleChain(Window* w);            // the window and all its ancestors are visible
bool IsEnabledChain(Window* w);            // the window and all its ancestors are enabled
std::vector<Window*>& SiblingList(Window* w);
void EnsureSystemClasses();
ATOM RegisterSystemClass(const WNDCLASSW* wc); // a class of the window system itself (kept by resets)
std::shared_ptr<WindowClass> FindClass(LPCWSTR name);
bool IsUiThread();
void MarkUiThread();
void FreeGraveyardIfIdle();

// ---- Geometry (WindowManager.cpp) ----
RECT FrameInsets(DWORD style, DWORD exStyle); // non-client border widths (left, top, right, bottom)
RECT ClientRectOf(Window* w);                 // (0, 0, w, h)
POINT ClientOriginOnScreen(Window* w);
RECT WindowRectOnScreen(Window* w);
RECT ClientRectOnScreen(Window* w);
RECT VisibleClientOnScreen(Window* w); // the client area as far as the parents show it
RECT VisibleWindowOnScreen(Window* w); // the window rectangle as far as the parents show it
RECT ScreenRect();
RECT Intersect(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b); // an empty rectangle does not count
bool Empty(const RECT& r);
RECT Offset(const RECT& r, int dx, int dy);
Window* HitTest(POINT screenPt);

// ---- Messages (MessageQueue.cpp) ----
LRESULT SendTo(Window* w, UINT msg, WPARAM wParam, LPARAM lParam); // direct call, traced
void WakeLoop();
bool TraceFromEnvironment();
void Trace(const char* how, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void RemoveQueuedFor(HWND hwnd);

// ---- Timers (Timers.cpp) ----
void KillTimersOf(HWND hwnd);
bool FetchTimer(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove);
DWORD TimeToNextTimerFor(HWND filter);
bool IsLiveTimerProc(TIMERPROC proc);

// ---- Input (Input.cpp) ----
// Resolves a queued input item into the message it delivers; false when it goes nowhere.
bool ResolveInput(const QueuedItem& item, MSG* out, bool commit);
void ResetInputState();

// ---- Focus and activation (Focus.cpp) ----
void FocusLeavingSubtree(Window* w, bool destroying); // hide, disable or destroy of w
void ActivateNextAfter(HWND leaving);
void KeepOwnedAbove(Window* owner);
void BringToTopInternal(Window* w);

// ---- Painting (Painting.cpp) ----
void InvalidateWindowArea(Window* w, const RECT* clientRect, bool erase, bool frame);
void InvalidateScreenArea(const RECT& screen, Window* exceptSubtree); // what a hidden or moved window uncovers
void InvalidateWholeWindow(Window* w);
// The lowest window (in z-order) that needs WM_PAINT; paints frames and the desktop on the way.
Window* NextWindowToPaint(HWND filter);
bool AnyPaintPending();   // without painting anything
void PaintNow(Window* w); // WM_PAINT to w now when it is invalid
void PresentIfChanged(bool force);
void ForgetPaintState(Window* w);

// ---- Dialogs (DialogManager.cpp) ----
extern const wchar_t* const kDialogClassName;
HWND CreateDialogInternal(HINSTANCE hInstance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc, LPARAM param,
                          bool modal);
void DialogSaveFocus(Window* dlg);
LRESULT DefaultDialogColor(HDC hdc, UINT msg);

} // namespace win
