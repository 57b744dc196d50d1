// Window position, size, z-order and visibility: SetWindowPos and what builds on it (ShowWindow, MoveWindow,
// BringWindowToTop), coordinates and rectangles. Whatever a change uncovers is invalidated, so the screen is
// recomposed in z-order by the next paint.
// Left out on purpose: minimised and maximised states (SW_MINIMIZE hides, SW_MAXIMIZE shows), WM_NCCALCSIZE.

#include "platform/win/WinInternal.h"

#include <algorithm>

namespace win {

// Moves w within its siblings as SetWindowPos's hWndInsertAfter says. True when the order changed.
static bool PlaceInZOrder(Window* w, HWND after) {
    auto& list = SiblingList(w);
    std::vector<Window*> before = list;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (!w->parent) {
        if (after == HWND_TOPMOST)
            w->exStyle |= WS_EX_TOPMOST;
        else if (after == HWND_NOTOPMOST)
            w->exStyle &= ~DWORD(WS_EX_TOPMOST);
    }
    size_t firstPlain = 0;
    if (!w->parent)
        while (firstPlain < list.size() && (list[firstPlain]->exStyle & WS_EX_TOPMOST))
            ++firstPlain;
    bool topmost = !w->parent && (w->exStyle & WS_EX_TOPMOST);
    size_t pos;
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        pos = topmost ? 0 : firstPlain;
    } else if (after == HWND_BOTTOM) {
        pos = topmost ? firstPlain : list.size();
    } else {
        Window* a = Lookup(after);
        auto it = a ? std::find(list.begin(), list.end(), a) : list.end();
        pos = it == list.end() ? (topmost ? 0 : firstPlain) : size_t(it - list.begin()) + 1;
        // A plain window never goes above the topmost ones, nor a topmost one below them.
        if (!w->parent)
            pos = topmost ? std::min(pos, firstPlain) : std::max(pos, firstPlain);
    }
    list.insert(list.begin() + long(pos), w);
    if (!w->parent)
        KeepOwnedAbove(w);
    return list != before;
}

void KeepOwnedAbove(Window* owner) {
    auto& list = S().topLevel;
    std::vector<Window*> owned;
    for (Window* t : list)
        if (t != owner && t->owner == owner->hwnd)
            owned.push_back(t);
    if (owned.empty())
        return;
    for (Window* o : owned)
        list.erase(std::remove(list.begin(), list.end(), o), list.end());
    auto at = std::find(list.begin(), list.end(), owner);
    list.insert(at, owned.begin(), owned.end());
    for (Window* o : owned)
        KeepOwnedAbove(o);
}

void BringToTopInternal(Window* w) {
    bool visible = IsVisibleChain(w);
    if (PlaceInZOrder(w, HWND_TOP) && visible)
        InvalidateWholeWindow(w);
}

} // namespace win

