// CSliderCtrl.
#include "platform/mfc/CSliderCtrl.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // Both ends through their own messages, so that ranges beyond 16 bits survive.
    SendMessage(TBM_SETRANGEMIN, FALSE, LPARAM(nMin));
    SendMessage(TBM_SETRANGEMAX, WPARAM(bRedraw), LPARAM(nMax));
}
