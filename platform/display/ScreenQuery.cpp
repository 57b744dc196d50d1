// ScreenQuery: the topmost dialog and its controls, for checks of scripted runs and tests.
#include "platform/display/ScreenQuery.h"

#include "platform/controls/Controls.h"
#include "platform/mfc/CDialog.h"
#include "platform/shell/DeviceShell.h"

namespace ScreenQuery {

HWND TopmostDialog() {
    struct Search {
        HWND found = nullptr;
    } search;
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            if (!IsWindowVisible(h) || h == DeviceShell::TaskBar())
                return TRUE;
            s->found = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Control(int id) {
    HWND dlg = TopmostDialog();
    if (!dlg || id == 0)
        return dlg;
    return GetDlgItem(dlg, id);
}

BOOL ControlText(int id, CString& text) {
    text.Empty();
    HWND h = Control(id);
    if (!h)
        return FALSE;
    const int len = GetWindowTextLength(h);
    std::wstring buf(size_t(len) + 1, L'\0');
    const int got = GetWindowText(h, buf.data(), len + 1);
    buf.resize(size_t(got > 0 ? got : 0));
    // A password edit answers with what it shows, so that neither a check nor its failure message holds the secret.
    wchar_t cls[16] = L"";
    GetClassName(h, cls, int(std::size(cls)));
    if (CString(cls).CompareNoCase(WC_EDIT) == 0 && (GetWindowLong(h, GWL_STYLE) & ES_PASSWORD))
        if (const wchar_t mask = wchar_t(SendMessage(h, EM_GETPASSWORDCHAR, 0, 0)))
            buf.assign(buf.size(), mask);
    text = CString(std::move(buf));
    return TRUE;
}

BOOL ControlScreenRect(int id, RECT& rect) {
    HWND h = Control(id);
    return h ? GetWindowRect(h, &rect) : FALSE;
}

int FocusId() {
    HWND focus = GetFocus();
    if (!focus || !(DWORD(GetWindowLong(focus, GWL_STYLE)) & WS_CHILD))
        return 0;
    return GetDlgCtrlID(focus);
}

UINT ScreenId() {
    CDialog* dlg = CDialog::FromHandleDialog(TopmostDialog());
    return dlg ? dlg->GetTemplateID() : 0;
}

} // namespace ScreenQuery
