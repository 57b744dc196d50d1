// The window manager: window classes, creating and destroying windows, the window tree and its queries, handles.
// Handles count up and are never reused, so a stale handle stays invalid; a destroyed window's structure is kept
// until no message is being handled, so that a window may destroy itself inside its own window procedure.
// Left out on purpose: class and window extra bytes beyond plain storage, global (cross-process) classes.

#include "platform/win/WinInternal.h"

#include "platform/win/RemoteWindows.h"

#include "platform/core/Clock.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Gdi.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cstring>

namespace win {

State& S() {
    // Never destroyed: windows may still be destroyed by static destructors of the layers above at exit.
    static State* s_state = [] {
        auto* s = new State;
        s->trace.store(TraceFromEnvironment());
        s->desktopInvalid = RECT{0, 0, 0x7FFF, 0x7FFF};
        return s;
    }();
    return *s_state;
}

bool IsUiThread() {
    DWORD ui = S().uiThread.load();
    return ui == 0 || ui == GetCurrentThreadId();
}

void MarkUiThread() {
    DWORD expected = 0;
    S().uiThread.compare_exchange_strong(expected, GetCurrentThreadId());
}

std::atomic<uint64_t> g_windowsGeneration{1};
__attribute__((tls_model("initial-exec"))) constinit thread_local LookupCacheEntry t_lookupCache[kLookupCacheSize];

namespace {

void WindowsChanged() {
    g_windowsGeneration.fetch_add(1, std::memory_order_release);
}

} // namespace

// The table search behind a miss of the cache, out of line so that a hit saves and restores no registers.
Window* LookupInTable(uintptr_t handle, uint64_t generation, LookupCacheEntry& cached) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.handleMutex);
    auto it = s.windows.find(handle);
    Window* w = it == s.windows.end() ? nullptr : it->second.get();
    // A change between the generation read and the lock makes this entry stale at once, never wrong.
    cached = {handle, w, generation};
    return w;
}

bool IsLiveHandle(HWND hwnd) {
    return Lookup(hwnd) != nullptr;
}

Window* TopLevelOf(Window* w) {
    while (w && w->parent)
        w = w->parent;
    return w;
}

bool IsInSubtree(Window* root, HWND hwnd) {
    for (Window* w = Lookup(hwnd); w; w = w->parent)
        if (w == root)
            return true;
    return false;
}

bool IsVisibleChain(Window* w) {
    for (; w; w = w->parent)
        if (!w->Visible())
            return false;
    return true;
}

bool IsEnabledChain(Window* w) {
    for (; w; w = w->parent)
        if (!w->Enabled())
            return false;
    return true;
}

std::vector<Window*>& SiblingList(Window* w) {
    return w->parent ? w->parent->children : S().topLevel;
}

void FreeGraveyardIfIdle() {
    State& s = S();
    if (s.sendDepth > 0 || s.graveyard.empty())
        return;
    std::vector<std::unique_ptr<Window>> dead;
    {
        std::lock_guard<std::mutex> lock(s.handleMutex);
        dead.swap(s.graveyard);
    }
}

// ---- Geometry ----
// Value-style forms of the rectangle helpers of gfx, which hold the rules (half-open rectangles, an empty one
// counting for nothing in a union).

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r;
    IntersectRect(&r, &a, &b);
    return r;
}

bool Empty(const RECT& r) {
    return IsRectEmpty(&r);
}

RECT Union(const RECT& a, const RECT& b) {
    RECT r;
    UnionRect(&r, &a, &b);
    return r;
}

RECT Offset(const RECT& r, int dx, int dy) {
    RECT moved = r;
    OffsetRect(&moved, dx, dy);
    return moved;
}

RECT ScreenRect() {
    const Framebuffer& fb = Framebuffer::Screen();
    return RECT{0, 0, fb.Width(), fb.Height()};
}

RECT FrameInsets(DWORD style, DWORD exStyle) {
    // Captions are shown by the shell on this device, so WS_CAPTION (border + dialog frame) adds no frame.
    LONG b = 0;
    if ((style & WS_CAPTION) != WS_CAPTION && (style & WS_BORDER))
        b += 1;
    if (exStyle & WS_EX_CLIENTEDGE)
        b += 2;
    else if (exStyle & WS_EX_STATICEDGE)
        b += 1;
    return RECT{b, b, b, b};
}

