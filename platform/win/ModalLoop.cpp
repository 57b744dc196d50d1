// Modal loops: a dialog runs modally with its owner disabled, in a nested message loop that ends with EndDialog
// (or WM_QUIT, which is posted again for the loop outside). A window outside the dialog that holds the stylus
// capture gets WM_CANCELMODE and loses the capture as the dialog opens (disabling the owner does the same for the
// owner), so a tap that began before the box ends in the box rather than in a window that waits for it. A box
// raised during a long operation shows the arrow rather than the wait cursor (it waits for the user, not the
// user for it); the cursor the operation set comes back when the box closes.
// Afterwards the owner is enabled and active again, the dialog hidden, and the screen underneath repaints through
// the usual composition.
// Left out on purpose: WM_ENTERIDLE, system-modal and task-modal disabling of other top-level windows.

#include "platform/win/WinInternal.h"

#include "platform/win/DialogTemplate.h"

using namespace win;

namespace {
void CancelCaptureOutside(HWND hDlg) {
    State& s = S();
    Window* dlg = Lookup(hDlg);
    HWND capture = s.capture;
    if (!dlg || !capture || !Lookup(capture) || IsInSubtree(dlg, capture))
        return;
    SendMessage(capture, WM_CANCELMODE, 0, 0);
    if (S().capture == capture)
        ReleaseCapture();
}
} // namespace

INT_PTR RunDialogModal(HWND hDlg, HWND hWndOwner) {
    Window* w = Lookup(hDlg);
    if (!w || !w->dlg)
        return -1;
    State& s = S();
    w->dlg->modal = true;
    Window* ownerW = Lookup(hWndOwner);
    HWND owner = ownerW ? TopLevelOf(ownerW)->hwnd : nullptr;
    if (owner == hDlg)
        owner = nullptr;
    const bool disabledOwner = owner && IsWindowEnabled(owner);
    IDisplayBackend* backend = s.backend.load();

    if (!w->dlg->ended) {
        if (disabledOwner)
            EnableWindow(owner, FALSE);
        CancelCaptureOutside(hDlg);
        const HCURSOR hCursorBefore = GetCursor();
        const HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
        const bool bWaitLifted = hCursorBefore == LoadCursor(nullptr, IDC_WAIT);
        if (bWaitLifted)
            SetCursor(hArrow);
        ShowWindow(hDlg, SW_SHOW);
        if (backend)
            backend->ModalLoopChanged(hDlg, true);
        MSG msg;
        for (;;) {
            Window* d = Lookup(hDlg);
            if (!d || d->dlg->ended)
                break;
            BOOL r = GetMessage(&msg, nullptr, 0, 0);
            if (r == 0) {
                PostQuitMessage(int(msg.wParam));
                break;
            }
            if (r < 0 || (!msg.hwnd && msg.message == WM_NULL))
                continue;
            if (s.modalFilter && s.modalFilter(&msg))
                continue;
            if (!IsDialogMessage(hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        if (backend)
            backend->ModalLoopChanged(hDlg, false);
        if (bWaitLifted && GetCursor() == hArrow)
            SetCursor(hCursorBefore);
    }
    INT_PTR result = 0;
    IsDialogEnded(hDlg, &result);
    if (disabledOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(hDlg))
        ShowWindow(hDlg, SW_HIDE);
    if (owner && IsWindow(owner) && IsWindowVisible(owner) && GetActiveWindow() != owner)
        SetActiveWindow(owner);
    if (Window* d = Lookup(hDlg))
        d->dlg->modal = false;
    return result;
}

MODALMSGFILTER SetModalMessageFilter(MODALMSGFILTER pfnFilter) {
    MODALMSGFILTER old = S().modalFilter;
    S().modalFilter = pfnFilter;
    return old;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    HWND hDlg = CreateDialogInternal(hInstance, hDialogTemplate, hWndParent, lpDialogFunc, dwInitParam, true);
    if (!hDlg)
        return -1;
    INT_PTR result = RunDialogModal(hDlg, hWndParent);
    if (IsWindow(hDlg))
        DestroyWindow(hDlg);
    return result;
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
    if (!IS_INTRESOURCE(lpTemplateName))
        return -1;
    const DialogTemplate* t = FindDialogTemplate(UINT(uintptr_t(lpTemplateName)));
    if (!t) {
        SetLastError(1814);
        return -1;
    }
    return DialogBoxIndirectParam(hInstance, t, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxIndirect(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent, DLGPROC lpDialogFunc) {
    return DialogBoxIndirectParam(hInstance, hDialogTemplate, hWndParent, lpDialogFunc, 0);
}

INT_PTR DialogBox(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc) {
    return DialogBoxParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}
