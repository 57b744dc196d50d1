// MessageBoxLook: layout, frame and keys of the message boxes.
#include "app/shell/MessageBoxLook.h"

#include "app/resources/MessageTemplates.h"
#include "framework/CTalvMFCApp.h"
#include "platform/mfc/CPaintDC.h"

namespace {
// Opens the framework's default font to the boxes, which are not screens of their own kind.
struct FrameworkFont : CTalvBaseDlg {
    using CTalvBaseDlg::GetDefaultFont;
};
} // namespace

namespace MessageBoxLook {

void Place(CWnd& box, std::initializer_list<std::pair<UINT, RECT>> controls) {
    const RECT& rc = MessageBoxLayout::box;
    box.MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    for (const auto& [id, place] : controls)
        if (HWND hCtl = ::GetDlgItem(box.m_hWnd, int(id)))
            ::MoveWindow(hCtl, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

void ExchangeLines(CDataExchange* pDX, CString& strLine1, CString& strLine2, CString& strLine3) {
    DDX_Text(pDX, int(IDC_MSG_LINE1), strLine1);
    DDX_Text(pDX, int(IDC_MSG_LINE2), strLine2);
    DDX_Text(pDX, int(IDC_MSG_LINE3), strLine3);
}

LOGFONT BoldFont() {
    LOGFONT lf;
    FrameworkFont::GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    return lf;
}

void PaintFrame(CWnd& box) {
    CPaintDC dc(&box);
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    CPen* pOld = dc.SelectObject(&pen);
    const RECT& rc = MessageBoxLayout::box;
    dc.Rectangle(0, 0, rc.right - rc.left, rc.bottom - rc.top);
    dc.SelectObject(pOld);
}

bool IsReturnOrEscape(const MSG* pMsg) {
    return pMsg && pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE);
}

bool PressReturnOrEscape(CTalvBaseDlg& box, const MSG* pMsg) {
    if (!IsReturnOrEscape(pMsg))
        return false;
    if (pMsg->wParam == VK_RETURN)
        box.OnOK();
    else
        box.OnCancel();
    return true;
}

void RestoreActiveScreen() {
    if (CTalvMFCApp* pApp = TalvGetApp())
        if (CTalvBaseDlg* pScreen = pApp->GetActiveDlg())
            pScreen->ShowFullScreen();
}

} // namespace MessageBoxLook
