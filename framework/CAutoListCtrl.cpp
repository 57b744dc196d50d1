// CAutoListCtrl: minimum column widths, the row records, and sorting by column type. The list view itself is
// driven through its messages, so this class depends on nothing but the control's message interface.
#include "framework/CAutoListCtrl.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

IMPLEMENT_DYNAMIC(CAutoListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CAutoListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CAutoListCtrl::OnColumnClick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const CString g_emptyText;

int Sign(long long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// A whole number as the system reads one: blanks, a sign, digits; what follows is ignored, and a value beyond
// 32 bits is held at the limit.
long long ToLong(const CString& s) {
    const long long v = std::wcstoll(s.GetString(), nullptr, 10);
    return std::clamp<long long>(v, INT32_MIN, INT32_MAX);
}

// A size with its unit letter: "3000K" is 3000 x 1024, "2M" is 2 x 1024000.
long long ToSize(const CString& s) {
    const long long v = ToLong(s);
    switch (s.GetAt(s.GetLength() - 1)) {
    case L'K':
        return v * 1024;
    case L'M':
        return v * 1024000;
    default:
        return v;
    }
}

// Days from 1899-12-30 (the date value 0) to a calendar date.
long long DaysFromEpoch(int y, int m, int d) {
    // Days from 0000-03-01, counted in 400-year eras.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = (long long)era * 146097 + doe - 719468; // days since 1970-01-01
    return days + 25569;
}

bool ValidDate(int y, int m, int d) {
    static const int s_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > s_days[m - 1])
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m != 2 || d <= 28 || leap;
}

// Reads up to three numbers separated by sep; the count read.
int ReadFields(const wchar_t*& p, wchar_t sep, int (&out)[3]) {
    int n = 0;
    while (n < 3 && std::iswdigit(*p)) {
        int v = 0;
        int digits = 0;
        while (std::iswdigit(*p) && digits < 6) {
            v = v * 10 + (*p++ - L'0');
            ++digits;
        }
        out[n++] = v;
        if (*p != sep || !std::iswdigit(p[1]))
            break;
        ++p;
    }
    return n;
}

// A date (and time) as a date value: days since 1899-12-30, the time as the fraction. Dates are read as the
// system writes them ("31.12.2004", "31.12.04", "2004-12-31", "12/31/2004"), each optionally followed by a time
// "hh:mm[:ss]". False for text that is no date.
bool ParseDate(const CString& text, double& value) {
    const wchar_t* p = text.GetString();
    while (*p == L' ')
        ++p;
    int f[3] = {};
    const wchar_t* start = p;
    int y = 0, m = 0, d = 0;
    if (ReadFields(p, L'.', f) == 3) {
        d = f[0], m = f[1], y = f[2];
    } else if (p = start; ReadFields(p, L'-', f) == 3) {
        y = f[0], m = f[1], d = f[2];
    } else if (p = start; ReadFields(p, L'/', f) == 3) {
        m = f[0], d = f[1], y = f[2];
    } else {
        return false;
    }
    if (y < 100)
        y += y < 30 ? 2000 : 1900;
    if (!ValidDate(y, m, d))
        return false;
    double time = 0;
    while (*p == L' ')
        ++p;
    if (*p) {
        int t[3] = {};
        const int n = ReadFields(p, L':', t);
        if (n < 2 || t[0] > 23 || t[1] > 59 || t[2] > 59)
            return false;
        time = (t[0] * 3600 + t[1] * 60 + t[2]) / 86400.0;
        while (*p == L' ')
            ++p;
        if (*p)
            return false;
    }
    value = double(DaysFromEpoch(y, m, d)) + time;
    return true;
}

// Text that is no date compares as the date value 0.
double ToDate(const CString& s) {
    double v = 0;
    return ParseDate(s, v) ? v : 0;
}

} // namespace

CAutoListCtrl::CAutoListCtrl() = default;

CAutoListCtrl::~CAutoListCtrl() = default;

// ---- Columns ----

int CAutoListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMN column;
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = nFormat;
    column.cx = nWidth;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading ? lpszColumnHeading : L"");
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CAutoListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    if (!pColumn || !m_hWnd)
        return -1;
    LVCOLUMN column = *pColumn;
    const bool fitHeading = (column.mask & LVCF_WIDTH) && column.cx == -1;
    if (fitHeading)
        column.cx = 0;
    if (nCol == -1)
        nCol = m_nColumnCount;
    const int index = int(::SendMessage(m_hWnd, LVM_INSERTCOLUMN, WPARAM(nCol), LPARAM(&column)));
    if (index < 0)
        return -1;
    if (fitHeading)
        ::SendMessage(m_hWnd, LVM_SETCOLUMNWIDTH, WPARAM(index), LVSCW_AUTOSIZE_USEHEADER);
    const int width = int(::SendMessage(m_hWnd, LVM_GETCOLUMNWIDTH, WPARAM(index), 0));
    if (index >= m_nColumnCount) {
        m_aMinWidth.push_back(width);
        m_aColType.push_back(TypeText);
        ++m_nColumnCount;
    } else {
        m_aMinWidth[size_t(index)] = std::max(m_aMinWidth[size_t(index)], width);
    }
    return index;
}

BOOL CAutoListCtrl::DeleteColumn(int nCol) {
    if (!m_hWnd || !::SendMessage(m_hWnd, LVM_DELETECOLUMN, WPARAM(nCol), 0))
        return FALSE;
    m_nColumnCount = std::max(m_nColumnCount - 1, 0);
    // The columns behind move one place to the left, with their widths, types and cell texts.
    if (nCol >= 0 && size_t(nCol) < m_aMinWidth.size()) {
        m_aMinWidth.erase(m_aMinWidth.begin() + nCol);
        m_aColType.erase(m_aColType.begin() + nCol);
    }
    for (auto& [param, record] : m_records) {
        std::map<SHORT, CString> cells;
        for (auto& [col, text] : record->cells)
            if (col != nCol)
                cells[SHORT(col > nCol ? col - 1 : col)] = text;
        record->cells = std::move(cells);
    }
    if (m_nSortColumn == nCol)
        m_nSortColumn = -1;
    else if (m_nSortColumn > nCol)
        --m_nSortColumn;
    return TRUE;
}

BOOL CAutoListCtrl::SetColumnText(int nCol, LPCTSTR lpszText) {
    if (!m_hWnd)
        return FALSE;
    LVCOLUMN column;
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<LPWSTR>(lpszText ? lpszText : L"");
    if (!::SendMessage(m_hWnd, LVM_SETCOLUMN, WPARAM(nCol), LPARAM(&column)))
        return FALSE;
    if (lpszText && *lpszText) {
        FitColumn(nCol);
    } else {
        if (nCol >= 0 && size_t(nCol) < m_aMinWidth.size())
            m_aMinWidth[size_t(nCol)] = 0;
        ::SendMessage(m_hWnd, LVM_SETCOLUMNWIDTH, WPARAM(nCol), 0);
    }
    return TRUE;
}

BOOL CAutoListCtrl::SetColumnType(int nCol, int nType) {
    if (nCol < 0 || nCol >= m_nColumnCount || size_t(nCol) >= m_aColType.size() || nType < TypeText || nType > TypeDate)
        return FALSE;
    m_aColType[size_t(nCol)] = nType;
    return TRUE;
}

int CAutoListCtrl::GetColumnType(int nCol) const {
    if (nCol < 0 || nCol >= m_nColumnCount || size_t(nCol) >= m_aColType.size())
        return -1;
    return m_aColType[size_t(nCol)];
}

int CAutoListCtrl::GetHeaderWidth(int nCol) const {
    return nCol >= 0 && size_t(nCol) < m_aMinWidth.size() ? m_aMinWidth[size_t(nCol)] : 0;
}

void CAutoListCtrl::RaiseToMinimum(int nCol) {
    if (!m_hWnd || nCol < 0 || size_t(nCol) >= m_aMinWidth.size())
        return;
    const int wanted = m_aMinWidth[size_t(nCol)] + (nCol == 0 ? m_nIconWidth : 0);
    const int current = int(::SendMessage(m_hWnd, LVM_GETCOLUMNWIDTH, WPARAM(nCol), 0));
    if (current < wanted)
        ::SendMessage(m_hWnd, LVM_SETCOLUMNWIDTH, WPARAM(nCol), LPARAM(wanted));
}

void CAutoListCtrl::FitColumn(int nCol) {
    if (!m_hWnd)
        return;
    ::SendMessage(m_hWnd, LVM_SETCOLUMNWIDTH, WPARAM(nCol), LVSCW_AUTOSIZE_USEHEADER);
    RaiseToMinimum(nCol);
}

// ---- Rows ----

