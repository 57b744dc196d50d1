// The dialog manager: creating dialogs from templates (controls by class name, the template font sent with
// WM_SETFONT, WM_INITDIALOG and the first focus), the dialog class's procedure DefDlgProc (background through
// WM_CTLCOLORDLG, default colours, focus kept across deactivation, default push button, WM_NEXTDLGCTL,
// WM_CLOSE as IDCANCEL) and the keyboard interface IsDialogMessage: Tab and Shift+Tab over the visible, enabled
// WS_TABSTOP controls in window order, arrows within a WS_GROUP group, Return as the default button or IDOK and
// Esc as IDCANCEL, each only when the focus control's WM_GETDLGCODE does not claim the key.
// A class that nobody registered yet gets a plain window in its place (reported once on stderr).
// Left out on purpose: mnemonics (& accelerators in control texts), dialog units, DS_CONTROL nesting beyond
// WS_EX_CONTROLPARENT tab order, help (F1).

#include "platform/win/WinInternal.h"

#include "platform/core/CString.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/DialogTemplate.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <set>

namespace win {

const wchar_t* const kDialogClassName = L"#32770";

static DialogData* Dlg(HWND h) {
    Window* w = Lookup(h);
    return w ? w->dlg.get() : nullptr;
}

static UINT DlgCode(HWND h, WPARAM vk = 0, LPARAM msg = 0) {
    return Lookup(h) ? UINT(SendMessage(h, WM_GETDLGCODE, vk, msg)) : 0;
}

void DialogSaveFocus(Window* dlg) {
    State& s = S();
    if (dlg->dlg && s.focus && s.focus != dlg->hwnd && IsInSubtree(dlg, s.focus))
        dlg->dlg->focusSave = s.focus;
}

// Controls in window order, stepping into children that hold controls of their own (WS_EX_CONTROLPARENT).
static void CollectControls(Window* parent, std::vector<Window*>& out) {
    for (Window* c : parent->children) {
        out.push_back(c);
        if ((c->exStyle & WS_EX_CONTROLPARENT) && c->Visible() && c->Enabled())
            CollectControls(c, out);
    }
}

static bool IsTabStop(Window* dlg, Window* c) {
    if (!(c->style & WS_TABSTOP))
        return false;
    for (Window* w = c; w && w != dlg; w = w->parent)
        if (!w->Visible() || !w->Enabled())
            return false;
    return true;
}

// Focus set by the dialog manager: edits get their whole text selected, and the default-button look follows.
static void DlgSetFocus(HWND hDlg, HWND hCtl) {
    if (!Lookup(hCtl))
        return;
    SetFocus(hCtl);
    if (Lookup(hCtl) && (DlgCode(hCtl) & DLGC_HASSETSEL))
        SendMessage(hCtl, EM_SETSEL, 0, -1);
    // A push button with the focus shows itself as the default; elsewhere the dialog's default button does.
    Window* dlg = Lookup(hDlg);
    if (!dlg || !dlg->dlg)
        return;
    UINT code = DlgCode(hCtl);
    HWND shown = nullptr;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        shown = hCtl;
    else if (dlg->dlg->defId)
        shown = GetDlgItem(hDlg, int(dlg->dlg->defId));
    std::vector<Window*> all;
    CollectControls(dlg, all);
    std::vector<HWND> handles;
    for (Window* c : all)
        handles.push_back(c->hwnd);
    for (HWND c : handles)
        if (c != shown && (DlgCode(c) & DLGC_DEFPUSHBUTTON))
            SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (shown && (DlgCode(shown) & DLGC_UNDEFPUSHBUTTON))
        SendMessage(shown, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

static void DlgRestoreFocus(HWND hDlg) {
    Window* dlg = Lookup(hDlg);
    if (!dlg || !dlg->dlg)
        return;
    HWND saved = dlg->dlg->focusSave;
    Window* sw = Lookup(saved);
    if (sw && IsInSubtree(dlg, saved) && IsVisibleChain(sw) && IsEnabledChain(sw)) {
        SetFocus(saved);
        return;
    }
    HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    if (first)
        DlgSetFocus(hDlg, first);
    else if (S().focus != hDlg)
        SetFocus(hDlg);
}

static void ReportUnknownClass(LPCWSTR name) {
    static std::set<std::wstring> s_reported;
    std::wstring key = name ? DeviceCase::Fold(name) : L"";
    if (!s_reported.insert(key).second)
        return;
    std::fprintf(stderr, "dialog: no window class \"%s\" is registered; a plain window stands in for it\n",
                 CString(name ? name : L"").ToUtf8().c_str());
}

HWND CreateDialogInternal(HINSTANCE hInstance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc, LPARAM param,
                          bool modal) {
    if (!tmpl) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    EnsureSystemClasses();
    DWORD style = tmpl->style & ~DWORD(WS_VISIBLE);
    DWORD exStyle = tmpl->exStyle;
    if (style & DS_CONTROL) {
        // A dialog inside a dialog: a child whose controls take part in the outer dialog's Tab order.
        style = (style | WS_CHILD) & ~DWORD(WS_POPUP);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    const bool showAfter = (tmpl->style & WS_VISIBLE) != 0;
    RECT r = tmpl->rect;
    LONG cx = r.right - r.left, cy = r.bottom - r.top;
    if ((style & DS_CENTER) && !(style & WS_CHILD)) {
        RECT screen = ScreenRect();
        r.left = (screen.right - cx) / 2;
        r.top = (screen.bottom - cy) / 2;
    }
    HWND hDlg = CreateWindowEx(exStyle, kDialogClassName, tmpl->caption, style, r.left, r.top, cx, cy, parent, nullptr,
                               hInstance, nullptr);
    if (!hDlg)
        return nullptr;
    SetWindowLongPtr(hDlg, DWLP_DLGPROC, LONG_PTR(proc));
    if (DialogData* d = Dlg(hDlg))
        d->modal = modal;

    HFONT font = nullptr;
    if (tmpl->fontFace && tmpl->fontPointSize > 0) {
        LOGFONTW lf;
        lf.lfHeight = -PointsToPixels(tmpl->fontPointSize * 10);
        lf.lfWeight = FW_NORMAL;
        std::wcsncpy(lf.lfFaceName, tmpl->fontFace, LF_FACESIZE - 1);
        font = CreateFontIndirect(&lf);
        if (DialogData* d = Dlg(hDlg)) {
            d->font = font;
            d->ownFont = font != nullptr;
        }
        if (font)
            SendMessage(hDlg, WM_SETFONT, WPARAM(font), FALSE);
    }

    for (const DialogItemTemplate& item : tmpl->items) {
        if (!Lookup(hDlg))
            return nullptr;
        LPCWSTR cls = item.className;
        if (!FindClass(cls)) {
            ReportUnknownClass(cls);
            cls = L"#PlainWindow";
        }
        const RECT& ir = item.rect;
        HWND c = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, cls, item.text ? item.text : L"",
                                (item.style | WS_CHILD) & ~DWORD(WS_POPUP), ir.left, ir.top, ir.right - ir.left,
                                ir.bottom - ir.top, hDlg, HMENU(uintptr_t(item.id)), hInstance, nullptr);
        if (!c) {
            // A control that refuses to be created leaves a gap; the dialog still works.
            std::fprintf(stderr, "dialog %u: control %u could not be created\n", tmpl->id, item.id);
            continue;
        }
        if (font)
            SendMessage(c, WM_SETFONT, WPARAM(font), FALSE);
    }
    if (!Lookup(hDlg))
        return nullptr;
    // The first default push button of the template is the dialog's default button.
    if (DialogData* d = Dlg(hDlg)) {
        for (HWND c = GetWindow(hDlg, GW_CHILD); c && !d->defId; c = GetWindow(c, GW_HWNDNEXT))
            if (DlgCode(c) & DLGC_DEFPUSHBUTTON)
                d->defId = UINT(GetDlgCtrlID(c));
    }

    HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    LRESULT wantsFocus = SendMessage(hDlg, WM_INITDIALOG, WPARAM(first), param);
    if (!Lookup(hDlg))
        return nullptr;
    first = Lookup(first) ? first : GetNextDlgTabItem(hDlg, nullptr, FALSE);
    if (wantsFocus && first) {
        // A dialog that is about to be shown takes the focus now; a hidden one remembers where it goes, so that
        // creating a hidden screen does not take the focus from the screen in front.
        if (showAfter || modal) {
            DlgSetFocus(hDlg, first);
        } else if (DialogData* d = Dlg(hDlg)) {
            d->focusSave = first;
        }
    }
    if (showAfter && !modal && Lookup(hDlg))
        ShowWindow(hDlg, SW_SHOWNORMAL);
    return Lookup(hDlg) ? hDlg : nullptr;
}

} // namespace win

using namespace win;

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hDlg);
    if (!w)
        return 0;
    if (!w->dlg)
        return DefWindowProc(hDlg, Msg, wParam, lParam);
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hDlg, DWLP_DLGPROC))) {
        INT_PTR r = proc(hDlg, Msg, wParam, lParam);
        if (!Lookup(hDlg))
            return r;
        if (r) {
            switch (Msg) {
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
            case WM_COMPAREITEM:
            case WM_VKEYTOITEM:
            case WM_CHARTOITEM:
            case WM_QUERYDRAGICON:
            case WM_INITDIALOG:
                return r;
            default:
                return GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
            }
        }
        w = Lookup(hDlg);
    }
    DialogData* d = w->dlg.get();
    switch (Msg) {
    case WM_ERASEBKGND: {
        HDC hdc = HDC(wParam);
        auto brush = HBRUSH(SendMessage(hDlg, WM_CTLCOLORDLG, wParam, LPARAM(hDlg)));
        if (!brush)
            brush = HBRUSH(DefaultDialogColor(hdc, WM_CTLCOLORDLG));
        RECT clip;
        GetClipBox(hdc, &clip);
        FillRect(hdc, &clip, brush);
        return 1;
    }
    case WM_SHOWWINDOW:
        if (!wParam)
            DialogSaveFocus(w);
        return DefWindowProc(hDlg, Msg, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            DialogSaveFocus(w);
        } else {
            State& s = S();
            bool focusInside = s.focus && IsInSubtree(w, s.focus);
            bool focusComing = s.focusRequest && IsInSubtree(w, s.focusRequest);
            if (!focusInside && !focusComing)
                DlgRestoreFocus(hDlg);
        }
        return 0;
    case WM_SETFOCUS:
        // Focus that comes from outside goes on to the control that had it; focus given to the dialog from one
        // of its own controls stays on the dialog (so that the control lost it, e.g. to store its value).
        if (!(wParam && IsInSubtree(w, HWND(wParam))))
            DlgRestoreFocus(hDlg);
        return 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel))
            MessageBeep(0);
        else
            SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(cancel));
        return 0;
    }
    case WM_NEXTDLGCTL: {
        HWND target;
        if (LOWORD(lParam))
            target = HWND(wParam);
        else {
            HWND focus = GetFocus();
            target = GetNextDlgTabItem(hDlg, (focus && IsChild(hDlg, focus)) ? focus : nullptr, wParam != 0);
        }
        if (target && IsChild(hDlg, target))
            DlgSetFocus(hDlg, target);
        return 0;
    }
    case DM_GETDEFID:
        return d->defId ? LRESULT(MAKELONG(d->defId, DC_HASDEFID)) : 0;
    case DM_SETDEFID: {
        if (HWND old = d->defId ? GetDlgItem(hDlg, int(d->defId)) : nullptr)
            if (DlgCode(old) & DLGC_DEFPUSHBUTTON)
                SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (DialogData* dd = Dlg(hDlg))
            dd->defId = UINT(wParam);
        if (HWND now = GetDlgItem(hDlg, int(wParam)))
            if (DlgCode(now) & DLGC_UNDEFPUSHBUTTON)
                SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_GETFONT:
        return LRESULT(d->font);
    case WM_SETFONT:
        if (HFONT(wParam) != d->font) {
            if (d->ownFont && d->font)
                DeleteObject(d->font);
            d->font = HFONT(wParam);
            d->ownFont = false;
        }
        return 0;
    case WM_NCDESTROY:
        if (d->ownFont && d->font) {
            DeleteObject(d->font);
            d->font = nullptr;
            d->ownFont = false;
        }
        return DefWindowProc(hDlg, Msg, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return DefaultDialogColor(HDC(wParam), Msg);
    default:
        return DefWindowProc(hDlg, Msg, wParam, lParam);
    }
}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
    if (!lpMsg || !Lookup(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    if (lpMsg->message == WM_KEYDOWN) {
        const UINT code = DlgCode(lpMsg->hwnd, lpMsg->wParam, LPARAM(lpMsg));
        const bool claimed = (code & DLGC_WANTMESSAGE) != 0;
        switch (claimed ? 0 : lpMsg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                break;
            SendMessage(hDlg, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) < 0) ? 1 : 0, 0);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            const bool back = lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP;
            HWND from = lpMsg->hwnd == hDlg ? nullptr : lpMsg->hwnd;
            HWND next = from ? GetNextDlgGroupItem(hDlg, from, back) : nullptr;
            if (next && next != from) {
                if (DlgCode(next) & DLGC_RADIOBUTTON) {
                    SetFocus(next);
                    SendMessage(next, BM_CLICK, 0, 0);
                } else {
                    DlgSetFocus(hDlg, next);
                }
            }
            return TRUE;
        }
        case VK_RETURN: {
            int id;
            if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && lpMsg->hwnd != hDlg) {
                id = GetDlgCtrlID(lpMsg->hwnd);
            } else {
                LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
                id = HIWORD(def) == DC_HASDEFID ? int(LOWORD(def)) : IDOK;
            }
            HWND button = GetDlgItem(hDlg, id);
            if (button && !IsWindowEnabled(button))
                MessageBeep(0);
            else
                SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button));
            return TRUE;
        }
        case VK_ESCAPE: {
            HWND cancel = GetDlgItem(hDlg, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel))
                MessageBeep(0);
            else
                SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(cancel));
            return TRUE;
        }
        default:
            break;
        }
    }
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    Window* dlg = Lookup(hDlg);
    if (!dlg)
        return nullptr;
    std::vector<Window*> all;
    CollectControls(dlg, all);
    if (all.empty())
        return nullptr;
    Window* from = hCtl ? Lookup(hCtl) : nullptr;
    auto at = std::find(all.begin(), all.end(), from);
    const long n = long(all.size());
    long start;
    if (at == all.end())
        start = bPrevious ? 0 : n - 1; // no control: the first (or, backwards, the last) tab stop
    else
        start = long(at - all.begin());
    for (long step = 1; step <= n; ++step) {
        long i = ((start + (bPrevious ? -step : step)) % n + n) % n;
        if (IsTabStop(dlg, all[size_t(i)]))
            return all[size_t(i)]->hwnd;
    }
    return from ? hCtl : nullptr;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    Window* dlg = Lookup(hDlg);
    Window* c = Lookup(hCtl);
    if (!dlg || !c || !c->parent)
        return nullptr;
    // The group of c: from the nearest WS_GROUP control at or before it to the one before the next WS_GROUP.
    auto& sib = c->parent->children;
    long pos = long(std::find(sib.begin(), sib.end(), c) - sib.begin());
    long first = pos;
    while (first > 0 && !(sib[size_t(first)]->style & WS_GROUP))
        --first;
    long last = pos;
    while (last + 1 < long(sib.size()) && !(sib[size_t(last + 1)]->style & WS_GROUP))
        ++last;
    const long n = last - first + 1;
    for (long step = 1; step < n; ++step) {
        long i = first + (((pos - first) + (bPrevious ? -step : step)) % n + n) % n;
        Window* x = sib[size_t(i)];
        if (x->Visible() && x->Enabled())
            return x->hwnd;
    }
    return hCtl;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window* w = Lookup(hDlg);
    if (!w)
        return nullptr;
    for (Window* c : w->children)
        if (int(c->id) == nIDDlgItem)
            return c->hwnd;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    Window* w = Lookup(hWnd);
    return w && w->parent ? int(w->id) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
    HWND c = GetDlgItem(hDlg, nIDDlgItem);
    return c ? SetWindowText(c, lpString) : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int nMaxCount) {
    HWND c = GetDlgItem(hDlg, nIDDlgItem);
    if (!c) {
        if (lpString && nMaxCount > 0)
            lpString[0] = 0;
        return 0;
    }
    return UINT(GetWindowText(c, lpString, nMaxCount));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    CString text;
    if (bSigned)
        text.Format(L"%d", int(uValue));
    else
        text.Format(L"%u", uValue);
    return SetDlgItemText(hDlg, nIDDlgItem, text);
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    if (lpTranslated)
        *lpTranslated = FALSE;
    HWND c = GetDlgItem(hDlg, nIDDlgItem);
    if (!c)
        return 0;
    int len = GetWindowTextLength(c);
    std::wstring text(size_t(len) + 1, L'\0');
    GetWindowText(c, text.data(), len + 1);
    text.resize(wcslen(text.c_str()));
    // Blanks around the number, an optional minus sign when signed, decimal digits, nothing else.
    size_t i = 0;
    while (i < text.size() && text[i] == L' ')
        ++i;
    bool negative = false;
    if (bSigned && i < text.size() && text[i] == L'-') {
        negative = true;
        ++i;
    }
    uint64_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits) {
        value = value * 10 + uint64_t(text[i] - L'0');
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    while (i < text.size() && text[i] == L' ')
        ++i;
    if (digits == 0 || i != text.size())
        return 0;
    if (bSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (lpTranslated)
        *lpTranslated = TRUE;
    return negative ? UINT(-int64_t(value)) : UINT(value);
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(hDlg, nIDDlgItem);
    return c ? SendMessage(c, Msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    HWND c = GetDlgItem(hDlg, nIDButton);
    if (!c)
        return FALSE;
    SendMessage(c, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    return UINT(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    if (!Lookup(hDlg))
        return FALSE;
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (HWND c = GetDlgItem(hDlg, id))
            SendMessage(c, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
    return Lookup(hDlg) && lpRect ? TRUE : FALSE;
}

LONG GetDialogBaseUnits() {
    return MAKELONG(1, 1);
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
    return CreateDialogInternal(hInstance, lpTemplate, hWndParent, lpDialogFunc, dwInitParam, false);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
    if (!IS_INTRESOURCE(lpTemplateName)) {
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
        return nullptr;
    }
    const DialogTemplate* t = FindDialogTemplate(UINT(uintptr_t(lpTemplateName)));
    if (!t) {
        SetLastError(1814);
        return nullptr;
    }
    return CreateDialogInternal(hInstance, t, hWndParent, lpDialogFunc, dwInitParam, false);
}

HWND CreateDialogIndirect(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc) {
    return CreateDialogIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}

HWND CreateDialog(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc) {
    return CreateDialogParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
    DialogData* d = Dlg(hDlg);
    if (!d) {
        SetLastError(1400);
        return FALSE;
    }
    d->ended = true;
    d->result = nResult;
    ++S().modalEndGeneration;
    return TRUE;
}

BOOL IsDialogEnded(HWND hDlg, INT_PTR* pResult) {
    DialogData* d = Dlg(hDlg);
    if (!d || !d->ended)
        return FALSE;
    if (pResult)
        *pResult = d->result;
    return TRUE;
}
