// CWnd: attaching objects to windows, the window procedure of the layer, message routing through the maps and
// reflection of control notifications.
#include "platform/mfc/CWnd.h"

#include "platform/core/DebugOutput.h"
#include "platform/mfc/CWinApp.h"

#include <exception>
#include <vector>

// Binds C++ objects to windows and turns window messages into calls of message map handlers. A
// permanent object is stored on its window; other handles get temporary wrappers that are dropped
// at idle time. Creation sets a hook that attaches the object before the first messages arrive,
// and AfxWndProc then leads each message through WindowProc and OnWndMsg to a handler, or to
// DefWindowProc when none takes it. Commands, notifications, colour requests and scroll messages
// are first offered to the child control they come from. WM_NCDESTROY ends the bond, and
// PostNcDestroy is the object's last call.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// clang-format off
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()
// clang-format on

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {
// Holds wrappers for windows without a permanent object. They are looked up by handle and do not
// own the window.
AfxHandleMap<HWND, CWnd>& TempMap() {
    static AfxHandleMap<HWND, CWnd> s_map;
    return s_map;
}

// The message each window procedure call is handling, innermost last: Default() and ReflectLastMsg use it.
struct CurrentMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// A stack is needed because a handler can send messages, which re-enter AfxWndProc before the
// outer call has finished.
std::vector<CurrentMessage>& MessageStack() {
    static std::vector<CurrentMessage> s_stack;
    return s_stack;
}
// Looks only at the innermost entry. When that one belongs to another window, the answer is null,
// and Default() then does nothing and returns 0.
const CurrentMessage* CurrentFor(HWND hWnd) {
    auto& stack = MessageStack();
    return !stack.empty() && stack.back().hWnd == hWnd ? &stack.back() : nullptr;
}

bool IsSpecialInsertAfter(HWND h) {
    // These values are positions in the stacking order, not windows. The constants wndTop and its
    // companions carry them in m_hWnd, so the destructor must not treat them as something to
    // destroy.
    return h == HWND_TOP || h == HWND_BOTTOM || h == HWND_TOPMOST || h == HWND_NOTOPMOST;
}

const wchar_t kAfxWndClass[] = L"AfxWnd";

LPCTSTR AfxWndClassName() {
    static bool s_registered = false;
    if (!s_registered) {
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kAfxWndClass;
        WNDCLASS existing;
        // A class that already exists counts as success. If registration fails, the flag stays
        // false and the next call tries again.
        s_registered = ::GetClassInfo(wc.hInstance, kAfxWndClass, &existing) || ::RegisterClass(&wc) != 0;
    }
    return kAfxWndClass;
}
} // namespace

CWnd* AfxWndFromHandle(HWND hWnd) {
    return CWnd::FromHandle(hWnd);
}

void AfxDeleteTempWnds() {
    // With m_hWnd cleared, the destructor of a wrapper leaves the real window alone.
    TempMap().DeleteTemporary([](CWnd* p) { p->m_hWnd = nullptr; });
}

void AfxDeleteTempMaps() {
    AfxDeleteTempWnds();
    AfxDeleteTempDCs();
    AfxDeleteTempGdiObjects();
}

// Attaches the object to the window being created (the window system calls this before WM_NCCREATE).
void AfxHookAttach(HWND hWnd, LPCREATESTRUCT, void* pContext) {
    auto* pWnd = static_cast<CWnd*>(pContext);
    // Acts only when neither side is bound yet: the object has no window and the window has no
    // permanent object.
    if (pWnd && !pWnd->m_hWnd && !CWnd::FromHandlePermanent(hWnd))
        pWnd->AttachAndSubclass(hWnd);
}