using namespace win;

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    Window* w = Lookup(hWnd);
    if (!w) {
        SetLastError(1400);
        return FALSE;
    }
    WINDOWPOS wp;
    wp.hwnd = hWnd;
    wp.hwndInsertAfter = hWndInsertAfter;
    wp.x = (uFlags & SWP_NOMOVE) ? w->rect.left : X;
    wp.y = (uFlags & SWP_NOMOVE) ? w->rect.top : Y;
    wp.cx = (uFlags & SWP_NOSIZE) ? w->rect.right - w->rect.left : std::max(cx, 0);
    wp.cy = (uFlags & SWP_NOSIZE) ? w->rect.bottom - w->rect.top : std::max(cy, 0);
    wp.flags = uFlags;
    if ((wp.flags & SWP_SHOWWINDOW) && w->Visible())
        wp.flags &= ~UINT(SWP_SHOWWINDOW);
    if ((wp.flags & SWP_HIDEWINDOW) && !w->Visible())
        wp.flags &= ~UINT(SWP_HIDEWINDOW);
    if (!(wp.flags & SWP_NOSENDCHANGING)) {
        SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, LPARAM(&wp));
        w = Lookup(hWnd);
        if (!w)
            return FALSE;
    }
    wp.cx = std::max(wp.cx, 0);
    wp.cy = std::max(wp.cy, 0);

    bool wasShown = IsVisibleChain(w);
    RECT oldArea = wasShown ? VisibleWindowOnScreen(w) : RECT{};
    RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    bool moved = newRect.left != w->rect.left || newRect.top != w->rect.top;
    bool sized = (newRect.right - newRect.left) != (w->rect.right - w->rect.left) ||
                 (newRect.bottom - newRect.top) != (w->rect.bottom - w->rect.top);
    w->rect = newRect;
    bool restacked = !(wp.flags & SWP_NOZORDER) && PlaceInZOrder(w, wp.hwndInsertAfter);
    if (wp.flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW)
        w->style &= ~DWORD(WS_VISIBLE);
    bool nowShown = IsVisibleChain(w);
    bool changed = moved || sized || restacked || (wp.flags & SWP_FRAMECHANGED);

    // Composition: what the window left is repainted by what lies there, the window repaints where it is now.
    if (wasShown && (!nowShown || changed))
        InvalidateScreenArea(oldArea, w);
    if (nowShown && (!wasShown || changed))
        InvalidateWholeWindow(w);

    State& s = S();
    if ((wp.flags & SWP_HIDEWINDOW) && wasShown) {
        if (!w->parent && s.active == hWnd)
            ActivateNextAfter(hWnd);
        w = Lookup(hWnd);
        if (w && s.focus && IsInSubtree(w, s.focus))
            FocusLeavingSubtree(w, false);
    }
    w = Lookup(hWnd);
    if (!w)
        return TRUE;
    if ((wp.flags & SWP_SHOWWINDOW) && !w->parent && !(wp.flags & SWP_NOACTIVATE) && w->Enabled())
        SetActiveWindow(hWnd);
    if (!moved)
        wp.flags |= SWP_NOMOVE;
    if (!sized)
        wp.flags |= SWP_NOSIZE;
    if (!restacked)
        wp.flags |= SWP_NOZORDER;
    if (Lookup(hWnd) && (changed || (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))))
        SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&wp));
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    Window* w = Lookup(hWnd);
    if (!w) {
        SetLastError(1400);
        return FALSE;
    }
    bool was = w->Visible();
    bool show = nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE;
    bool activate =
        show && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWMINNOACTIVE && !w->parent;
    if (show == was) {
        if (activate && S().active != hWnd && w->Enabled())
            SetActiveWindow(hWnd);
        return was ? TRUE : FALSE;
    }
    SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!Lookup(hWnd))
        return was ? TRUE : FALSE;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (!activate)
        flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags);
    return was ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd) {
    Window* w = Lookup(hWnd);
    if (!w)
        return FALSE;
    if (!w->parent && w->Visible() && w->Enabled())
        SetActiveWindow(hWnd);
    w = Lookup(hWnd);
    if (w)
        BringToTopInternal(w);
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    Window* w = Lookup(hWnd);
    if (!w || !lpRect)
        return FALSE;
    *lpRect = WindowRectOnScreen(w);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    Window* w = Lookup(hWnd);
    if (!w || !lpRect)
        return FALSE;
    *lpRect = ClientRectOf(w);
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    Window* w = Lookup(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    POINT o = ClientOriginOnScreen(w);
    lpPoint->x += o.x;
    lpPoint->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    Window* w = Lookup(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    POINT o = ClientOriginOnScreen(w);
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    Window* from = Lookup(hWndFrom);
    Window* to = Lookup(hWndTo);
    if ((hWndFrom && !from) || (hWndTo && !to)) {
        SetLastError(1400);
        return 0;
    }
    POINT a = from ? ClientOriginOnScreen(from) : POINT{};
    POINT b = to ? ClientOriginOnScreen(to) : POINT{};
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    return int((uint32_t(uint16_t(dx)) | (uint32_t(uint16_t(dy)) << 16)));
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL, DWORD dwExStyle) {
    if (!lpRect)
        return FALSE;
    RECT in = FrameInsets(dwStyle, dwExStyle);
    lpRect->left -= in.left;
    lpRect->top -= in.top;
    lpRect->right += in.right;
    lpRect->bottom += in.bottom;
    return TRUE;
}
