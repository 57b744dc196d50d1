// CEdit.
#include "platform/mfc/CEdit.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
    nStartChar = int(start);
    nEndChar = int(end);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
    const int end = HIWORD(dwSelection) == 0xFFFF ? -1 : int(HIWORD(dwSelection));
    SetSel(int(SHORT(LOWORD(dwSelection))), end, bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    SendMessage(EM_SETSEL, WPARAM(nStartChar), LPARAM(nEndChar));
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const {
    // The caller's buffer says its size in its first character, as EM_GETLINE expects.
    return int(SendMessage(EM_GETLINE, WPARAM(nIndex), LPARAM(lpszBuffer)));
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
    if (!lpszBuffer || nMaxLength <= 0)
        return 0;
    *reinterpret_cast<WORD*>(lpszBuffer) = WORD(std::min(nMaxLength, 0xFFFF));
    return GetLine(nIndex, lpszBuffer);
}

CPoint CEdit::PosFromChar(UINT nChar) const {
    const LRESULT r = SendMessage(EM_POSFROMCHAR, nChar);
    return CPoint(int(SHORT(LOWORD(r))), int(SHORT(HIWORD(r))));
}
