// CTalvDBDialog: rows in and out of a screen's edits, and the screen's pages. The dataset does the database work;
// this class moves values between the dataset's fields and the edits that show them.
#include "dataaccess/CTalvDBDialog.h"

#include "dataaccess/CTalvDBEdit.h"

IMPLEMENT_DYNAMIC(CTalvDBDialog, CTalvKeybDlg)

CTalvDBDialog::CTalvDBDialog(UINT nIDTemplate, CWnd* pParent) : CTalvKeybDlg(nIDTemplate, pParent) {}

CTalvDBDialog::~CTalvDBDialog() = default;

void CTalvDBDialog::InitDialog() {
    CTalvKeybDlg::InitDialog();
}

CTalvDBEdit* CTalvDBDialog::EditOf(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CTalvDBEdit)) ? static_cast<CTalvDBEdit*>(pWnd) : nullptr;
}

BOOL CTalvDBDialog::Read() {
    if (!m_pDataset || m_pDataset->Eof())
        return FALSE;
    m_pDataset->Read();
    FillEdit();
    SetDatBuf();
    return TRUE;
}

void CTalvDBDialog::FillEdit() {
    ForEachEdit([](CTalvDBEdit& edit) { edit.SetText(); });
}

void CTalvDBDialog::SetDatBuf() {
    if (!m_pMainEdit || !m_pMainEdit->m_hWnd)
        return;
    m_pMainEdit->SetFocus();
    m_pMainEdit->SetSel(0, -1);
}

BOOL CTalvDBDialog::SaveDS() {
    // The edit being typed into saves its text when it loses the focus.
    if (m_hWnd)
        SetFocus();
    if (CTalvDBEdit* pInvalid = Test()) {
        if (pInvalid->m_hWnd)
            pInvalid->SetFocus();
        return FALSE;
    }
    return m_pDataset ? m_pDataset->SaveDS() : FALSE;
}

BOOL CTalvDBDialog::FirstDS() {
    return m_pDataset ? m_pDataset->MoveFirstDS() : FALSE;
}

BOOL CTalvDBDialog::LastDS() {
    return m_pDataset ? m_pDataset->MoveLastDS() : FALSE;
}

BOOL CTalvDBDialog::NextDS() {
    return m_pDataset ? m_pDataset->MoveNextDS() : FALSE;
}

BOOL CTalvDBDialog::PrevDS() {
    return m_pDataset ? m_pDataset->MovePrevDS() : FALSE;
}

BOOL CTalvDBDialog::Bof() {
    return m_pDataset ? m_pDataset->Bof() : TRUE;
}

BOOL CTalvDBDialog::Eof() {
    return m_pDataset ? m_pDataset->Eof() : TRUE;
}

BOOL CTalvDBDialog::DSChanged() {
    return m_pDataset ? m_pDataset->DSChanged() : FALSE;
}

void CTalvDBDialog::ClearFields() {
    if (m_pDataset)
        m_pDataset->ClearFields();
}

BOOL CTalvDBDialog::Reset(LPCTSTR lpszWhere) {
    return m_pDataset ? m_pDataset->Reset(lpszWhere) : FALSE;
}

CTalvDBField* CTalvDBDialog::Field(LPCTSTR lpszName) {
    return m_pDataset ? m_pDataset->Field(lpszName) : nullptr;
}

void CTalvDBDialog::ShowPage() {
    const DWORD dwPage = m_nCurPage;
    ForEachEdit([dwPage](CTalvDBEdit& edit) { edit.ShowField(dwPage); });
}
