// CAutoListCtrl: a report list whose columns are never narrower than their contents (nor than the width each
// column had when it was inserted), which keeps a copy of every cell text, and which sorts its rows when a column
// heading is tapped: by text, whole number, size with unit ("3000K", "2M") or date. Each row carries a record of
// its own (the copied texts and the row's item data) as the list item's parameter; GetItemData and SetItemData
// reach the item data in that record.
// Messages: the reflected LVN_COLUMNCLICK (sorts), WM_DESTROY (frees the row records).
// Left out on purpose: image lists (the system's lists show text only, so the icon width stays 0), editing labels,
// sorting on insertion (rows are appended; a tap on the heading sorts).
#pragma once

#include "platform/controls/CommCtrl.h"
#include "platform/mfc/CListCtrl.h"

#include <map>
#include <memory>
#include <vector>

class CAutoListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CAutoListCtrl)
public:
    // Sort keys of the column types.
    enum ColumnType { TypeText = 0, TypeNumber = 1, TypeSize = 2, TypeDate = 3 };

    CAutoListCtrl();
    ~CAutoListCtrl() override;

    // nCol -1 appends; nWidth -1 fits the column to its heading. Index of the column, -1 on failure.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    BOOL DeleteColumn(int nCol);

    // Row index, -1 on failure. An unsorted list appends a row given as -1.
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    // The lParam given becomes the row's item data (the item's own parameter is the row record).
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    // The text of a cell as kept for sorting.
    CString GetCellText(int nItem, int nSubItem) const;

    // Indexes of the selected rows in row order, at most nMax of them; their count.
    int GetSelectedItems(int nMax, int* pItems) const;
    // The first selected row, -1 for none.
    int GetCurSel() const;
    // Selects and focuses row nItem alone: -1 (and nothing changed) when there is no such row; a negative nItem
    // clears the selection.
    int SetCurSel(int nItem);

    // A non-empty heading widens the column to fit; an empty one hides the column (its minimum width becomes 0).
    BOOL SetColumnText(int nCol, LPCTSTR lpszText);
    // FALSE for a column that does not exist or a type outside 0 ... 3.
    BOOL SetColumnType(int nCol, int nType);
    int GetColumnType(int nCol) const; // -1 for a column that does not exist

    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetExtendedStyle(DWORD dwExStyle);

    int GetColumnCount() const { return m_nColumnCount; }
    // The minimum width of the column.
    int GetHeaderWidth(int nCol) const;
    int GetSortColumn() const { return m_nSortColumn; }
    BOOL IsSortAscending() const { return m_bSortAscending; }

    // Sorts by the column: ascending for a new sort column, the other way round for the current one. -1 does
    // nothing.
    void SortOnColumn(int nCol);
    // The sort callback: lParamSort is the control.
    static int CALLBACK CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    // Compares two cell texts by a column type. Text: by character code, the first difference decides. Number
    // and size: the larger value first (B - A). Date: the earlier first.
    static int CompareTexts(int nType, const CString& strA, const CString& strB);

protected:
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct RowRecord {
        std::map<SHORT, CString> cells;
        DWORD_PTR itemData = 0;
    };

    RowRecord* RecordOf(LPARAM lParam) const;
    RowRecord* RecordAt(int nItem) const;
    LPARAM ItemParam(int nItem) const;
    CString ListText(int nItem, int nSubItem) const;
    int ItemCount() const;
    void FitColumn(int nCol);
    void RaiseToMinimum(int nCol);
    static const CString& CellOf(const RowRecord* pRecord, int nCol);

    std::vector<int> m_aMinWidth;
    std::vector<int> m_aColType;
    int m_nSortColumn = -1;
    int m_nColumnCount = 0;
    BOOL m_bSortAscending = FALSE;
    int m_nIconWidth = 0;
    std::map<LPARAM, std::unique_ptr<RowRecord>> m_records;
};