// The window procedure of attached windows. Without a permanent object, a message gets the
// system's default handling.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProc(hWnd, message, wParam, lParam);

    auto& stack = MessageStack();
    // The entry is pushed before the handler runs and popped after it. Both catch blocks fall
    // through to the pop, so the stack stays balanced after an exception, and the result is then
    // 0.
    stack.push_back({hWnd, message, wParam, lParam});
    LRESULT result = 0;
    // A handler's exception must not unwind through the window system: it ends the handling of this message.
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        OutputDebugStringA("Valdrex: exception in a message handler: ");
        OutputDebugStringA(e.what());
        OutputDebugStringA("\n");
    } catch (...) {
        OutputDebugStringA("Valdrex: exception in a message handler\n");
    }
    stack.pop_back();
    // WM_NCDESTROY is the last message of a window. The handler may have detached or deleted the
    // object, so the pointer is compared with the stored one before it is used. OnNcDestroyed may
    // delete the object too, so nothing touches pWnd afterwards.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->OnNcDestroyed();
    return result;
}

// ---- Handles and objects ----

CWnd::~CWnd() {
    // Only a permanent object destroys its window; a temporary wrapper fails the last test. The
    // derived parts of the object are already gone here, so messages sent during destruction reach
    // CWnd's own virtual methods. A class that needs its handlers for them must destroy the window
    // earlier.
    if (m_hWnd && !IsSpecialInsertAfter(m_hWnd) && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // Still set when WM_NCDESTROY did not pass through AfxWndProc, as with a window bound by
        // Attach alone.
        if (m_hWnd)
            Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    // The cast relies on the stored pointer being a CWnd*, which is what Attach and
    // AttachAndSubclass put there.
    return hWnd ? static_cast<CWnd*>(::GetWindowObject(hWnd)) : nullptr;
}

// Prefers the permanent object. Otherwise it returns a temporary wrapper, valid only until the
// temporary maps are cleared.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    return TempMap().FromHandle<CWnd>(hWnd, [](HWND h) {
        auto p = std::make_unique<CWnd>();
        p->m_hWnd = h;
        return p;
    });
}

