// CComboBox.
#include "platform/mfc/CComboBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    const int length = GetLBTextLen(nIndex);
    if (length < 0) {
        rString.Empty();
        return;
    }
    std::wstring buffer(size_t(length) + 1, L'\0');
    const int got = GetLBText(nIndex, buffer.data());
    buffer.resize(size_t(std::max(got, 0)));
    rString = CString(std::move(buffer));
}
