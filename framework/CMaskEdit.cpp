// CMaskEdit: overwrite typing within a mask, and caret moves between the free positions of the pattern.
#include "framework/CMaskEdit.h"

#include "platform/controls/Controls.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMaskEdit, CEdit)

BEGIN_MESSAGE_MAP(CMaskEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {
// Letters, digits, punctuation and the blank: everything but control characters.
bool IsPrintable(UINT ch) {
    return ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0);
}
} // namespace

void CMaskEdit::SetMask(LPCTSTR lpszMask) {
    m_strMask = lpszMask;
    m_bMaskActive = !m_strMask.IsEmpty();
}

void CMaskEdit::SelectStart(int& nStart, int& nEnd) const {
    const_cast<CMaskEdit*>(this)->GetSel(nStart, nEnd);
    if (nStart > nEnd)
        std::swap(nStart, nEnd);
}

int CMaskEdit::CheckChar(UINT nChar) {
    if (!m_bMaskActive || !IsPrintable(nChar))
        return 1;
    int nStart = 0;
    int nEnd = 0;
    SelectStart(nStart, nEnd);
    return nStart < m_strMask.GetLength() ? 1 : 0;
}

void CMaskEdit::SendChar(UINT nChar) {
    m_bSending = TRUE;
    SendMessage(WM_CHAR, nChar, 1);
    m_bSending = FALSE;
}

void CMaskEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!m_bSending && !CheckChar(nChar))
        return;
    if (m_bMaskActive) {
        if (IsPrintable(nChar)) {
            int nStart = 0;
            int nEnd = 0;
            SelectStart(nStart, nEnd);
            SetSel(nStart, nStart + 1); // one position is overwritten
        } else if (nChar != VK_TAB) {
            return;
        }
    }
    DefWindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CMaskEdit::ClearSelection() {
    int nStart = 0;
    int nEnd = 0;
    SelectStart(nStart, nEnd);
    for (int i = nStart; i < nEnd; ++i) {
        if (!IsFree(i))
            continue;
        SetSel(i, i + 1);
        SendChar(Placeholder());
    }
    SetSel(nStart, nEnd);
}

void CMaskEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!m_bMaskActive) {
        DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        return;
    }
    int nStart = 0;
    int nEnd = 0;
    SelectStart(nStart, nEnd);
    const int length = GetWindowTextLength();
    switch (nChar) {
    case VK_BACK:
        SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        ClearSelection();
        break;
    case VK_DELETE:
        ClearSelection();
        break;
    case VK_HOME:
        SetSel(0, 1);
        break;
    case VK_LEFT: {
        int i = nStart - 1;
        while (i >= 0 && !IsFree(i))
            --i;
        i = std::max(i, 0);
        SetSel(i, i + 1);
        break;
    }
    case VK_RIGHT: {
        int i = nStart + 1;
        while (i < length && !IsFree(i))
            ++i;
        if (i < length)
            SetSel(i, i + 1);
        else
            SetSel(length, length);
        break;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_INSERT:
        break;
    default:
        DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        break;
    }
}

void CMaskEdit::OnLButtonDown(UINT, CPoint) {
    Default();
    SetSel(0, -1);
}

void CMaskEdit::OnLButtonUp(UINT, CPoint) {
    Default();
    SetSel(0, -1);
}

void CMaskEdit::OnSetFocus(CWnd*) {
    Default();
    SetSel(0, 1);
}

UINT CMaskEdit::OnGetDlgCode() {
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}
