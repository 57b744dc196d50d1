// CTabCtrl: the MFC class of the tab control ("SysTabControl32"): tabs with texts and the current tab.
// Left out on purpose: image lists, tool tips, highlighting of tabs.
#pragma once

#include "platform/controls/CommCtrl.h"
#include "platform/mfc/CSize.h"
#include "platform/mfc/CWnd.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const {
        return BOOL(SendMessage(TCM_GETITEM, WPARAM(nItem), LPARAM(pTabCtrlItem)));
    }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) {
        return BOOL(SendMessage(TCM_SETITEM, WPARAM(nItem), LPARAM(pTabCtrlItem)));
    }
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) {
        return LONG(SendMessage(TCM_INSERTITEM, WPARAM(nItem), LPARAM(pTabCtrlItem)));
    }
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }

    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    // No notification; returns the tab that was current.
    int SetCurSel(int nItem) { return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem))); }
    int GetCurFocus() const { return int(SendMessage(TCM_GETCURFOCUS)); }
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, WPARAM(nItem)); }

    BOOL GetItemRect(int nItem, LPRECT lpRect) const {
        return BOOL(SendMessage(TCM_GETITEMRECT, WPARAM(nItem), LPARAM(lpRect)));
    }
    int HitTest(TCHITTESTINFO* pHitTestInfo) const { return int(SendMessage(TCM_HITTEST, 0, LPARAM(pHitTestInfo))); }
    // bLarger FALSE: the page area of a window rectangle; TRUE: the window rectangle of a page area.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, WPARAM(bLarger), LPARAM(lpRect)); }
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    int SetMinTabWidth(int cx) { return int(SendMessage(TCM_SETMINTABWIDTH, 0, LPARAM(cx))); }
    int GetRowCount() const { return int(SendMessage(TCM_GETROWCOUNT)); }
};
