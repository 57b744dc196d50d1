// CTalvBaseDlg: showing and hiding screens, taking the full display, the shared font and brush, the colours of
// disabled controls, and the table lookups of the screens.
#include "framework/CTalvBaseDlg.h"

#include "framework/CTalvMFCApp.h"
#include "platform/mfc/CWinApp.h"
#include "platform/shell/DeviceShell.h"

#include <cwchar>
#include <memory>

IMPLEMENT_DYNAMIC(CTalvBaseDlg, CDialog)

BEGIN_MESSAGE_MAP(CTalvBaseDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
// Hide the task bar, the input-panel button and the start icon.
constexpr DWORD kFullScreenState = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;

// The framework's white brush, made when the library loads and deleted when it unloads.
struct WhiteBrushHolder {
    HBRUSH hBrush = ::CreateSolidBrush(0xFFFFFF);
    ~WhiteBrushHolder() { ::DeleteObject(hBrush); }
};
WhiteBrushHolder g_whiteBrush;

// A null text reads as the empty text, so lookups never dereference null.
bool SameText(LPCTSTR a, LPCTSTR b) {
    return std::wcscmp(a ? a : L"", b ? b : L"") == 0;
}
} // namespace

CTalvBaseDlg::CTalvBaseDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nTemplateID(nIDTemplate) {}

CTalvBaseDlg::~CTalvBaseDlg() {
    if (CTalvMFCApp* pApp = TalvGetApp(); pApp && pApp->GetActiveDlg() == this)
        pApp->SetActiveDlg(nullptr);
    if (m_hWnd)
        DestroyWindow();
}

HBRUSH CTalvBaseDlg::WhiteBrush() {
    return g_whiteBrush.hBrush;
}

CFont& CTalvBaseDlg::SharedFont() {
    static std::unique_ptr<CFont> s_font = std::make_unique<CFont>();
    return *s_font;
}

int CTalvBaseDlg::Create() {
    if (m_hWnd)
        return 1;
    // Screens are top-level windows of their own: created without a parent whatever the constructor was given.
    CWnd* pParent = m_pParentWnd;
    m_pParentWnd = nullptr;
    CDialog::Create(m_nTemplateID, nullptr);
    m_pParentWnd = pParent;
    return m_hWnd ? 1 : 0;
}

int CTalvBaseDlg::IsCreated() const {
    return m_hWnd && ::IsWindow(m_hWnd) ? 1 : 0;
}

int CTalvBaseDlg::IsHidden() const {
    return ::IsWindowVisible(m_hWnd) ? 0 : 1;
}

void CTalvBaseDlg::Show(CTalvBaseDlg* pPrev) {
    // A visible screen is left as it is: no refresh, and its way back stays the one it was entered from.
    if (!IsHidden())
        return;
    m_pPrevDlg = pPrev;
    BeginWaitCursor();
    if (!m_hWnd && !Create()) {
        EndWaitCursor();
        return;
    }
    InitDialog();
    ShowWindow(SW_SHOW);
    EndWaitCursor();
    SetForegroundWindow();
    ShowFullScreen();
}

void CTalvBaseDlg::Hide(int nNotify) {
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
    if (nNotify)
        SendMessage(WM_DESTROY);
}

void CTalvBaseDlg::ShowFullScreen() {
    if (!m_bFullScreen || !m_hWnd)
        return;
    SetForegroundWindow();
    ::SHFullScreen(m_hWnd, kFullScreenState);
    MoveWindow(0, 0, kScreenWidth, kScreenHeight, TRUE);
    UpdateWindow();
}

BOOL CTalvBaseDlg::OnInitDialog() {
    // The dialog class here has no full-screen handling of its own to switch off: the shell call below and
    // ShowFullScreen size the screen.
    CDialog::OnInitDialog();
    m_bActive = FALSE;
    SHINITDLGINFO info;
    info.dwMask = SHIDIM_FLAGS;
    info.hDlg = m_hWnd;
    info.dwFlags = SHIDIF_FULLSCREENNOMENUBAR;
    ::SHInitDialog(&info);
    // Screens have no command bar; the shell keeps none for them.
    return TRUE;
}

void CTalvBaseDlg::OnOK() {
    OnCancel();
}

void CTalvBaseDlg::OnCancel() {
    if (CTalvMFCApp* pApp = TalvGetApp())
        pApp->SwitchToDialog(GetPrevDlg(), 0);
}

void CTalvBaseDlg::GetDefaultFont(LOGFONT* pLogFont) {
    if (!pLogFont)
        return;
    *pLogFont = LOGFONT{};
    pLogFont->lfHeight = 110; // tenths of a point
    pLogFont->lfWeight = FW_NORMAL;
    pLogFont->lfCharSet = 1; // default character set
    std::wcsncpy(pLogFont->lfFaceName, L"Tahoma", LF_FACESIZE - 1);
}

void CTalvBaseDlg::SetFont(UINT nID, LOGFONT lf) {
    CWnd* pCtrl = GetDlgItem(int(nID));
    CFont& font = SharedFont();
    // The font made last stays with the controls that use it: the object lets go of it without deleting it.
    if (font.m_hObject)
        font.Detach();
    if (font.CreatePointFontIndirect(&lf) && pCtrl)
        pCtrl->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), 1);
}

HBRUSH CTalvBaseDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (!pWnd || pWnd->IsWindowEnabled())
        return hbr;
    // Disabled controls stay readable: black text on white instead of the system's grey.
    pDC->SetTextColor(0);
    pDC->SetBkMode(TRANSPARENT);
    return WhiteBrush();
}

int CTalvBaseDlg::TextOffset(LPCTSTR pszText, const LPCTSTR* ppTable, int nCount) {
    if (!ppTable)
        return -1;
    for (int i = 0; i < nCount; ++i)
        if (SameText(pszText, ppTable[i]))
            return i;
    return -1;
}

int CTalvBaseDlg::TextInArray(LPCTSTR pszText, const LPCTSTR* ppTable, int nCount) {
    return TextOffset(pszText, ppTable, nCount) >= 0 ? 1 : 0;
}

int CTalvBaseDlg::NumberOffset(LONG nValue, const LONG* pTable, int nCount) {
    if (!pTable)
        return -1;
    for (int i = 0; i < nCount; ++i)
        if (pTable[i] == nValue)
            return i;
    return -1;
}

int CTalvBaseDlg::NumberInArray(LONG nValue, const LONG* pTable, int nCount) {
    return NumberOffset(nValue, pTable, nCount) >= 0 ? 1 : 0;
}
