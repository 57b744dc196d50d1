// Focus and activation. SetFocus sends WM_KILLFOCUS to the window losing the focus and WM_SETFOCUS to the one
// gaining it, and activates the new focus window's top-level window when it is shown; activation sends
// WM_ACTIVATE to the window deactivated and to the one activated and brings the latter to the top. When the focus
// window is hidden, disabled or destroyed, the focus goes to its top-level window (the dialog, which keeps it
// there); when the active window goes, the window it belongs to, else the topmost shown one, becomes active.
// Left out on purpose: WM_NCACTIVATE, WM_ACTIVATEAPP, WM_MOUSEACTIVATE, foreground locks.

#include "platform/win/WinInternal.h"

namespace win {

void FocusLeavingSubtree(Window* w, bool destroying) {
    State& s = S();
    if (!s.focus || !IsInSubtree(w, s.focus))
        return;
    Window* top = TopLevelOf(w);
    if (top != w && !(destroying && top->destroying)) {
        SetFocus(top->hwnd);
        return;
    }
    if (top->dlg)
        DialogSaveFocus(top);
    SetFocus(nullptr);
}

void ActivateNextAfter(HWND leaving) {
    State& s = S();
    Window* old = Lookup(leaving);
    auto eligible = [&](Window* t) {
        return t && t->hwnd != leaving && !t->destroying && t->Visible() && t->Enabled() &&
               !(old && t->owner == leaving);
    };
    Window* next = nullptr;
    if (old && eligible(Lookup(old->owner)))
        next = Lookup(old->owner);
    for (size_t i = 0; !next && i < s.topLevel.size(); ++i)
        if (eligible(s.topLevel[i]))
            next = s.topLevel[i];
    if (next) {
        SetActiveWindow(next->hwnd);
        return;
    }
    s.active = nullptr;
    if (old)
        SendMessage(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
}

} // namespace win

using namespace win;

// A dialog remembers the control that had the focus when the focus leaves the dialog, however it leaves, so that
// the control gets it back when the dialog is activated again.
static void RememberFocusLeaving(HWND old, Window* newTop) {
    Window* o = Lookup(old);
    if (!o)
        return;
    Window* oldTop = TopLevelOf(o);
    if (oldTop != newTop && oldTop->dlg && oldTop != o)
        oldTop->dlg->focusSave = old;
}

HWND SetFocus(HWND hWnd) {
    State& s = S();
    HWND old = IsLiveHandle(s.focus) ? s.focus : nullptr;
    if (!hWnd) {
        RememberFocusLeaving(old, nullptr);
        s.focus = nullptr;
        if (old)
            SendMessage(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    Window* w = Lookup(hWnd);
    if (!w) {
        SetLastError(1400);
        return nullptr;
    }
    if (hWnd == old)
        return old;
    Window* top = TopLevelOf(w);
    if (top->hwnd != s.active && top->Visible() && top->Enabled()) {
        HWND pending = s.focusRequest;
        s.focusRequest = hWnd;
        SetActiveWindow(top->hwnd);
        s.focusRequest = pending;
        if (!Lookup(hWnd))
            return nullptr;
        old = IsLiveHandle(s.focus) ? s.focus : nullptr;
        if (hWnd == old)
            return old;
    }
    RememberFocusLeaving(old, TopLevelOf(w));
    // While WM_KILLFOCUS is handled nobody has the focus; if the handler gives it to someone else, that wins.
    s.focus = nullptr;
    if (old)
        SendMessage(old, WM_KILLFOCUS, WPARAM(hWnd), 0);
    if (s.focus || !Lookup(hWnd))
        return old;
    s.focus = hWnd;
    SendMessage(hWnd, WM_SETFOCUS, WPARAM(old), 0);
    return old;
}

HWND GetFocus() {
    return IsLiveHandle(S().focus) ? S().focus : nullptr;
}

HWND SetActiveWindow(HWND hWnd) {
    State& s = S();
    Window* w = Lookup(hWnd);
    if (hWnd && !w) {
        SetLastError(1400);
        return nullptr;
    }
    Window* top = w ? TopLevelOf(w) : nullptr;
    HWND target = top ? top->hwnd : nullptr;
    HWND old = IsLiveHandle(s.active) ? s.active : nullptr;
    if (target == old) {
        if (top)
            BringToTopInternal(top);
        return old;
    }
    s.active = target;
    if (old)
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, LPARAM(target));
    if (s.active != target || (target && !Lookup(target)))
        return old;
    if (!target) {
        SetFocus(nullptr);
        return old;
    }
    BringToTopInternal(Lookup(target));
    SendMessage(target, WM_ACTIVATE, WA_ACTIVE, LPARAM(old));
    // The focus never stays behind in a window that is no longer active.
    top = Lookup(target);
    if (top && s.active == target && s.focus && !IsInSubtree(top, s.focus) &&
        !(s.focusRequest && IsInSubtree(top, s.focusRequest)))
        SetFocus(target);
    return old;
}

HWND GetActiveWindow() {
    return IsLiveHandle(S().active) ? S().active : nullptr;
}

// The window that comes to the front for top: top itself, or while a modal pop-up it owns has disabled it, that
// pop-up (the one of a nested box), which keeps the focus because it is the only window the user can answer.
static Window* FrontWindowFor(Window* top) {
    State& s = S();
    for (int depth = 0; top && !top->Enabled() && depth < 16; ++depth) {
        Window* popup = nullptr;
        for (Window* t : s.topLevel) // topmost first
            if (t != top && t->owner == top->hwnd && t->Visible() && !t->destroying) {
                popup = t;
                break;
            }
        if (!popup)
            break;
        top = popup;
    }
    return top;
}

BOOL SetForegroundWindow(HWND hWnd) {
    Window* w = Lookup(hWnd);
    if (!w)
        return FALSE;
    SetActiveWindow(FrontWindowFor(TopLevelOf(w))->hwnd);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* w = Lookup(hWnd);
    if (!w) {
        SetLastError(1400);
        return FALSE;
    }
    const bool wasDisabled = !w->Enabled();
    if (bEnable ? !wasDisabled : wasDisabled)
        return wasDisabled ? TRUE : FALSE;
    State& s = S();
    if (!bEnable) {
        SendMessage(hWnd, WM_CANCELMODE, 0, 0);
        w = Lookup(hWnd);
        if (!w)
            return FALSE;
        w->style |= WS_DISABLED;
        if (s.capture && IsInSubtree(w, s.capture))
            ReleaseCapture();
        w = Lookup(hWnd);
        if (w)
            FocusLeavingSubtree(w, false);
    } else {
        w->style &= ~DWORD(WS_DISABLED);
    }
    if (Lookup(hWnd))
        SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}
