// CMaskEdit: an edit for fixed patterns such as "__.__.____": the literal text holds the pattern, with the
// placeholder (the first character of the blanks text) at the free positions and fixed characters elsewhere.
// Typing overwrites one position at a time and stops at the end of the mask; Left and Right jump between free
// positions, Delete and Backspace put the placeholder back, a tap selects the whole text (at touch-down, and again
// at the release, so a stylus that slid while it was down does not leave a part selected) and the focus the first
// character.
// Messages: WM_CHAR, WM_KEYDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_SETFOCUS, WM_GETDLGCODE (arrows, Tab and
// characters).
// Left out on purpose: checking a character against its mask position (any printable character fits anywhere
// within the mask), filling the literal text in by itself (the owner sets the window text).
#pragma once

#include "platform/mfc/CEdit.h"

class CMaskEdit : public CEdit {
    DECLARE_DYNAMIC(CMaskEdit)
public:
    CMaskEdit() = default;

    void SetMask(LPCTSTR lpszMask);
    void SetLiteral(LPCTSTR lpszLiteral) { m_strLiteral = lpszLiteral; }
    void SetBlanks(LPCTSTR lpszBlanks) { m_strBlanks = lpszBlanks; }
    // Types ch as if the user typed it, past the mask check.
    void SendChar(UINT nChar);
    // 1 when ch may be typed now: always without a mask or for a character that is not printable, else while the
    // caret stands inside the mask.
    int CheckChar(UINT nChar);

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    BOOL m_bMaskActive = FALSE;
    CString m_strMask;
    CString m_strBlanks;
    CString m_strLiteral;
    BOOL m_bSending = FALSE;

private:
    wchar_t Placeholder() const { return m_strBlanks.GetAt(0); }
    bool IsFree(int nPos) const { return nPos < m_strLiteral.GetLength() && m_strLiteral.GetAt(nPos) == Placeholder(); }
    void ClearSelection();
    void SelectStart(int& nStart, int& nEnd) const;
};
