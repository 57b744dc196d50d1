// CDialog: creation from templates, the modal run, data exchange and the dialog-manager helpers.
#include "platform/mfc/CDialog.h"

#include "platform/mfc/CWinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()
// clang-format on

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = CDialog::FromHandleDialog(hWnd);
    return pDlg ? pDlg->OnInitDialog() : TRUE;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd),
      m_nIDTemplate(nIDTemplate) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
    if (lpszTemplateName && IS_INTRESOURCE(lpszTemplateName))
        m_nIDTemplate = m_nIDHelp = UINT(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
}

CDialog* CDialog::FromHandleDialog(HWND hWnd) {
    return dynamic_cast<CDialog*>(FromHandlePermanent(hWnd));
}

const DialogTemplate* CDialog::ResolveTemplate(LPCTSTR lpszTemplateName) const {
    // Templates are registered by number; a template named by a string has no number and is not found.
    if (!lpszTemplateName || !IS_INTRESOURCE(lpszTemplateName))
        return nullptr;
    return FindDialogTemplate(UINT(reinterpret_cast<ULONG_PTR>(lpszTemplateName)));
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    if (lpszTemplateName && IS_INTRESOURCE(lpszTemplateName))
        m_nIDTemplate = m_nIDHelp = UINT(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    const DialogTemplate* pTemplate = ResolveTemplate(lpszTemplateName);
    if (!pTemplate)
        return FALSE;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return CreateDlg(pTemplate, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return CreateDlg(lpDialogTemplate, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

BOOL CDialog::CreateDlg(const DialogTemplate* pTemplate, HWND hWndParent) {
    if (!pTemplate || m_hWnd)
        return FALSE;
    HookNextCreate();
    HWND h = ::CreateDialogIndirectParam(AfxGetInstanceHandle(), pTemplate, hWndParent, AfxDlgProc,
                                         reinterpret_cast<LPARAM>(this));
    ::SetNextWindowCreateHook(nullptr, nullptr);
    if (!h)
        return FALSE;
    if (!m_hWnd)
        SubclassWindow(h); // the hook was not run: attach now (OnInitDialog has then been missed)
    return m_hWnd == h;
}

INT_PTR CDialog::DoModal() {
    const DialogTemplate* pTemplate = ResolveTemplate(m_lpszTemplateName);
    if (!pTemplate || m_hWnd)
        return -1;
    HWND hOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
    if (!hOwner && AfxGetMainWnd())
        hOwner = AfxGetMainWnd()->m_hWnd;
    if (hOwner)
        hOwner = ::GetAncestor(hOwner, GA_ROOT);

    AfxInstallModalFilter();
    m_bModal = TRUE;
    m_nModalResult = -1;
    if (!CreateDlg(pTemplate, hOwner)) {
        m_bModal = FALSE;
        return -1;
    }
    m_nModalResult = ::RunDialogModal(m_hWnd, hOwner);
    if (m_hWnd)
        DestroyWindow();
    m_bModal = FALSE;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

DWORD CDialog::GetDefID() const {
    return DWORD(SendMessage(DM_GETDEFID));
}
void CDialog::SetDefID(UINT nID) {
    SendMessage(DM_SETDEFID, nID);
}
void CDialog::NextDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}
void CDialog::PrevDlgCtrl() const {
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Keys go through the dialog manager: Tab, arrows, Return and Esc act on the dialog.
    if (m_hWnd && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}