int CAutoListCtrl::ItemCount() const {
    return m_hWnd ? int(::SendMessage(m_hWnd, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

LPARAM CAutoListCtrl::ItemParam(int nItem) const {
    if (!m_hWnd)
        return 0;
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return ::SendMessage(m_hWnd, LVM_GETITEM, 0, LPARAM(&item)) ? item.lParam : 0;
}

CAutoListCtrl::RowRecord* CAutoListCtrl::RecordOf(LPARAM lParam) const {
    const auto it = m_records.find(lParam);
    return it == m_records.end() ? nullptr : it->second.get();
}

CAutoListCtrl::RowRecord* CAutoListCtrl::RecordAt(int nItem) const {
    return RecordOf(ItemParam(nItem));
}

CString CAutoListCtrl::ListText(int nItem, int nSubItem) const {
    wchar_t buffer[512] = {};
    LVITEM item;
    item.iSubItem = nSubItem;
    item.pszText = buffer;
    item.cchTextMax = int(std::size(buffer));
    ::SendMessage(m_hWnd, LVM_GETITEMTEXT, WPARAM(nItem), LPARAM(&item));
    return CString(buffer);
}

int CAutoListCtrl::InsertItem(const LVITEM* pItem) {
    if (!pItem || !m_hWnd)
        return -1;
    LVITEM item = *pItem;
    // A row given as -1 goes to the end (the list view takes no -1); sorting comes with the next tap.
    if (item.iItem == -1)
        item.iItem = ItemCount();

    auto record = std::make_unique<RowRecord>();
    if (item.mask & LVIF_PARAM)
        record->itemData = DWORD_PTR(item.lParam); // the caller's value stays reachable through GetItemData
    const bool hasText = (item.mask & LVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACK;
    record->cells[0] = hasText ? CString(item.pszText) : CString();
    for (int col = 1; col < m_nColumnCount; ++col)
        record->cells[SHORT(col)] = CString();
    item.mask |= LVIF_PARAM;
    item.lParam = LPARAM(record.get());

    const int index = int(::SendMessage(m_hWnd, LVM_INSERTITEM, 0, LPARAM(&item)));
    if (index < 0)
        return -1;
    m_records.emplace(item.lParam, std::move(record));
    FitColumn(0);
    return index;
}

int CAutoListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&item);
}

int CAutoListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

int CAutoListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                              LPARAM lParam) {
    LVITEM item;
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CAutoListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    if (!m_hWnd)
        return FALSE;
    LVITEM item;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText ? lpszText : L"");
    if (!::SendMessage(m_hWnd, LVM_SETITEMTEXT, WPARAM(nItem), LPARAM(&item)))
        return FALSE;
    FitColumn(nSubItem);
    if (RowRecord* record = RecordAt(nItem))
        record->cells[SHORT(nSubItem)] = lpszText;
    return TRUE;
}

CString CAutoListCtrl::GetCellText(int nItem, int nSubItem) const {
    return CellOf(RecordAt(nItem), nSubItem);
}

const CString& CAutoListCtrl::CellOf(const RowRecord* pRecord, int nCol) {
    if (!pRecord)
        return g_emptyText;
    const auto it = pRecord->cells.find(SHORT(nCol));
    return it == pRecord->cells.end() ? g_emptyText : it->second;
}

BOOL CAutoListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    if (!m_hWnd || nItem < 0 || nItem >= ItemCount())
        return FALSE;
    if (RowRecord* record = RecordAt(nItem)) {
        record->itemData = dwData;
        return TRUE;
    }
    // A row inserted past this class gets its record now, with the texts it shows.
    auto record = std::make_unique<RowRecord>();
    record->itemData = dwData;
    for (int col = 0; col < std::max(m_nColumnCount, 1); ++col)
        record->cells[SHORT(col)] = ListText(nItem, col);
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = LPARAM(record.get());
    if (!::SendMessage(m_hWnd, LVM_SETITEM, 0, LPARAM(&item)))
        return FALSE;
    m_records.emplace(item.lParam, std::move(record));
    return TRUE;
}

DWORD_PTR CAutoListCtrl::GetItemData(int nItem) const {
    const RowRecord* record = RecordAt(nItem);
    return record ? record->itemData : 0;
}

