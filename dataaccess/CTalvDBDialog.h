// CTalvDBDialog: a keyboard screen tied to one dataset. It copies the current row into the fields and shows them
// in its edits (CTalvDBEdit, one per field), saves the fields as a row once its Test hook finds every value valid,
// and shows its edits page by page. The derived screen sets the dataset, the main edit (the edit that takes the
// focus with its text selected after a row is read and after a finished input) and the default keyboard (shown
// for edits without one of their own), and reacts to changed and entered fields through Calc and FieldEntered.
// Left out on purpose: binding by data exchange (each edit binds itself to its field), more than one dataset.
#pragma once

#include "dataaccess/CTalvDBDataset.h"
#include "framework/CTalvKeybDlg.h"

class CTalvDBEdit;

class CTalvDBDialog : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CTalvDBDialog)
public:
    CTalvDBDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CTalvDBDialog() override;

    void InitDialog() override;

    // Hook for the scan key.
    virtual void Scan() {}
    // Validation before saving: the edit holding an invalid value, or null when all is valid.
    virtual CTalvDBEdit* Test() { return nullptr; }
    // The value of field lpszField changed through its edit.
    virtual void Calc(LPCTSTR lpszField) { (void)lpszField; }
    // The edit of field lpszField received the focus.
    virtual void FieldEntered(LPCTSTR lpszField) { (void)lpszField; }

    // Copies the current row into the fields and edits and focuses the main edit; FALSE at the end.
    BOOL Read();
    // Every edit shows its field's value.
    void FillEdit();
    // Focuses the main edit with its whole text selected (when there is one).
    void SetDatBuf();
    // Takes the focus onto the screen (the focused edit saves), then Test: an invalid edit gets the focus and
    // nothing is written (FALSE); otherwise the fields are written as the row (TRUE).
    BOOL SaveDS();

    BOOL FirstDS();
    BOOL LastDS();
    BOOL NextDS();
    BOOL PrevDS();
    BOOL Bof();
    BOOL Eof();
    BOOL DSChanged();
    void ClearFields();
    BOOL Reset(LPCTSTR lpszWhere = nullptr);
    CTalvDBField* Field(LPCTSTR lpszName);
    // Every edit shows or hides itself for the current page.
    void ShowPage();

    WORD GetCurPage() const { return m_nCurPage; }
    void SetCurPage(WORD nPage) { m_nCurPage = nPage; }
    CTalvDBEdit* GetMainEdit() const { return m_pMainEdit; }
    void SetMainEdit(CTalvDBEdit* pEdit) { m_pMainEdit = pEdit; }
    CTalvDBDataset* GetDataset() const { return m_pDataset; }
    void SetDataset(CTalvDBDataset* pDataset) { m_pDataset = pDataset; }
    CTalvKeyboard* GetDefKeyboard() const { return m_pDefKeyboard; }
    void SetDefKeyboard(CTalvKeyboard* pKeyboard) { m_pDefKeyboard = pKeyboard; }

    // The edits of the screen: its child windows whose objects are CTalvDBEdit, in window order.
    template <class F> void ForEachEdit(F&& fn);

protected:
    WORD m_nCurPage = 0;                // the page whose edits are visible (a bit mask)
    CTalvDBEdit* m_pMainEdit = nullptr; // may be null
    CTalvDBDataset* m_pDataset = nullptr;
    CTalvKeyboard* m_pDefKeyboard = nullptr; // for edits without a keyboard of their own

private:
    static CTalvDBEdit* EditOf(HWND hWnd);
};

template <class F> void CTalvDBDialog::ForEachEdit(F&& fn) {
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (CTalvDBEdit* pEdit = EditOf(hChild))
            fn(*pEdit);
}
