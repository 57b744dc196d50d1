// CListBox.
#include "platform/mfc/CListBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const {
    const int length = GetTextLen(nIndex);
    if (length < 0) {
        rString.Empty();
        return;
    }
    std::wstring buffer(size_t(length) + 1, L'\0');
    const int got = GetText(nIndex, buffer.data());
    buffer.resize(size_t(std::max(got, 0)));
    rString = CString(std::move(buffer));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    const LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}
