// CListCtrl: the MFC class of the list view control ("SysListView32") in report view: columns, rows with their
// texts, item data and states, selection, scrolling, searching and sorting.
// Left out on purpose: image lists, the header control object (GetHeaderCtrl), label editing, the icon views,
// the POSITION-based walk over the selection (GetNextItem with LVNI_SELECTED does the same).
#pragma once

#include "platform/controls/CommCtrl.h"
#include "platform/core/CString.h"
#include "platform/mfc/CPoint.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CSize.h"
#include "platform/mfc/CWnd.h"

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- Columns ----
    int InsertColumn(int nCol, const LVCOLUMN* pColumn) {
        return int(SendMessage(LVM_INSERTCOLUMN, WPARAM(nCol), LPARAM(pColumn)));
    }
    // nWidth -1 and nSubItem -1 leave the width and the sub-item out of the description.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return BOOL(SendMessage(LVM_DELETECOLUMN, WPARAM(nCol))); }
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const {
        return BOOL(SendMessage(LVM_GETCOLUMN, WPARAM(nCol), LPARAM(pColumn)));
    }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) {
        return BOOL(SendMessage(LVM_SETCOLUMN, WPARAM(nCol), LPARAM(pColumn)));
    }
    int GetColumnWidth(int nCol) const { return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(nCol))); }
    // cx in pixels, or LVSCW_AUTOSIZE / LVSCW_AUTOSIZE_USEHEADER.
    BOOL SetColumnWidth(int nCol, int cx) {
        return BOOL(SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(nCol), MAKELPARAM(cx, 0)));
    }
    int GetStringWidth(LPCTSTR lpsz) const { return int(SendMessage(LVM_GETSTRINGWIDTH, 0, LPARAM(lpsz))); }

    // ---- Rows ----
    int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
    void SetItemCount(int nItems) { SendMessage(LVM_SETITEMCOUNT, WPARAM(nItems)); }
    int InsertItem(const LVITEM* pItem) { return int(SendMessage(LVM_INSERTITEM, 0, LPARAM(pItem))); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
    BOOL GetItem(LVITEM* pItem) const { return BOOL(SendMessage(LVM_GETITEM, 0, LPARAM(pItem))); }
    BOOL SetItem(const LVITEM* pItem) { return BOOL(SendMessage(LVM_SETITEM, 0, LPARAM(pItem))); }
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);

    // ---- States and selection ----
    UINT GetItemState(int nItem, UINT nMask) const {
        return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(nItem), LPARAM(nMask)));
    }
    BOOL SetItemState(int nItem, LVITEM* pItem) {
        return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), LPARAM(pItem)));
    }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // The next row after nItem (-1: from the first) that has the LVNI_xxx flags.
    int GetNextItem(int nItem, int nFlags) const {
        return int(SendMessage(LVM_GETNEXTITEM, WPARAM(nItem), MAKELPARAM(nFlags, 0)));
    }
    UINT GetSelectedCount() const { return UINT(SendMessage(LVM_GETSELECTEDCOUNT)); }
    int GetSelectionMark() const { return int(SendMessage(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int iIndex) { return int(SendMessage(LVM_SETSELECTIONMARK, 0, LPARAM(iIndex))); }

    // ---- View ----
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
        return BOOL(SendMessage(LVM_ENSUREVISIBLE, WPARAM(nItem), LPARAM(bPartialOK)));
    }
    int GetTopIndex() const { return int(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return int(SendMessage(LVM_GETCOUNTPERPAGE)); }
    BOOL Scroll(CSize size) { return BOOL(SendMessage(LVM_SCROLL, WPARAM(size.cx), LPARAM(size.cy))); }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const { return int(SendMessage(LVM_HITTEST, 0, LPARAM(pHitTestInfo))); }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo) { return int(SendMessage(LVM_SUBITEMHITTEST, 0, LPARAM(pInfo))); }
    BOOL RedrawItems(int nFirst, int nLast) {
        return BOOL(SendMessage(LVM_REDRAWITEMS, WPARAM(nFirst), LPARAM(nLast)));
    }
    BOOL Update(int nItem) { return BOOL(SendMessage(LVM_UPDATE, WPARAM(nItem))); }

    // ---- Searching and sorting ----
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const {
        return int(SendMessage(LVM_FINDITEM, WPARAM(nStart), LPARAM(pFindInfo)));
    }
    // Sorts the rows by the call-back on their item data.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
        return BOOL(SendMessage(LVM_SORTITEMS, WPARAM(dwData), LPARAM(pfnCompare)));
    }

    // ---- Styles and colours ----
    DWORD GetExtendedStyle() const { return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // Returns the extended style before.
    DWORD SetExtendedStyle(DWORD dwNewStyle) {
        return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(dwNewStyle)));
    }
    COLORREF GetBkColor() const { return COLORREF(SendMessage(LVM_GETBKCOLOR)); }
    BOOL SetBkColor(COLORREF cr) { return BOOL(SendMessage(LVM_SETBKCOLOR, 0, LPARAM(cr))); }
    COLORREF GetTextColor() const { return COLORREF(SendMessage(LVM_GETTEXTCOLOR)); }
    BOOL SetTextColor(COLORREF cr) { return BOOL(SendMessage(LVM_SETTEXTCOLOR, 0, LPARAM(cr))); }
    COLORREF GetTextBkColor() const { return COLORREF(SendMessage(LVM_GETTEXTBKCOLOR)); }
    BOOL SetTextBkColor(COLORREF cr) { return BOOL(SendMessage(LVM_SETTEXTBKCOLOR, 0, LPARAM(cr))); }
};