RECT ClientRectOf(Window* w) {
    RECT in = FrameInsets(w->style, w->exStyle);
    LONG cx = (w->rect.right - w->rect.left) - in.left - in.right;
    LONG cy = (w->rect.bottom - w->rect.top) - in.top - in.bottom;
    return RECT{0, 0, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)};
}

POINT ClientOriginOnScreen(Window* w) {
    RECT in = FrameInsets(w->style, w->exStyle);
    POINT base{};
    if (w->parent)
        base = ClientOriginOnScreen(w->parent);
    return POINT{base.x + w->rect.left + in.left, base.y + w->rect.top + in.top};
}

RECT WindowRectOnScreen(Window* w) {
    POINT base{};
    if (w->parent)
        base = ClientOriginOnScreen(w->parent);
    return Offset(w->rect, base.x, base.y);
}

RECT ClientRectOnScreen(Window* w) {
    POINT o = ClientOriginOnScreen(w);
    return Offset(ClientRectOf(w), o.x, o.y);
}

RECT VisibleClientOnScreen(Window* w) {
    RECT outer = w->parent ? VisibleClientOnScreen(w->parent) : ScreenRect();
    return Intersect(ClientRectOnScreen(w), outer);
}

RECT VisibleWindowOnScreen(Window* w) {
    RECT outer = w->parent ? VisibleClientOnScreen(w->parent) : ScreenRect();
    return Intersect(WindowRectOnScreen(w), outer);
}

static bool Contains(const RECT& r, POINT p) {
    return PtInRect(&r, p);
}

static Window* DeepestAt(Window* w, POINT p) {
    if (Contains(ClientRectOnScreen(w), p))
        for (Window* c : w->children)
            if (c->Visible() && Contains(WindowRectOnScreen(c), p))
                return DeepestAt(c, p);
    return w;
}

Window* HitTest(POINT p) {
    for (Window* t : S().topLevel)
        if (t->Visible() && Contains(VisibleWindowOnScreen(t), p))
            return DeepestAt(t, p);
    return nullptr;
}

// ---- Classes ----

static bool IsAtomName(LPCWSTR name) {
    return IS_INTRESOURCE(name);
}

std::shared_ptr<WindowClass> FindClass(LPCWSTR name) {
    if (!name)
        return nullptr;
    State& s = S();
    if (IsAtomName(name)) {
        ATOM atom = ATOM(uintptr_t(name));
        for (auto& c : s.classes)
            if (c->atom == atom)
                return c;
        return nullptr;
    }
    std::wstring key = DeviceCase::Fold(name);
    for (auto& c : s.classes)
        if (DeviceCase::Fold(c->name) == key || (!c->alias.empty() && DeviceCase::Fold(c->alias) == key))
            return c;
    return nullptr;
}

