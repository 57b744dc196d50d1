// CDigitDBEdit: the character filter of the class field.
#include "app/tally/CDigitDBEdit.h"

BEGIN_MESSAGE_MAP(CDigitDBEdit, CTalvDBEdit)
    ON_WM_CHAR()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CDigitDBEdit::IsAccepted(UINT nChar) {
    return nChar == VK_TAB || nChar == VK_BACK || (nChar >= L'0' && nChar <= L'9');
}

void CDigitDBEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsAccepted(nChar))
        CTalvDBEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CDigitDBEdit::OnLButtonUp(UINT nFlags, CPoint point) {
    CTalvDBEdit::OnLButtonUp(nFlags, point);
    SetSel(0, -1);
}