BOOL CWnd::Attach(HWND hWndNew) {
    // One window has at most one permanent object and one object at most one window. Attach leaves
    // the window procedure as it is, so messages do not reach the map of this object;
    // SubclassWindow is the call for that.
    if (!hWndNew || m_hWnd || !::IsWindow(hWndNew) || FromHandlePermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    ::SetWindowObject(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    // A temporary wrapper or a special handle just forgets its value; the window is changed only
    // when this object is the one stored on it.
    if (h && FromHandlePermanent(h) == this) {
        // A window left behind must keep its own procedure, not ours without an object.
        if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtr(h, GWLP_WNDPROC)) == AfxWndProc)
            ::SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        ::SetWindowObject(h, nullptr);
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return h;
}

// The order matters: the object is bound first, so PreSubclassWindow can use m_hWnd and the first
// message through AfxWndProc finds its object.
void CWnd::AttachAndSubclass(HWND hWnd) {
    m_hWnd = hWnd;
    ::SetWindowObject(hWnd, this);
    PreSubclassWindow();
    auto old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // A window of the layer's own class already has AfxWndProc. Keeping that as the previous
    // procedure would make DefWindowProc call back into AfxWndProc without end, so null is stored
    // and the system default is used.
    m_pfnSuper = old == AfxWndProc ? nullptr : old;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!hWnd || m_hWnd || !::IsWindow(hWnd) || FromHandlePermanent(hWnd))
        return FALSE;
    AttachAndSubclass(hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    // A control that does not exist gives a null handle, which SubclassWindow refuses with FALSE.
    return pParent ? SubclassWindow(::GetDlgItem(pParent->m_hWnd, int(nID))) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    return Detach();
}

void CWnd::OnNcDestroyed() {
    // The main window is recognised by its object, so m_pMainWnd must point to the permanent
    // object and not to a temporary wrapper.
    const bool mainWindow = AfxGetMainWnd() == this;
    Detach();
    // The main window going ends the message loop.
    if (mainWindow)
        ::PostQuitMessage(0);
    // Comes last because an override may delete the object.
    PostNcDestroy();
}

void CWnd::HookNextCreate() {
    ::SetNextWindowCreateHook(&AfxHookAttach, this);
}

// ---- Creation and destruction ----

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*) {
    // WS_CHILD is added whatever the caller passes; windows without it are made through CreateEx.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // The rectangle becomes a position and a size: left 10, top 20, right 110, bottom 50 gives 100
    // by 30 at (10, 20). The control's ID travels in the menu parameter, as is usual for child
    // windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(UINT_PTR(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName ? lpszClassName : AfxWndClassName();
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field of cs before the window is made. On refusal,
    // PostNcDestroy gives a self-deleting object its chance to go, so no member may be used after
    // it.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Set directly before the call, so that the object is already attached when WM_NCCREATE and
    // WM_CREATE arrive and its handlers see them.
    HookNextCreate();
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                              cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    ::SetNextWindowCreateHook(nullptr, nullptr);
    if (!h)
        return FALSE;
    // Covers a window that came up without the hook having attached this object.
    if (m_hWnd != h && !m_hWnd)
        SubclassWindow(h);
    return m_hWnd == h;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// ---- Message routing ----

LRESULT CWnd::Default() {
    // Repeats the default handling with the parameters as they arrived, so changes a handler made
    // to its own copies have no effect here.
    const CurrentMessage* cur = CurrentFor(m_hWnd);
    return cur ? DefWindowProc(cur->message, cur->wParam, cur->lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed control keeps its built-in behaviour through its former procedure; other
    // windows go to the system default.
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

static bool IsCtlColorMessage(UINT message) {
    // The colour messages have consecutive numbers, so one range test covers them.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// FALSE means nobody handled the message, and WindowProc then calls DefWindowProc. The result is
// written only when the message was handled.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        result = 1;
    } else if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &result))
            return FALSE;
    } else {
        // All the colour messages share one map key, while the handler still receives the original
        // message and can tell the control types apart.
        const UINT key = IsCtlColorMessage(message) ? UINT(WM_CTLCOLOR) : message;
        if (!CallMapHandler(key, message, wParam, lParam, result))
            return FALSE;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low half is the ID and the high half the code: 0x00010065 is code 1 from ID 101.
    const UINT nID = LOWORD(wParam);
    const WORD nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    // Menu and accelerator commands have no control handle and go straight to the map. A control
    // with a permanent object is asked first, and if it handles the command, the parent's map is
    // not consulted.
    if (hWndCtrl && hWndCtrl != m_hWnd) {
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        if (pChild && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(nID, int(nCode), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    if (pNMHDR->hwndFrom != m_hWnd) {
        CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
        if (pChild && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
            return TRUE;
    }
    LRESULT dummy = 0;
    // A null pResult is replaced by a local, so handlers can write their result without a test.
    AFX_NOTIFY notify{pResult ? pResult : &dummy, pNMHDR};
    // The high half marks the code as a notification, so it cannot match a plain command code.
    // NM_CLICK, which is -2, becomes 0x004EFFFE.
    return OnCmdMsg(UINT(pNMHDR->idFrom), int(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks in the control's own map for a message that was sent to its parent. WM_REFLECT_BASE is
// added to the keys, so these entries stay apart from those for messages sent to the control
// itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        LRESULT r = 0;
        // The ID is 0 because the control is handling its own message and needs no ID to find the
        // entry.
        if (!OnCmdMsg(0, int(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)), &r, nullptr))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (!pNMHDR)
            return FALSE;
        LRESULT dummy = 0;
        AFX_NOTIFY notify{pResult ? pResult : &dummy, pNMHDR};
        return OnCmdMsg(0, int(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    UINT key = 0;
    if (IsCtlColorMessage(message))
        key = WM_REFLECT_BASE + WM_CTLCOLOR;
    else if (message == WM_HSCROLL || message == WM_VSCROLL)
        key = WM_REFLECT_BASE + message;
    else
        return FALSE;
    LRESULT result = 0;
    if (!CallMapHandler(key, message, wParam, lParam, result))
        return FALSE;
    if (pResult)
        *pResult = result;
    return TRUE;
}

// FALSE means either no entry or a handler that declined. In both cases result is left unchanged.
BOOL CWnd::CallMapHandler(UINT key, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), key, 0, 0);
    if (!e)
        return FALSE;
    AfxMsgCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    if (!e->pfn(this, call))
        return FALSE;
    result = call.result;
    return TRUE;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    CWnd* pChild = FromHandlePermanent(hWndChild);
    auto& stack = MessageStack();
    if (!pChild || stack.empty())
        return FALSE;
    // Copied, not referenced: the handler can cause nested messages that grow the vector and move
    // its entries.
    const CurrentMessage cur = stack.back();
    return pChild->OnChildNotify(cur.message, cur.wParam, cur.lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    // Goes from the target window up through its parents until one takes the message. hWndStop
    // itself still gets its turn before the walk ends.
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p && p->PreTranslateMessage(pMsg))
            return TRUE;
        // A top-level window ends the walk: its "parent" would be its owner.
        if (h == hWndStop || !(DWORD(::GetWindowLong(h, GWL_STYLE)) & WS_CHILD))
            break;
    }
    return FALSE;
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT r = 0;
    // The control may choose its own brush; otherwise the default handling supplies one. The
    // handle comparison keeps a window from reflecting its message to itself.
    if (pWnd && pWnd->m_hWnd != m_hWnd && ReflectLastMsg(pWnd->m_hWnd, &r))
        return reinterpret_cast<HBRUSH>(r);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CWnd* pScrollBar) {
    // A scroll bar control gets the message back first. The window's own scroll bars come without
    // a control and go to the default handling.
    if (pScrollBar && pScrollBar->m_hWnd != m_hWnd && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CWnd* pScrollBar) {
    if (pScrollBar && pScrollBar->m_hWnd != m_hWnd && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

// ---- Window functions ----

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    const DWORD style = GetStyle();
    // Removal comes before adding, so a bit named in both ends up set: style 5, remove 1, add 3
    // gives 7. FALSE is also the answer when nothing changed.
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(newStyle));
    // Size, position and order are held fixed, so only the extra flags take effect, such as
    // SWP_FRAMECHANGED to recompute the frame.
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    const DWORD style = GetExStyle();
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, LONG(newStyle));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

void CWnd::GetWindowText(CString& rString) const {
    const int len = ::GetWindowTextLength(m_hWnd);
    // One more character leaves room for the terminating null. The buffer is then cut to the
    // number really copied, which may be below the announced length.
    std::wstring buf(size_t(len) + 1, L'\0');
    const int got = ::GetWindowText(m_hWnd, buf.data(), len + 1);
    buf.resize(size_t(got < 0 ? 0 : got));
    rString = CString(std::move(buf));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing control yields an empty string and 0, not the caller's old text.
    rString.Empty();
    HWND h = ::GetDlgItem(m_hWnd, nID);
    if (!h)
        return 0;
    FromHandle(h)->GetWindowText(rString);
    return rString.GetLength();
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName) {
    return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    // Treats the rectangle as two points, left-top and right-bottom, which relies on the order of
    // the fields in RECT.
    auto* pts = reinterpret_cast<LPPOINT>(lpRect);
    ::ClientToScreen(m_hWnd, &pts[0]);
    ::ClientToScreen(m_hWnd, &pts[1]);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    auto* pts = reinterpret_cast<LPPOINT>(lpRect);
    ::ScreenToClient(m_hWnd, &pts[0]);
    ::ScreenToClient(m_hWnd, &pts[1]);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // A null pointer means the top of the stacking order. Passing SWP_NOZORDER in nFlags keeps the
    // present order.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    HWND hOwner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
    CRect rcArea(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (hOwner && ::IsWindowVisible(hOwner)) {
        // A child is positioned in its parent's client coordinates, a top-level window in screen
        // coordinates, so the area is fetched in the matching system.
        if (GetStyle() & WS_CHILD)
            ::GetClientRect(hOwner, &rcArea);
        else
            ::GetWindowRect(hOwner, &rcArea);
    }
    // Half the spare width goes to the left: an area 1024 wide starting at 0 and a window 300 wide
    // give x = 362. A window wider than the area starts left of it.
    const int x = rcArea.left + (rcArea.Width() - rcWnd.Width()) / 2;
    const int y = rcArea.top + (rcArea.Height() - rcWnd.Height()) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::ReleaseDC(CDC* pDC) {
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return ::MessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}