static ATOM AddClass(const WNDCLASSW* wc, std::wstring name, std::wstring alias, bool system) {
    if (!wc || !wc->lpszClassName || IsAtomName(wc->lpszClassName) || !wc->lpfnWndProc || name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (FindClass(name.c_str()) || (!alias.empty() && FindClass(alias.c_str()))) {
        SetLastError(1410); // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = std::move(name);
    c->alias = std::move(alias);
    c->wc = *wc;
    c->wc.lpszClassName = c->name.c_str();
    c->wc.lpszMenuName = nullptr;
    c->wc.cbWndExtra = std::max(0, wc->cbWndExtra);
    c->clsExtra.assign(size_t(std::max(0, wc->cbClsExtra)), 0);
    c->atom = S().nextAtom++;
    c->system = system;
    S().classes.push_back(c);
    return c->atom;
}

void RegisterMessageBoxClasses(); // MessageBox.cpp
LRESULT CALLBACK PlainWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

} // namespace win

// The system controls (platform/controls) register their classes here when they are linked into the program;
// the window system itself does not depend on them.
extern "C" void RegisterSystemControls() __attribute__((weak));

namespace win {

void EnsureSystemClasses() {
    static bool s_busy = false;
    if (s_busy || FindClass(kDialogClassName))
        return;
    s_busy = true;
    WNDCLASSW dlg{};
    dlg.lpfnWndProc = DefDlgProc;
    dlg.cbWndExtra = DLGWINDOWEXTRA;
    dlg.lpszClassName = kDialogClassName;
    AddClass(&dlg, kDialogClassName, L"", true);
    WNDCLASSW plain{};
    plain.lpfnWndProc = PlainWindowProc;
    plain.lpszClassName = L"#PlainWindow";
    AddClass(&plain, plain.lpszClassName, L"", true);
    RegisterMessageBoxClasses();
    if (RegisterSystemControls)
        RegisterSystemControls();
    s_busy = false;
}

ATOM RegisterSystemClass(const WNDCLASSW* wc) {
    return AddClass(wc, wc->lpszClassName, L"", true);
}

} // namespace win

using namespace win;

ATOM RegisterClass(const WNDCLASSW* lpWndClass) {
    EnsureSystemClasses();
    if (!lpWndClass || !lpWndClass->lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return AddClass(lpWndClass, lpWndClass->lpszClassName, L"", false);
}

ATOM RegisterFrameworkClass(const WNDCLASSW* lpWndClass) {
    EnsureSystemClasses();
    if (!lpWndClass || !lpWndClass->lpszClassName || IS_INTRESOURCE(lpWndClass->lpszClassName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring given = lpWndClass->lpszClassName;
    const std::wstring prefix = FRAMEWORK_CLASS_PREFIX;
    bool hasPrefix = DeviceCase::Fold(given.substr(0, prefix.size())) == DeviceCase::Fold(prefix);
    std::wstring name = hasPrefix ? given : prefix + given;
    std::wstring alias = hasPrefix ? given.substr(prefix.size()) : given;
    return AddClass(lpWndClass, name, alias, false);
}

BOOL UnregisterClass(LPCWSTR lpClassName, HINSTANCE) {
    auto c = FindClass(lpClassName);
    if (!c || c->system) {
        SetLastError(1411); // ERROR_CLASS_DOES_NOT_EXIST
        return FALSE;
    }
    State& s = S();
    {
        std::lock_guard<std::mutex> lock(s.handleMutex);
        for (auto& [h, w] : s.windows)
            if (w->cls == c) {
                SetLastError(1412); // ERROR_CLASS_HAS_WINDOWS
                return FALSE;
            }
    }
    s.classes.erase(std::remove(s.classes.begin(), s.classes.end(), c), s.classes.end());
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCWSTR lpClassName, LPWNDCLASS lpWndClass) {
    EnsureSystemClasses();
    auto c = FindClass(lpClassName);
    if (!c || !lpWndClass) {
        SetLastError(1411);
        return FALSE;
    }
    *lpWndClass = c->wc;
    return TRUE;
}

int GetClassName(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
    Window* w = Lookup(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0)
        return 0;
    size_t n = std::min(w->cls->name.size(), size_t(nMaxCount - 1));
    std::copy_n(w->cls->name.c_str(), n, lpClassName);
    lpClassName[n] = 0;
    return int(n);
}

ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex) {
    Window* w = Lookup(hWnd);
    if (!w)
        return 0;
    const WNDCLASSW& wc = w->cls->wc;
    switch (nIndex) {
    case GCL_HBRBACKGROUND:
        return ULONG_PTR(wc.hbrBackground);
    case GCL_HCURSOR:
        return ULONG_PTR(wc.hCursor);
    case GCL_HICON:
        return ULONG_PTR(wc.hIcon);
    case GCL_CBWNDEXTRA:
        return ULONG_PTR(wc.cbWndExtra);
    case GCL_CBCLSEXTRA:
        return ULONG_PTR(wc.cbClsExtra);
    case GCL_WNDPROC:
        return ULONG_PTR(wc.lpfnWndProc);
    case GCL_STYLE:
        return ULONG_PTR(wc.style);
    default:
        break;
    }
    auto& extra = w->cls->clsExtra;
    if (nIndex >= 0 && size_t(nIndex) + sizeof(LONG_PTR) <= extra.size()) {
        LONG_PTR v;
        std::memcpy(&v, extra.data() + nIndex, sizeof v);
        return ULONG_PTR(v);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR v) {
    Window* w = Lookup(hWnd);
    if (!w)
        return 0;
    ULONG_PTR old = GetClassLongPtr(hWnd, nIndex);
    WNDCLASSW& wc = w->cls->wc;
    switch (nIndex) {
    case GCL_HBRBACKGROUND:
        wc.hbrBackground = HBRUSH(v);
        break;
    case GCL_HCURSOR:
        wc.hCursor = HCURSOR(v);
        break;
    case GCL_HICON:
        wc.hIcon = HICON(v);
        break;
    case GCL_WNDPROC:
        wc.lpfnWndProc = WNDPROC(v);
        break;
    case GCL_STYLE:
        wc.style = UINT(v);
        break;
    default: {
        auto& extra = w->cls->clsExtra;
        if (nIndex >= 0 && size_t(nIndex) + sizeof(LONG_PTR) <= extra.size())
            std::memcpy(extra.data() + nIndex, &v, sizeof v);
        else
            SetLastError(ERROR_INVALID_PARAMETER);
    }
    }
    return old;
}

DWORD GetClassLong(HWND hWnd, int nIndex) {
    return DWORD(GetClassLongPtr(hWnd, nIndex));
}
DWORD SetClassLong(HWND hWnd, int nIndex, LONG v) {
    return DWORD(SetClassLongPtr(hWnd, nIndex, v));
}

// ---- Creating windows ----

static void InsertTopLevel(Window* w) {
    auto& list = S().topLevel;
    size_t pos = 0;
    if (!(w->exStyle & WS_EX_TOPMOST))
        while (pos < list.size() && (list[pos]->exStyle & WS_EX_TOPMOST))
            ++pos;
    list.insert(list.begin() + long(pos), w);
}

HWND CreateWindowEx(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                    int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    EnsureSystemClasses();
    MarkUiThread();
    auto cls = FindClass(lpClassName);
    if (!cls) {
        SetLastError(1407); // ERROR_CANNOT_FIND_WND_CLASS
        return nullptr;
    }
    Window* parent = nullptr;
    HWND owner = nullptr;
    if (dwStyle & WS_CHILD) {
        parent = Lookup(hWndParent);
        if (!parent) {
            SetLastError(1406); // ERROR_TLW_WITH_WSCHILD
            return nullptr;
        }
    } else if (hWndParent) {
        Window* p = Lookup(hWndParent);
        if (!p) {
            SetLastError(1400); // ERROR_INVALID_WINDOW_HANDLE
            return nullptr;
        }
        owner = TopLevelOf(p)->hwnd;
    }
    RECT screen = ScreenRect();
    if (X == CW_USEDEFAULT) {
        X = 0;
        Y = 0;
    }
    if (nWidth == CW_USEDEFAULT) {
        nWidth = screen.right;
        nHeight = screen.bottom;
    }

    State& s = S();
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    {
        std::lock_guard<std::mutex> lock(s.handleMutex);
        w->hwnd = HWND(s.nextHandle);
        s.nextHandle += 0x10;
        s.windows.emplace(uintptr_t(w->hwnd), std::move(owned));
        WindowsChanged();
    }
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    w->style = dwStyle & ~DWORD(WS_VISIBLE);
    w->exStyle = dwExStyle;
    w->id = parent ? UINT(uintptr_t(hMenu)) : 0;
    w->menu = parent ? nullptr : hMenu;
    w->instance = hInstance;
    w->rect = RECT{X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)};
    w->parent = parent;
    w->owner = owner;
    w->extra.assign(size_t(cls->wc.cbWndExtra), 0);
    if (cls->name == kDialogClassName)
        w->dlg = std::make_unique<DialogData>();
    if (parent)
        parent->children.push_back(w); // bottom of the siblings: window order is creation order
    else
        InsertTopLevel(w);

    HWND h = w->hwnd;
    CREATESTRUCTW cs;
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = Y;
    cs.x = X;
    cs.style = LONG(dwStyle);
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;
    cs.dwExStyle = dwExStyle;

    if (s.createHook) {
        WINDOWCREATEHOOK hook = s.createHook;
        void* ctx = s.createHookContext;
        s.createHook = nullptr;
        s.createHookContext = nullptr;
        hook(h, &cs, ctx);
    }
    if (!Lookup(h) || !SendMessage(h, WM_NCCREATE, 0, LPARAM(&cs))) {
        DestroyWindow(h);
        return nullptr;
    }
    if (!Lookup(h) || SendMessage(h, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    w = Lookup(h);
    if (!w)
        return nullptr;
    RECT client = ClientRectOf(w);
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    w = Lookup(h);
    if (!w)
        return nullptr;
    RECT in = FrameInsets(w->style, w->exStyle);
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(w->rect.left + in.left, w->rect.top + in.top));
    w = Lookup(h);
    if (!w)
        return nullptr;
    if (dwStyle & WS_VISIBLE) {
        if (w->parent) {
            // A child created visible is simply shown where it lies.
            w->style |= WS_VISIBLE;
            if (IsVisibleChain(w))
                InvalidateWholeWindow(w);
        } else {
            ShowWindow(h, SW_SHOW);
        }
    }
    if (!Lookup(h))
        return nullptr;
    // A program's own top-level window can be reached from other programs.
    if (!parent && !cls->system)
        if (IRemoteWindowProvider* remote = GetRemoteWindowProvider())
            remote->TopLevelCreated(h, cls->name.c_str());
    return h;
}

HWND CreateWindow(LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                  HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    return CreateWindowEx(0, lpClassName, lpWindowName, dwStyle, X, Y, nWidth, nHeight, hWndParent, hMenu, hInstance,
                          lpParam);
}

// ---- Destroying windows ----

static void MarkDestroying(Window* w) {
    w->destroying = true;
    for (Window* c : w->children)
        MarkDestroying(c);
}

static void Unlink(Window* w) {
    if (!w->parent)
        if (IRemoteWindowProvider* remote = GetRemoteWindowProvider())
            remote->TopLevelDestroyed(w->hwnd);
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    State& s = S();
    if (s.focus == w->hwnd)
        s.focus = nullptr;
    if (s.active == w->hwnd)
        s.active = nullptr;
    if (s.capture == w->hwnd)
        s.capture = nullptr;
    if (s.lastDownHwnd == w->hwnd)
        s.lastDownValid = false;
    std::lock_guard<std::mutex> lock(s.handleMutex);
    auto it = s.windows.find(uintptr_t(w->hwnd));
    if (it != s.windows.end()) {
        s.graveyard.push_back(std::move(it->second));
        s.windows.erase(it);
        WindowsChanged();
    }
}

// WM_DESTROY to the window while its children still exist, then the children one after the other, then
// WM_NCDESTROY; after that the handle is gone.
static void DestroyTree(HWND h) {
    if (!Lookup(h))
        return;
    SendMessage(h, WM_DESTROY, 0, 0);
    Window* w = Lookup(h);
    if (!w)
        return;
    std::vector<HWND> kids;
    for (Window* c : w->children)
        kids.push_back(c->hwnd);
    for (HWND k : kids)
        DestroyTree(k);
    KillTimersOf(h);
    SendMessage(h, WM_NCDESTROY, 0, 0);
    w = Lookup(h);
    if (!w)
        return;
    // Children created during WM_DESTROY handling go with their parent.
    while (!w->children.empty()) {
        HWND k = w->children.front()->hwnd;
        DestroyTree(k);
        if (Lookup(k))
            Unlink(Lookup(k));
    }
    w->object = nullptr;
    ForgetPaintState(w);
    Unlink(w);
    RemoveQueuedFor(h);
}

BOOL DestroyWindow(HWND hWnd) {
    Window* w = Lookup(hWnd);
    if (!w || w->destroying) {
        SetLastError(1400);
        return FALSE;
    }
    // Windows owned by this one go first.
    if (!w->parent) {
        std::vector<HWND> owned;
        for (Window* t : S().topLevel)
            if (t->owner == hWnd)
                owned.push_back(t->hwnd);
        for (HWND o : owned)
            DestroyWindow(o);
        w = Lookup(hWnd);
        if (!w || w->destroying)
            return FALSE;
    }
    MarkDestroying(w);
    State& s = S();
    if (IsVisibleChain(w))
        InvalidateScreenArea(VisibleWindowOnScreen(w), w);
    w->style &= ~DWORD(WS_VISIBLE);
    if (s.capture && IsInSubtree(w, s.capture))
        ReleaseCapture();
    if (!w->parent && s.active == hWnd)
        ActivateNextAfter(hWnd);
    w = Lookup(hWnd);
    if (w && s.focus && IsInSubtree(w, s.focus))
        FocusLeavingSubtree(w, true);
    DestroyTree(hWnd);
    return TRUE;
}

// ---- Queries ----

BOOL IsWindow(HWND hWnd) {
    if (IsLiveHandle(hWnd))
        return TRUE;
    IRemoteWindowProvider* remote = GetRemoteWindowProvider();
    return remote && remote->IsRemote(hWnd) && remote->IsRemoteAlive(hWnd) ? TRUE : FALSE;
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
    Window* p = Lookup(hWndParent);
    Window* w = Lookup(hWnd);
    if (!p || !w)
        return FALSE;
    for (w = w->parent; w; w = w->parent)
        if (w == p)
            return TRUE;
    return FALSE;
}

BOOL IsWindowVisible(HWND hWnd) {
    Window* w = Lookup(hWnd);
    return w && IsVisibleChain(w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    Window* w = Lookup(hWnd);
    return w && w->Enabled() ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd) {
    Window* w = Lookup(hWnd);
    if (!w)
        return nullptr;
    if (w->parent)
        return w->parent->hwnd;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
    Window* w = Lookup(hWndChild);
    Window* np = hWndNewParent ? Lookup(hWndNewParent) : nullptr;
    if (!w || (hWndNewParent && !np) || (np && IsInSubtree(w, np->hwnd)))
        return nullptr;
    HWND old = w->parent ? w->parent->hwnd : nullptr;
    bool visible = IsVisibleChain(w);
    if (visible)
        InvalidateScreenArea(VisibleWindowOnScreen(w), w);
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    w->parent = np;
    if (np) {
        w->style = (w->style | WS_CHILD) & ~DWORD(WS_POPUP);
        w->owner = nullptr;
        np->children.insert(np->children.begin(), w);
    } else {
        w->style &= ~DWORD(WS_CHILD);
        InsertTopLevel(w);
    }
    if (IsVisibleChain(w))
        InvalidateWholeWindow(w);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
    Window* w = Lookup(hwnd);
    if (!w)
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        return w->parent ? w->parent->hwnd : nullptr;
    case GA_ROOT:
        return TopLevelOf(w)->hwnd;
    case GA_ROOTOWNER: {
        Window* t = TopLevelOf(w);
        while (t->owner && Lookup(t->owner))
            t = Lookup(t->owner);
        return t->hwnd;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    Window* w = Lookup(hWnd);
    if (!w)
        return nullptr;
    if (uCmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    if (uCmd == GW_OWNER)
        return w->parent ? nullptr : w->owner;
    auto& list = SiblingList(w);
    // A walk over the children asks for each one's next: the place found last time is mostly still right.
    auto it = w->siblingHint < list.size() && list[w->siblingHint] == w ? list.begin() + ptrdiff_t(w->siblingHint)
                                                                        : std::find(list.begin(), list.end(), w);
    if (it != list.end())
        w->siblingHint = size_t(it - list.begin());
    switch (uCmd) {
    case GW_HWNDFIRST:
        return list.front()->hwnd;
    case GW_HWNDLAST:
        return list.back()->hwnd;
    case GW_HWNDNEXT:
        return (it == list.end() || it + 1 == list.end()) ? nullptr : (*(it + 1))->hwnd;
    case GW_HWNDPREV:
        return (it == list.begin() || it == list.end()) ? nullptr : (*(it - 1))->hwnd;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd) {
    if (!hWnd)
        return S().topLevel.empty() ? nullptr : S().topLevel.front()->hwnd;
    return GetWindow(hWnd, GW_CHILD);
}

HWND GetNextWindow(HWND hWnd, UINT wCmd) {
    return GetWindow(hWnd, wCmd);
}

HWND GetDesktopWindow() {
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    if (!lpEnumFunc)
        return FALSE;
    std::vector<HWND> list;
    for (Window* t : S().topLevel)
        list.push_back(t->hwnd);
    for (HWND h : list)
        if (IsWindow(h) && !lpEnumFunc(h, lParam))
            break;
    return TRUE;
}

static void CollectDescendants(Window* w, std::vector<HWND>& out) {
    for (Window* c : w->children) {
        out.push_back(c->hwnd);
        CollectDescendants(c, out);
    }
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    Window* p = Lookup(hWndParent);
    if (!lpEnumFunc || !p)
        return FALSE;
    std::vector<HWND> list;
    CollectDescendants(p, list);
    for (HWND h : list)
        if (IsWindow(h) && !lpEnumFunc(h, lParam))
            break;
    return TRUE;
}

// No window of this process: perhaps another program's.
static HWND FindRemoteWindow(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
    IRemoteWindowProvider* remote = GetRemoteWindowProvider();
    return remote && !(lpClassName && IS_INTRESOURCE(lpClassName)) ? remote->FindRemote(lpClassName, lpWindowName)
                                                                   : nullptr;
}

HWND FindWindow(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
    std::shared_ptr<WindowClass> cls;
    if (lpClassName) {
        // Only the name the window manager knows counts here (a framework class is found by its prefixed name).
        if (IS_INTRESOURCE(lpClassName)) {
            cls = FindClass(lpClassName);
        } else {
            std::wstring key = DeviceCase::Fold(lpClassName);
            for (auto& c : S().classes)
                if (DeviceCase::Fold(c->name) == key)
                    cls = c;
        }
        if (!cls)
            return FindRemoteWindow(lpClassName, lpWindowName);
    }
    std::wstring title = lpWindowName ? DeviceCase::Fold(lpWindowName) : L"";
    for (Window* t : S().topLevel) {
        if (cls && t->cls != cls)
            continue;
        if (lpWindowName && DeviceCase::Fold(t->text) != title)
            continue;
        return t->hwnd;
    }
    return FindRemoteWindow(lpClassName, lpWindowName);
}

HWND WindowFromPoint(POINT Point) {
    Window* w = HitTest(Point);
    while (w && !w->Enabled() && w->parent)
        w = w->parent;
    return w && w->Enabled() ? w->hwnd : nullptr;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
    Window* p = Lookup(hWndParent);
    if (!p)
        return nullptr;
    if (!Contains(ClientRectOf(p), Point))
        return nullptr;
    POINT o = ClientOriginOnScreen(p);
    POINT sp{Point.x + o.x, Point.y + o.y};
    for (Window* c : p->children)
        if (Contains(WindowRectOnScreen(c), sp))
            return c->hwnd;
    return hWndParent;
}

int GetSystemMetrics(int nIndex) {
    RECT s = ScreenRect();
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return s.right;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
        return s.bottom;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 13;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 0;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CMOUSEBUTTONS:
        return 1;
    default:
        return 0;
    }
}

BOOL SystemParametersInfo(UINT uiAction, UINT, PVOID pvParam, UINT) {
    if (uiAction == SPI_GETWORKAREA && pvParam) {
        *static_cast<RECT*>(pvParam) = ScreenRect();
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

WINDOWCREATEHOOK SetNextWindowCreateHook(WINDOWCREATEHOOK pfnHook, void* pContext) {
    State& s = S();
    WINDOWCREATEHOOK old = s.createHook;
    s.createHook = pfnHook;
    s.createHookContext = pContext;
    return old;
}

void ResetWindowSystem(bool unregisterClasses) {
    State& s = S();
    s.uiThread.store(GetCurrentThreadId());
    while (!s.topLevel.empty()) {
        Window* t = s.topLevel.front();
        HWND h = t->hwnd;
        DestroyWindow(h);
        if (Window* still = Lookup(h)) {
            // A window that is being destroyed further up the stack: take it out of the tree at least.
            auto& list = s.topLevel;
            list.erase(std::remove(list.begin(), list.end(), still), list.end());
        }
    }
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        s.queue.clear();
        for (SentItem* item : s.sent) {
            item->result = 0;
            item->done = true;
        }
        s.sent.clear();
        s.quitPosted = false;
        s.quitCode = 0;
    }
    s.queueCv.notify_all();
    s.translated.clear();
    s.timers.clear();
    s.focus = s.active = s.capture = s.focusRequest = nullptr;
    ResetInputState();
    s.desktopInvalid = ScreenRect();
    s.waitCursor = false;
    s.cursorHandle = nullptr;
    s.createHook = nullptr;
    s.createHookContext = nullptr;
    s.modalFilter = nullptr;
    s.presentedGeneration = ~uint64_t(0);
    ClearRecordedBeeps();
    if (unregisterClasses)
        s.classes.erase(std::remove_if(s.classes.begin(), s.classes.end(),
                                       [](const std::shared_ptr<WindowClass>& c) { return !c->system; }),
                        s.classes.end());
    FreeGraveyardIfIdle();
}
