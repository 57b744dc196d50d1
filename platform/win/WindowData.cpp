// What a window carries: its text, styles, identifier, procedure (subclassing through GWL_WNDPROC), user data,
// extra bytes, properties and the object of the MFC layer; and the default window procedure.
// Left out on purpose: WM_STYLECHANGING/WM_STYLECHANGED notifications, non-client messages beyond drawing the
// frame, system commands.

#include "platform/win/WinInternal.h"

#include "platform/gfx/Gdi.h"

#include <algorithm>
#include <cstring>

using namespace win;

int GetWindowText(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0)
        return 0;
    lpString[0] = 0;
    if (!Lookup(hWnd))
        return 0;
    return int(SendMessage(hWnd, WM_GETTEXT, WPARAM(nMaxCount), LPARAM(lpString)));
}

int GetWindowTextLength(HWND hWnd) {
    if (!Lookup(hWnd))
        return 0;
    return int(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hWnd, LPCWSTR lpString) {
    if (!Lookup(hWnd))
        return FALSE;
    return SendMessage(hWnd, WM_SETTEXT, 0, LPARAM(lpString)) ? TRUE : FALSE;
}

static bool ExtraSlot(Window* w, int nIndex, size_t size) {
    return nIndex >= 0 && size_t(nIndex) + size <= w->extra.size();
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex) {
    Window* w = Lookup(hWnd);
    if (!w) {
        SetLastError(1400);
        return 0;
    }
    switch (nIndex) {
    case GWL_WNDPROC:
        return LONG_PTR(w->proc);
    case GWL_HINSTANCE:
        return LONG_PTR(w->instance);
    case GWL_HWNDPARENT:
        return LONG_PTR(w->parent ? w->parent->hwnd : w->owner);
    case GWL_ID:
        return LONG_PTR(w->id);
    case GWL_STYLE:
        return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE:
        return LONG_PTR(LONG(w->exStyle));
    case GWL_USERDATA:
        return w->userData;
    default:
        break;
    }
    if (ExtraSlot(w, nIndex, sizeof(LONG_PTR))) {
        LONG_PTR v;
        std::memcpy(&v, w->extra.data() + nIndex, sizeof v);
        return v;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR v) {
    Window* w = Lookup(hWnd);
    if (!w) {
        SetLastError(1400);
        return 0;
    }
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GWL_WNDPROC:
        if (v)
            w->proc = WNDPROC(v);
        break;
    case GWL_HINSTANCE:
        w->instance = HINSTANCE(v);
        break;
    case GWL_HWNDPARENT:
        if (!w->parent)
            w->owner = Lookup(HWND(v)) ? HWND(v) : nullptr;
        break;
    case GWL_ID:
        w->id = UINT(v);
        break;
    case GWL_STYLE: {
        DWORD before = w->style;
        w->style = DWORD(v);
        if ((before ^ w->style) & (WS_BORDER | WS_DLGFRAME) && IsVisibleChain(w))
            InvalidateWholeWindow(w);
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = DWORD(v);
        break;
    case GWL_USERDATA:
        w->userData = v;
        break;
    default:
        if (ExtraSlot(w, nIndex, sizeof(LONG_PTR)))
            std::memcpy(w->extra.data() + nIndex, &v, sizeof v);
        else
            SetLastError(ERROR_INVALID_PARAMETER);
    }
    return old;
}

LONG GetWindowLong(HWND hWnd, int nIndex) {
    Window* w = Lookup(hWnd);
    if (w && nIndex >= 0 && !ExtraSlot(w, nIndex, sizeof(LONG_PTR)) && ExtraSlot(w, nIndex, sizeof(LONG))) {
        LONG v;
        std::memcpy(&v, w->extra.data() + nIndex, sizeof v);
        return v;
    }
    return LONG(GetWindowLongPtr(hWnd, nIndex));
}

LONG SetWindowLong(HWND hWnd, int nIndex, LONG v) {
    Window* w = Lookup(hWnd);
    if (w && nIndex >= 0 && !ExtraSlot(w, nIndex, sizeof(LONG_PTR)) && ExtraSlot(w, nIndex, sizeof(LONG))) {
        LONG old;
        std::memcpy(&old, w->extra.data() + nIndex, sizeof old);
        std::memcpy(w->extra.data() + nIndex, &v, sizeof v);
        return old;
    }
    // Pointer-sized slots (DWL_MSGRESULT and the like) take the value sign-extended.
    return LONG(SetWindowLongPtr(hWnd, nIndex, LONG_PTR(v)));
}

BOOL SetProp(HWND hWnd, LPCWSTR lpString, HANDLE hData) {
    Window* w = Lookup(hWnd);
    if (!w || !lpString)
        return FALSE;
    w->props[DeviceCase::Fold(lpString)] = hData;
    return TRUE;
}

HANDLE GetProp(HWND hWnd, LPCWSTR lpString) {
    Window* w = Lookup(hWnd);
    if (!w || !lpString)
        return nullptr;
    auto it = w->props.find(DeviceCase::Fold(lpString));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hWnd, LPCWSTR lpString) {
    Window* w = Lookup(hWnd);
    if (!w || !lpString)
        return nullptr;
    auto it = w->props.find(DeviceCase::Fold(lpString));
    if (it == w->props.end())
        return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

void SetWindowObject(HWND hWnd, void* pObject) {
    if (Window* w = Lookup(hWnd))
        w->object = pObject;
}

void* GetWindowObject(HWND hWnd) {
    Window* w = Lookup(hWnd);
    return w ? w->object : nullptr;
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

// ---- The default window procedure ----

namespace win {

// The colours a control gets when its parent does not choose: edits and lists on the window colour, everything
// else on the static colour.
LRESULT DefaultDialogColor(HDC hdc, UINT msg) {
    struct Colors {
        UINT msg;
        int text;
        int back;
    };
    static const Colors kColors[] = {
        {WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW},
        {WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW},
        {WM_CTLCOLORBTN, COLOR_BTNTEXT, COLOR_STATIC},
        {WM_CTLCOLORSTATIC, COLOR_STATICTEXT, COLOR_STATIC},
        {WM_CTLCOLORDLG, COLOR_STATICTEXT, COLOR_STATIC},
        {WM_CTLCOLORMSGBOX, COLOR_STATICTEXT, COLOR_STATIC},
        {WM_CTLCOLORSCROLLBAR, COLOR_WINDOWTEXT, COLOR_SCROLLBAR},
    };
    for (const Colors& c : kColors)
        if (c.msg == msg) {
            if (hdc) {
                SetTextColor(hdc, GetSysColor(c.text));
                SetBkColor(hdc, GetSysColor(c.back));
            }
            return LRESULT(GetSysColorBrush(c.back));
        }
    return 0;
}

static HBRUSH ClassBrush(Window* w) {
    HBRUSH b = w->cls->wc.hbrBackground;
    uintptr_t v = uintptr_t(b);
    if (v >= 1 && v <= uintptr_t(COLOR_STATICTEXT + 1))
        return GetSysColorBrush(int(v - 1));
    return b;
}

} // namespace win

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hWnd);
    if (!w)
        return 0;
    switch (Msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = (lParam && !IS_INTRESOURCE(lParam)) ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        return TRUE;
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<LPWSTR>(lParam);
        if (!buf || wParam == 0)
            return 0;
        size_t n = std::min(w->text.size(), size_t(wParam) - 1);
        std::copy_n(w->text.c_str(), n, buf);
        buf[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ERASEBKGND: {
        HBRUSH b = ClassBrush(w);
        if (!b)
            return 0;
        RECT clip;
        GetClipBox(HDC(wParam), &clip);
        FillRect(HDC(wParam), &clip, b);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!wp)
            return 0;
        RECT in = FrameInsets(w->style, w->exStyle);
        RECT client = ClientRectOf(w);
        if (!(wp->flags & SWP_NOMOVE))
            SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + in.left, w->rect.top + in.top));
        if (!(wp->flags & SWP_NOSIZE) && Lookup(hWnd))
            SendMessage(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        return 0;
    }
    case WM_ACTIVATE:
        // An activated window takes the focus unless the focus already lies in it (or is on its way there).
        if (LOWORD(wParam) != WA_INACTIVE) {
            State& s = S();
            if (!(s.focus && IsInSubtree(w, s.focus)) && !(s.focusRequest && IsInSubtree(w, s.focusRequest)))
                SetFocus(hWnd);
        }
        return 0;
    case WM_SETREDRAW:
        w->noRedraw = !wParam;
        return 0;
    case WM_CANCELMODE:
        if (S().capture == hWnd)
            ReleaseCapture();
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return DefaultDialogColor(HDC(wParam), Msg);
    case WM_NCHITTEST:
        return 1; // HTCLIENT
    default:
        return 0;
    }
}
