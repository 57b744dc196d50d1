// CDialog: a dialog made from a registered template, modeless (Create) or modal (DoModal). The object is attached
// to the dialog window while it is created, so OnInitDialog runs as a virtual of the object; DoDataExchange moves
// data between controls and members through UpdateData. DoModal creates the dialog as Create does and then runs the
// window system's modal loop over it, so a modal dialog is the same object and window as a modeless one.
// IDOK and IDCANCEL commands call OnOK and OnCancel; the dialog manager turns Return and Esc into them.
// Left out on purpose: dialog bars, property sheets, help ids, occ (OLE controls), resizing of templates.
#pragma once

#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CWnd.h"
#include "platform/win/DialogTemplate.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // The window's Create stays in view beside the dialog's own (as the controls keep it), so that an override of
    // one never hides the others.
    using CWnd::Create;
    // Modeless: creates the dialog window (hidden unless its template says WS_VISIBLE). FALSE when the template is
    // not registered or the window exists already.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal: creates the dialog, runs it until EndDialog, destroys the window and returns the EndDialog value
    // (-1 when the dialog cannot be created). The owner is the parent given, else the active window, else the main
    // window; it is disabled while the dialog runs.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    BOOL IsModal() const { return m_bModal; }

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual BOOL OnInitDialog();

    DWORD GetDefID() const;
    void SetDefID(UINT nID);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);

    // The id of the template the dialog was made from (0 for a template passed by pointer or by name).
    UINT GetTemplateID() const { return m_nIDTemplate; }
    // The dialog object whose window is hWnd, or null.
    static CDialog* FromHandleDialog(HWND hWnd);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CDialog() = default;

    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    const DialogTemplate* ResolveTemplate(LPCTSTR lpszTemplateName) const;
    BOOL CreateDlg(const DialogTemplate* pTemplate, HWND hWndParent);

    UINT m_nIDTemplate = 0;
    BOOL m_bModal = FALSE;
    INT_PTR m_nModalResult = -1;
};

// The dialog procedure of every CDialog: runs OnInitDialog; everything else goes through the object's
// window procedure before the dialog manager sees it.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