BOOL CAutoListCtrl::DeleteItem(int nItem) {
    if (!m_hWnd)
        return FALSE;
    const LPARAM param = ItemParam(nItem);
    if (!::SendMessage(m_hWnd, LVM_DELETEITEM, WPARAM(nItem), 0))
        return FALSE;
    m_records.erase(param);
    return TRUE;
}

BOOL CAutoListCtrl::DeleteAllItems() {
    if (!m_hWnd)
        return FALSE;
    const BOOL ok = ::SendMessage(m_hWnd, LVM_DELETEALLITEMS, 0, 0) ? TRUE : FALSE;
    if (ok)
        m_records.clear();
    return ok;
}

BOOL CAutoListCtrl::SetExtendedStyle(DWORD dwExStyle) {
    if (!m_hWnd)
        return FALSE;
    ::SendMessage(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(dwExStyle));
    return TRUE;
}

// ---- Selection ----

int CAutoListCtrl::GetSelectedItems(int nMax, int* pItems) const {
    if (!m_hWnd || !pItems)
        return 0;
    int count = 0;
    int item = -1;
    while (count < nMax &&
           (item = int(::SendMessage(m_hWnd, LVM_GETNEXTITEM, WPARAM(item), MAKELPARAM(LVNI_SELECTED, 0)))) >= 0)
        pItems[count++] = item;
    return count;
}

int CAutoListCtrl::GetCurSel() const {
    return m_hWnd ? int(::SendMessage(m_hWnd, LVM_GETNEXTITEM, WPARAM(-1), MAKELPARAM(LVNI_SELECTED, 0))) : -1;
}

int CAutoListCtrl::SetCurSel(int nItem) {
    if (!m_hWnd || nItem >= ItemCount())
        return -1;
    LVITEM clear;
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    clear.state = 0;
    int item = -1;
    while ((item = int(::SendMessage(m_hWnd, LVM_GETNEXTITEM, WPARAM(item), MAKELPARAM(LVNI_SELECTED, 0)))) >= 0)
        ::SendMessage(m_hWnd, LVM_SETITEMSTATE, WPARAM(item), LPARAM(&clear));
    // A negative row only clears (for the list view, -1 would mean every row).
    if (nItem < 0)
        return 0;
    LVITEM select;
    select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    select.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessage(m_hWnd, LVM_SETITEMSTATE, WPARAM(nItem), LPARAM(&select));
    return 0;
}

// ---- Sorting ----

void CAutoListCtrl::SortOnColumn(int nCol) {
    if (nCol == -1)
        return;
    if (nCol != m_nSortColumn) {
        m_nSortColumn = nCol;
        m_bSortAscending = TRUE;
    } else {
        m_bSortAscending = !m_bSortAscending;
    }
    if (m_hWnd)
        ::SendMessage(m_hWnd, LVM_SORTITEMS, WPARAM(this), LPARAM(&CAutoListCtrl::CompareItems));
}

int CAutoListCtrl::CompareTexts(int nType, const CString& strA, const CString& strB) {
    switch (nType) {
    case TypeNumber:
        return Sign(ToLong(strB) - ToLong(strA));
    case TypeSize:
        return Sign(ToSize(strB) - ToSize(strA));
    case TypeDate: {
        const double a = ToDate(strA);
        const double b = ToDate(strB);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    default:
        for (int i = 0;; ++i) {
            const wchar_t a = strA.GetAt(i);
            const wchar_t b = strB.GetAt(i);
            if (a != b)
                return a < b ? -1 : 1;
            if (a == 0)
                return 0;
        }
    }
}

int CALLBACK CAutoListCtrl::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    const auto* self = reinterpret_cast<const CAutoListCtrl*>(lParamSort);
    if (!self)
        return 0;
    const RowRecord* a = self->RecordOf(lParam1);
    const RowRecord* b = self->RecordOf(lParam2);
    const int col = self->m_nSortColumn;
    const int type = std::max(self->GetColumnType(col), int(TypeText));
    int result = CompareTexts(type, CellOf(a, col), CellOf(b, col));
    if (!self->m_bSortAscending)
        result = -result;
    // Rows with equal keys keep the order of their first column.
    if (result == 0 && col != 0) {
        result = CompareTexts(TypeText, CellOf(a, 0), CellOf(b, 0));
        if (!self->m_bSortAscending)
            result = -result;
    }
    return result;
}

void CAutoListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    SortOnColumn(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
    *pResult = 0;
}

void CAutoListCtrl::OnDestroy() {
    Default();
    m_records.clear();
}
