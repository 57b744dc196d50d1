// The list view ("SysListView32") in report view: a header row with the column headings over rows of texts, one
// text per column, with a selection that the stylus and the arrow keys move.
//
// Supports: LVS_REPORT (the other views draw as reports), LVS_SINGLESEL, LVS_SHOWSELALWAYS (an unfocused selection
// stays visible in grey), LVS_NOSORTHEADER (headings are not buttons: no pressed look, no LVN_COLUMNCLICK),
// LVS_NOCOLUMNHEADER, LVS_SORTASCENDING / LVS_SORTDESCENDING (rows inserted by text), the extended styles
// LVS_EX_FULLROWSELECT, LVS_EX_GRIDLINES and LVS_EX_NOHSCROLL. Columns: LVM_INSERTCOLUMN, LVM_DELETECOLUMN,
// LVM_SETCOLUMN / LVM_GETCOLUMN (heading, width, LVCFMT_LEFT / RIGHT / CENTER; the first column is always left
// aligned), LVM_SETCOLUMNWIDTH (with LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER, which lets the last column fill
// the control), LVM_GETCOLUMNWIDTH, LVM_GETSTRINGWIDTH. Rows: LVM_INSERTITEM, LVM_SETITEM / LVM_GETITEM (text,
// LVIF_PARAM, LVIF_STATE, LVIF_IMAGE kept but not drawn), LVM_SETITEMTEXT / LVM_GETITEMTEXT, LVM_DELETEITEM,
// LVM_DELETEALLITEMS, LVM_GETITEMCOUNT, LVM_SETITEMCOUNT, LVM_FINDITEM (LVFI_PARAM, LVFI_STRING, LVFI_PARTIAL,
// LVFI_WRAP), LVM_SORTITEMS (a stable sort by the call-back on the items' lParam values). State: LVM_SETITEMSTATE /
// LVM_GETITEMSTATE (LVIS_SELECTED, LVIS_FOCUSED; one focused row, and one selected row with LVS_SINGLESEL),
// LVM_GETNEXTITEM (LVNI_ALL, LVNI_SELECTED, LVNI_FOCUSED, LVNI_ABOVE, LVNI_BELOW), LVM_GETSELECTEDCOUNT,
// LVM_GETSELECTIONMARK / LVM_SETSELECTIONMARK. View: LVM_ENSUREVISIBLE, LVM_GETTOPINDEX, LVM_GETCOUNTPERPAGE,
// LVM_SCROLL, LVM_GETITEMRECT, LVM_GETSUBITEMRECT, LVM_HITTEST, LVM_SUBITEMHITTEST, LVM_SETEXTENDEDLISTVIEWSTYLE /
// LVM_GETEXTENDEDLISTVIEWSTYLE, LVM_SETBKCOLOR, LVM_SETTEXTCOLOR, LVM_SETTEXTBKCOLOR and their GET forms,
// LVM_REDRAWITEMS, LVM_UPDATE. Notifications: LVN_ITEMCHANGING (a non-zero answer keeps the old state),
// LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS (a non-zero answer spares the
// LVN_DELETEITEM of each row), LVN_COLUMNCLICK (NMLISTVIEW with the column in iSubItem), NM_CLICK and NM_DBLCLK
// (NMITEMACTIVATE with the row, -1 below the rows), LVN_ITEMACTIVATE on a double tap, LVN_KEYDOWN (NMLVKEYDOWN,
// for every key, Delete included), NM_SETFOCUS, NM_KILLFOCUS. Up, Down, Page Up, Page Down, Home and End move the
// selection and keep it in view; Left and Right scroll sideways. Scroll bars are drawn when the rows or columns do
// not fit; a tap on an arrow scrolls a row, on the track a page, and the thumb can be dragged. A cell text that
// does not fit its column or runs past the list's right edge ends in "...".
// Left out: image lists, icons and state images (LVM_SETIMAGELIST returns null), the header as a window of its own
// (LVM_GETHEADER returns null), LPSTR_TEXTCALLBACK and LVN_GETDISPINFO (such texts show empty), label editing,
// check boxes, hot tracking, column reordering and dragging, LVM_SORTITEMSEX, multiple selection by the stylus
// (a tap selects one row; other rows are selected by message only), notifications while the control is destroyed.
// Each column's widest text is kept as rows come and go, so that fitting a column after every new row measures
// only the new texts; a column is measured from all its rows only after its widest text may have gone.
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/StringList.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ctl {

namespace {

constexpr int kCellPadding = 4;
constexpr int kAutosizeExtra = 2 * kCellPadding + 4;
constexpr int kSideStep = 10;
constexpr int kUnknownWidth = -1;
constexpr COLORREF kGridColor = RGB(192, 192, 192);

struct Column {
    std::wstring text;
    int width = 0;
    int fmt = LVCFMT_LEFT;
};

struct Row {
    std::vector<std::wstring> texts;
    UINT state = 0;
    LPARAM param = 0;
    int image = 0;
};

std::wstring SafeText(LPCWSTR text) {
    return (text && text != LPSTR_TEXTCALLBACK) ? text : L"";
}

class ListViewControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
        switch (message) {
        case WM_DESTROY:
            m_rows.clear();
            return 0;
        case WM_SIZE:
            ClampScroll();
            return 0;
        case WM_SETFONT:
            std::fill(m_widest.begin(), m_widest.end(), kUnknownWidth);
            return DefControlProc(message, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            OnFocusChange(NM_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            OnFocusChange(NM_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
            OnStylusDown(pt, false);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnStylusDown(pt, true);
            return 0;
        case WM_MOUSEMOVE:
            OnStylusMove(pt);
            return 0;
        case WM_LBUTTONUP:
            OnStylusUp(pt);
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureLost();
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(UINT(wParam));
            return 0;

        case LVM_INSERTCOLUMN:
            return OnInsertColumn(int(wParam), column);
        case LVM_DELETECOLUMN:
            return OnDeleteColumn(int(wParam));
        case LVM_SETCOLUMN:
            return OnSetColumn(int(wParam), column);
        case LVM_GETCOLUMN:
            return OnGetColumn(int(wParam), column);
        case LVM_SETCOLUMNWIDTH:
            return OnSetColumnWidth(int(wParam), int(SHORT(LOWORD(lParam))));
        case LVM_GETCOLUMNWIDTH:
            return ValidColumn(int(wParam)) ? m_columns[size_t(wParam)].width : 0;
        case LVM_GETSTRINGWIDTH:
            return MeasureText(SafeText(reinterpret_cast<LPCWSTR>(lParam)));

        case LVM_INSERTITEM:
            return OnInsertItem(item);
        case LVM_SETITEM:
            return OnSetItem(item);
        case LVM_GETITEM:
            return OnGetItem(item);
        case LVM_SETITEMTEXT:
            return OnSetItemText(int(wParam), item);
        case LVM_GETITEMTEXT:
            return OnGetItemText(int(wParam), item);
        case LVM_DELETEITEM:
            return OnDeleteItem(int(wParam));
        case LVM_DELETEALLITEMS:
            return OnDeleteAllItems();
        case LVM_GETITEMCOUNT:
            return Count();
        case LVM_SETITEMCOUNT:
            return TRUE;
        case LVM_FINDITEM:
            return OnFindItem(int(wParam), reinterpret_cast<const LVFINDINFO*>(lParam));
        case LVM_SORTITEMS:
            return OnSortItems(LPARAM(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam));

        case LVM_SETITEMSTATE:
            return OnSetItemState(int(wParam), item);
        case LVM_GETITEMSTATE:
            return ValidRow(int(wParam)) ? LRESULT(m_rows[size_t(wParam)].state & UINT(lParam)) : 0;
        case LVM_GETNEXTITEM:
            return OnGetNextItem(int(wParam), UINT(LOWORD(lParam)));
        case LVM_GETSELECTEDCOUNT:
            return SelectedCount();
        case LVM_GETSELECTIONMARK:
            return m_mark;
        case LVM_SETSELECTIONMARK:
            return std::exchange(m_mark, ValidRow(int(lParam)) ? int(lParam) : -1);

        case LVM_ENSUREVISIBLE:
            return EnsureVisible(int(wParam)) ? TRUE : FALSE;
        case LVM_GETTOPINDEX:
            return m_top;
        case LVM_GETCOUNTPERPAGE:
            return RowsPerPage();
        case LVM_SCROLL:
            return OnScroll(int(wParam), int(lParam));
        case LVM_GETITEMRECT:
            return OnGetItemRect(int(wParam), reinterpret_cast<RECT*>(lParam));
        case LVM_GETSUBITEMRECT:
            return OnGetSubItemRect(int(wParam), reinterpret_cast<RECT*>(lParam));
        case LVM_HITTEST:
            return OnHitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), false);
        case LVM_SUBITEMHITTEST:
            return OnHitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), true);
        case LVM_SETEXTENDEDLISTVIEWSTYLE:
            return OnSetExtendedStyle(DWORD(wParam), DWORD(lParam));
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return m_exStyle;
        case LVM_SETBKCOLOR:
            m_backColor = COLORREF(lParam);
            Invalidate();
            return TRUE;
        case LVM_GETBKCOLOR:
            return BackColor();
        case LVM_SETTEXTCOLOR:
            m_textColor = COLORREF(lParam);
            Invalidate();
            return TRUE;
        case LVM_GETTEXTCOLOR:
            return TextColor();
        case LVM_SETTEXTBKCOLOR:
            m_textBackColor = COLORREF(lParam);
            Invalidate();
            return TRUE;
        case LVM_GETTEXTBKCOLOR:
            return m_textBackColor;
        case LVM_REDRAWITEMS:
        case LVM_UPDATE:
        case LVM_ARRANGE:
            Invalidate();
            return TRUE;
        case LVM_GETHEADER:
        case LVM_GETIMAGELIST:
        case LVM_SETIMAGELIST:
        case LVM_GETEDITCONTROL:
            return 0;
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    enum class Press { None, Rows, Header, VBarThumb, HBarThumb };

    // ---- Rows, columns and their states ----
    int Count() const { return int(m_rows.size()); }
    bool ValidRow(int i) const { return i >= 0 && i < Count(); }
    bool ValidColumn(int i) const { return i >= 0 && i < int(m_columns.size()); }
    bool SingleSel() const { return (Style() & LVS_SINGLESEL) != 0; }
    bool FullRow() const { return (m_exStyle & LVS_EX_FULLROWSELECT) != 0; }

    const std::wstring& Text(int row, int sub) const {
        static const std::wstring s_empty;
        const auto& texts = m_rows[size_t(row)].texts;
        return sub >= 0 && sub < int(texts.size()) ? texts[size_t(sub)] : s_empty;
    }

    void SetText(int row, int sub, const std::wstring& text) {
        if (Text(row, sub) == text)
            return;
        TextGoes(sub, Text(row, sub));
        auto& texts = m_rows[size_t(row)].texts;
        if (int(texts.size()) <= sub)
            texts.resize(size_t(sub) + 1);
        texts[size_t(sub)] = text;
        TextComes(sub, text);
    }

    // ---- The widest text of each column ----
    // A new text can only widen its column: one measurement.
    void TextComes(int column, const std::wstring& text) {
        if (ValidColumn(column) && m_widest[size_t(column)] != kUnknownWidth && !text.empty())
            m_widest[size_t(column)] = std::max(m_widest[size_t(column)], MeasureText(text));
    }
    // A text that goes may have been the widest: then the column is measured again when it is next fitted.
    void TextGoes(int column, const std::wstring& text) {
        if (ValidColumn(column) && m_widest[size_t(column)] > 0 && !text.empty() &&
            MeasureText(text) >= m_widest[size_t(column)])
            m_widest[size_t(column)] = kUnknownWidth;
    }
    int WidestText(int column) {
        int& widest = m_widest[size_t(column)];
        if (widest == kUnknownWidth) {
            const MeasureDc dc(Font());
            widest = 0;
            for (int r = 0; r < Count(); ++r)
                widest = std::max(widest, TextWidth(dc, Text(r, column)));
        }
        return widest;
    }

    int SelectedCount() const {
        return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.state & LVIS_SELECTED; }));
    }

    LRESULT NotifyRow(UINT code, int row, UINT oldState = 0, UINT newState = 0, UINT changed = 0) {
        NMLISTVIEW nm;
        nm.iItem = row;
        nm.uOldState = oldState;
        nm.uNewState = newState;
        nm.uChanged = changed;
        nm.lParam = ValidRow(row) ? m_rows[size_t(row)].param : 0;
        return NotifyParent(nm.hdr, code);
    }

    // Changes the state bits in mask of one row, asking the parent first; TRUE when the state is as asked now.
    bool ChangeState(int row, UINT state, UINT mask) {
        if (!ValidRow(row))
            return false;
        const UINT old = m_rows[size_t(row)].state;
        const UINT next = (old & ~mask) | (state & mask);
        if (next == old)
            return true;
        if (NotifyRow(LVN_ITEMCHANGING, row, old, next, LVIF_STATE))
            return false;
        if (!ValidRow(row))
            return false;
        m_rows[size_t(row)].state = next;
        Invalidate();
        NotifyRow(LVN_ITEMCHANGED, row, old, next, LVIF_STATE);
        return true;
    }

    // Sets state on row, keeping one focused row and, with LVS_SINGLESEL, one selected row. For all rows (-1)
    // only what may hold for many rows at once is set (clearing works, a second focus does not).
    bool SetState(int row, UINT state, UINT mask) {
        UINT exclusive = state & mask & LVIS_FOCUSED;
        if (SingleSel())
            exclusive |= state & mask & LVIS_SELECTED;
        if (row == -1) {
            bool all = true;
            for (int i = 0; i < Count(); ++i)
                all = ChangeState(i, state & ~exclusive, mask & ~exclusive) && all;
            return all;
        }
        if (!ValidRow(row))
            return false;
        if (exclusive)
            for (int i = 0; i < Count(); ++i)
                if (i != row && (m_rows[size_t(i)].state & exclusive))
                    ChangeState(i, 0, exclusive);
        return ChangeState(row, state, mask);
    }

    // What a tap or a key does: this row alone is selected and focused, it becomes the mark and is shown.
    void SelectOnly(int row) {
        for (int i = 0; i < Count(); ++i)
            if (i != row && (m_rows[size_t(i)].state & (LVIS_SELECTED | LVIS_FOCUSED)))
                ChangeState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (!ValidRow(row))
            return;
        ChangeState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_mark = row;
        EnsureVisible(row);
    }

    int FocusedRow() const {
        for (int i = 0; i < Count(); ++i)
            if (m_rows[size_t(i)].state & LVIS_FOCUSED)
                return i;
        return -1;
    }

    // ---- Column messages ----
    LRESULT OnInsertColumn(int index, const LVCOLUMN* c) {
        if (!c)
            return -1;
        index = std::clamp(index, 0, int(m_columns.size()));
        Column col;
        if (c->mask & LVCF_TEXT)
            col.text = SafeText(c->pszText);
        if (c->mask & LVCF_WIDTH)
            col.width = std::max(0, c->cx);
        if (c->mask & LVCF_FMT)
            col.fmt = c->fmt & LVCFMT_JUSTIFYMASK;
        if (index == 0)
            col.fmt = LVCFMT_LEFT;
        m_columns.insert(m_columns.begin() + index, col);
        m_widest.insert(m_widest.begin() + index, kUnknownWidth);
        for (Row& r : m_rows)
            if (int(r.texts.size()) > index)
                r.texts.insert(r.texts.begin() + index, std::wstring());
        ClampScroll();
        Invalidate();
        return index;
    }

    LRESULT OnDeleteColumn(int index) {
        if (!ValidColumn(index))
            return FALSE;
        m_columns.erase(m_columns.begin() + index);
        m_widest.erase(m_widest.begin() + index);
        for (Row& r : m_rows)
            if (int(r.texts.size()) > index)
                r.texts.erase(r.texts.begin() + index);
        if (!m_columns.empty())
            m_columns[0].fmt = LVCFMT_LEFT;
        ClampScroll();
        Invalidate();
        return TRUE;
    }

    LRESULT OnSetColumn(int index, const LVCOLUMN* c) {
        if (!c || !ValidColumn(index))
            return FALSE;
        Column& col = m_columns[size_t(index)];
        if (c->mask & LVCF_TEXT)
            col.text = SafeText(c->pszText);
        if (c->mask & LVCF_WIDTH)
            col.width = std::max(0, c->cx);
        if ((c->mask & LVCF_FMT) && index != 0)
            col.fmt = c->fmt & LVCFMT_JUSTIFYMASK;
        ClampScroll();
        Invalidate();
        return TRUE;
    }

    LRESULT OnGetColumn(int index, LVCOLUMN* c) const {
        if (!c || !ValidColumn(index))
            return FALSE;
        const Column& col = m_columns[size_t(index)];
        if (c->mask & LVCF_TEXT)
            CopyOut(col.text, c->pszText, c->cchTextMax);
        if (c->mask & LVCF_WIDTH)
            c->cx = col.width;
        if (c->mask & LVCF_FMT)
            c->fmt = col.fmt;
        if (c->mask & LVCF_SUBITEM)
            c->iSubItem = index;
        if (c->mask & LVCF_ORDER)
            c->iOrder = index;
        return TRUE;
    }

    int MeasureText(const std::wstring& text) const { return FontTextWidth(text); }

    int ContentWidth(int column) { return WidestText(column) + kAutosizeExtra; }

    LRESULT OnSetColumnWidth(int index, int cx) {
        if (!ValidColumn(index))
            return FALSE;
        int width = cx;
        if (cx == LVSCW_AUTOSIZE) {
            width = ContentWidth(index);
        } else if (cx == LVSCW_AUTOSIZE_USEHEADER) {
            width = std::max(ContentWidth(index), MeasureText(m_columns[size_t(index)].text) + kAutosizeExtra);
            // The last column reaches to the right edge when there is room.
            if (index == int(m_columns.size()) - 1) {
                int others = 0;
                for (int i = 0; i < index; ++i)
                    others += m_columns[size_t(i)].width;
                width = std::max(width, RowsArea().right - others);
            }
        }
        m_columns[size_t(index)].width = std::max(0, width);
        ClampScroll();
        Invalidate();
        return TRUE;
    }

    // ---- Row messages ----
    int SortedPosition(const std::wstring& text) const {
        const bool descending = (Style() & LVS_SORTDESCENDING) != 0;
        int i = 0;
        while (i < Count()) {
            const int c = CompareNoCase(text, Text(i, 0));
            if (descending ? c > 0 : c < 0)
                break;
            ++i;
        }
        return i;
    }

    LRESULT OnInsertItem(const LVITEM* it) {
        if (!it || it->iSubItem != 0)
            return -1;
        Row row;
        row.texts.resize(std::max<size_t>(1, m_columns.size()));
        if (it->mask & LVIF_TEXT)
            row.texts[0] = SafeText(it->pszText);
        if (it->mask & LVIF_PARAM)
            row.param = it->lParam;
        if (it->mask & LVIF_IMAGE)
            row.image = it->iImage;
        const UINT state = (it->mask & LVIF_STATE) ? (it->state & it->stateMask) : 0;
        // Beyond the end (or before the start) the row is appended.
        int index = it->iItem < 0 || it->iItem > Count() ? Count() : it->iItem;
        if (Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING))
            index = SortedPosition(row.texts[0]);
        m_rows.insert(m_rows.begin() + index, std::move(row));
        TextComes(0, Text(index, 0));
        if (m_mark >= index)
            ++m_mark;
        Invalidate();
        NotifyRow(LVN_INSERTITEM, index);
        if (state && ValidRow(index))
            SetState(index, state, state);
        return index;
    }

    LRESULT OnSetItem(const LVITEM* it) {
        if (!it || !ValidRow(it->iItem) || it->iSubItem < 0 || it->iSubItem >= std::max<int>(1, int(m_columns.size())))
            return FALSE;
        Row& row = m_rows[size_t(it->iItem)];
        if (it->mask & LVIF_TEXT)
            SetText(it->iItem, it->iSubItem, SafeText(it->pszText));
        if (it->iSubItem == 0) {
            if (it->mask & LVIF_PARAM)
                row.param = it->lParam;
            if (it->mask & LVIF_IMAGE)
                row.image = it->iImage;
        }
        Invalidate();
        if ((it->mask & LVIF_STATE) && it->iSubItem == 0)
            return SetState(it->iItem, it->state, it->stateMask) ? TRUE : FALSE;
        return TRUE;
    }

    LRESULT OnGetItem(LVITEM* it) const {
        if (!it || !ValidRow(it->iItem))
            return FALSE;
        const Row& row = m_rows[size_t(it->iItem)];
        if (it->mask & LVIF_TEXT)
            CopyOut(Text(it->iItem, it->iSubItem), it->pszText, it->cchTextMax);
        if (it->mask & LVIF_PARAM)
            it->lParam = row.param;
        if (it->mask & LVIF_STATE)
            it->state = row.state & it->stateMask;
        if (it->mask & LVIF_IMAGE)
            it->iImage = row.image;
        return TRUE;
    }

    LRESULT OnSetItemText(int index, const LVITEM* it) {
        if (!it || !ValidRow(index) || it->iSubItem < 0 || it->iSubItem >= std::max<int>(1, int(m_columns.size())))
            return FALSE;
        SetText(index, it->iSubItem, SafeText(it->pszText));
        Invalidate();
        return TRUE;
    }

    LRESULT OnGetItemText(int index, LVITEM* it) const {
        if (!it || !ValidRow(index))
            return 0;
        return CopyOut(Text(index, it->iSubItem), it->pszText, it->cchTextMax);
    }

    LRESULT OnDeleteItem(int index) {
        if (!ValidRow(index))
            return FALSE;
        NotifyRow(LVN_DELETEITEM, index);
        if (!ValidRow(index))
            return FALSE;
        for (int c = 0; c < int(m_columns.size()); ++c)
            TextGoes(c, Text(index, c));
        m_rows.erase(m_rows.begin() + index);
        if (m_mark == index)
            m_mark = -1;
        else if (m_mark > index)
            --m_mark;
        ClampScroll();
        Invalidate();
        return TRUE;
    }

    LRESULT OnDeleteAllItems() {
        if (!NotifyRow(LVN_DELETEALLITEMS, -1))
            for (int i = 0; i < Count(); ++i)
                NotifyRow(LVN_DELETEITEM, i);
        m_rows.clear();
        std::fill(m_widest.begin(), m_widest.end(), 0);
        m_mark = -1;
        m_top = 0;
        Invalidate();
        return TRUE;
    }

    LRESULT OnFindItem(int start, const LVFINDINFO* find) const {
        if (!find || Count() == 0)
            return -1;
        const int first = start < 0 ? 0 : start + 1;
        const int span = (find->flags & LVFI_WRAP) ? Count() : Count() - first;
        const std::wstring wanted = SafeText(find->psz);
        for (int k = 0; k < span; ++k) {
            const int i = (first + k) % Count();
            const Row& r = m_rows[size_t(i)];
            if (find->flags & LVFI_PARAM) {
                if (r.param == find->lParam)
                    return i;
                continue;
            }
            if (find->flags & (LVFI_STRING | LVFI_PARTIAL)) {
                const std::wstring& t = Text(i, 0);
                const bool match =
                    (find->flags & LVFI_PARTIAL)
                        ? t.size() >= wanted.size() && CompareNoCase(t.substr(0, wanted.size()), wanted) == 0
                        : CompareNoCase(t, wanted) == 0;
                if (match)
                    return i;
            }
        }
        return -1;
    }

    LRESULT OnSortItems(LPARAM sortParam, PFNLVCOMPARE compare) {
        if (!compare)
            return FALSE;
        std::vector<int> order(m_rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return compare(m_rows[size_t(a)].param, m_rows[size_t(b)].param, sortParam) < 0;
        });
        std::vector<Row> sorted;
        sorted.reserve(m_rows.size());
        int mark = -1;
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == m_mark)
                mark = int(i);
            sorted.push_back(std::move(m_rows[size_t(order[i])]));
        }
        m_rows = std::move(sorted);
        m_mark = mark;
        Invalidate();
        return TRUE;
    }

    LRESULT OnSetItemState(int index, const LVITEM* it) {
        if (!it || (index != -1 && !ValidRow(index)))
            return FALSE;
        return SetState(index, it->state, it->stateMask) ? TRUE : FALSE;
    }

    LRESULT OnGetNextItem(int start, UINT flags) const {
        auto matches = [&](const Row& r) {
            if ((flags & LVNI_SELECTED) && !(r.state & LVIS_SELECTED))
                return false;
            if ((flags & LVNI_FOCUSED) && !(r.state & LVIS_FOCUSED))
                return false;
            if ((flags & LVNI_CUT) && !(r.state & LVIS_CUT))
                return false;
            if ((flags & LVNI_DROPHILITED) && !(r.state & LVIS_DROPHILITED))
                return false;
            return true;
        };
        if (flags & LVNI_ABOVE) {
            for (int i = std::min(start, Count()) - 1; i >= 0; --i)
                if (matches(m_rows[size_t(i)]))
                    return i;
            return -1;
        }
        for (int i = start < 0 ? 0 : start + 1; i < Count(); ++i)
            if (matches(m_rows[size_t(i)]))
                return i;
        return -1;
    }

    LRESULT OnSetExtendedStyle(DWORD mask, DWORD style) {
        const DWORD old = m_exStyle;
        const DWORD m = mask ? mask : 0xFFFFFFFF;
        m_exStyle = (m_exStyle & ~m) | (style & m);
        ClampScroll();
        Invalidate();
        return old;
    }

    // ---- Geometry (client coordinates) ----
    int RowHeight() const { return FontLineHeight() + 3; }
    int HeaderHeight() const { return (Style() & LVS_NOCOLUMNHEADER) ? 0 : FontLineHeight() + 6; }
    int TotalWidth() const {
        int w = 0;
        for (const Column& c : m_columns)
            w += c.width;
        return w;
    }

    struct Layout {
        RECT rows;   // where the rows are drawn
        RECT header; // the heading row
        bool vbar = false;
        bool hbar = false;
    };

    Layout ComputeLayout() const {
        const RECT client = Client();
        const int bar = ScrollBar::Thickness();
        const int header = HeaderHeight();
        const int rowHeight = RowHeight();
        Layout l;
        const bool mayScrollSideways = !(m_exStyle & LVS_EX_NOHSCROLL) && !(Style() & LVS_NOSCROLL);
        for (int pass = 0; pass < 2; ++pass) {
            const int width = client.right - (l.vbar ? bar : 0);
            const int height = client.bottom - header - (l.hbar ? bar : 0);
            l.hbar = mayScrollSideways && TotalWidth() > width;
            l.vbar = !(Style() & LVS_NOSCROLL) && Count() * rowHeight > height;
        }
        const int right = client.right - (l.vbar ? bar : 0);
        const int bottom = client.bottom - (l.hbar ? bar : 0);
        l.header = RECT{0, 0, right, std::min<int>(header, bottom)};
        l.rows = RECT{0, l.header.bottom, right, std::max<int>(l.header.bottom, bottom)};
        return l;
    }

    RECT RowsArea() const { return ComputeLayout().rows; }

    int RowsPerPage() const {
        const RECT r = RowsArea();
        return std::max(1, int(r.bottom - r.top) / RowHeight());
    }

    int ColumnLeft(int column) const {
        int x = -m_scrollX;
        for (int i = 0; i < column; ++i)
            x += m_columns[size_t(i)].width;
        return x;
    }

    RECT RowRect(int row) const {
        const RECT area = RowsArea();
        const int y = area.top + (row - m_top) * RowHeight();
        return RECT{-m_scrollX, y, -m_scrollX + std::max(TotalWidth(), int(area.right) + m_scrollX), y + RowHeight()};
    }

    RECT CellRect(int row, int column) const {
        const RECT r = RowRect(row);
        const int left = ColumnLeft(column);
        const int width = ValidColumn(column) ? m_columns[size_t(column)].width : r.right - r.left;
        return RECT{left, r.top, left + width, r.bottom};
    }

    void ClampScroll() {
        const Layout l = ComputeLayout();
        const int maxTop = std::max(0, Count() - std::max(1, int(l.rows.bottom - l.rows.top) / RowHeight()));
        m_top = std::clamp(m_top, 0, maxTop);
        const int maxX = l.hbar ? std::max(0, TotalWidth() - int(l.rows.right - l.rows.left)) : 0;
        m_scrollX = std::clamp(m_scrollX, 0, maxX);
    }

    bool EnsureVisible(int row) {
        if (!ValidRow(row))
            return false;
        const int page = RowsPerPage();
        if (row < m_top)
            m_top = row;
        else if (row >= m_top + page)
            m_top = row - page + 1;
        ClampScroll();
        Invalidate();
        return true;
    }

    ScrollBar VerticalBar(const Layout& l) const {
        const RECT client = Client();
        const RECT bar{l.rows.right, 0, client.right, l.rows.bottom};
        return ScrollBar(bar, true, m_top, RowsPerPage(), Count());
    }

    ScrollBar HorizontalBar(const Layout& l) const {
        const RECT client = Client();
        const RECT bar{0, l.rows.bottom, l.rows.right, client.bottom};
        return ScrollBar(bar, false, m_scrollX, int(l.rows.right - l.rows.left), TotalWidth());
    }

    LRESULT OnScroll(int dx, int dy) {
        const int h = RowHeight();
        m_top += dy >= 0 ? (dy + h - 1) / h : -((-dy + h - 1) / h);
        m_scrollX += dx;
        ClampScroll();
        Invalidate();
        return TRUE;
    }

    LRESULT OnGetItemRect(int index, RECT* r) const {
        if (!r || !ValidRow(index))
            return FALSE;
        const int code = r->left;
        switch (code) {
        case LVIR_ICON:
            *r = CellRect(index, 0);
            r->right = r->left;
            break;
        case LVIR_LABEL:
            *r = CellRect(index, 0);
            break;
        default: {
            const RECT row = RowRect(index);
            *r = RECT{row.left, row.top, row.left + TotalWidth(), row.bottom};
            break;
        }
        }
        return TRUE;
    }

    LRESULT OnGetSubItemRect(int index, RECT* r) const {
        if (!r || !ValidRow(index))
            return FALSE;
        const int sub = r->top;
        if (sub != 0 && !ValidColumn(sub))
            return FALSE;
        *r = CellRect(index, sub);
        return TRUE;
    }

    struct Hit {
        enum class Where { None, Header, Row, Below, VBar, HBar } where = Where::None;
        int row = -1;
        int column = -1;
    };

    Hit HitTest(POINT pt) const {
        const Layout l = ComputeLayout();
        auto inside = [](const RECT& r, POINT p) { return PtInRect(&r, p); };
        Hit hit;
        for (int c = 0; c < int(m_columns.size()); ++c) {
            const int left = ColumnLeft(c);
            if (pt.x >= left && pt.x < left + m_columns[size_t(c)].width)
                hit.column = c;
        }
        if (l.vbar && inside(RECT{l.rows.right, 0, Client().right, l.rows.bottom}, pt))
            hit.where = Hit::Where::VBar;
        else if (l.hbar && inside(RECT{0, l.rows.bottom, l.rows.right, Client().bottom}, pt))
            hit.where = Hit::Where::HBar;
        else if (inside(l.header, pt))
            hit.where = Hit::Where::Header;
        else if (inside(l.rows, pt)) {
            const int row = m_top + (pt.y - l.rows.top) / RowHeight();
            const int reach = FullRow() ? ColumnLeft(int(m_columns.size())) : ColumnLeft(1);
            const bool onRow = ValidRow(row) && (m_columns.empty() || pt.x < reach);
            hit.where = onRow ? Hit::Where::Row : Hit::Where::Below;
            hit.row = onRow ? row : -1;
        }
        return hit;
    }

    LRESULT OnHitTest(LVHITTESTINFO* info, bool subItem) const {
        if (!info)
            return -1;
        const Hit hit = HitTest(info->pt);
        info->iItem = hit.row;
        info->iSubItem = subItem ? std::max(hit.column, 0) : 0;
        info->flags = hit.row >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
        if (hit.row < 0) {
            const RECT client = Client();
            if (info->pt.y < 0)
                info->flags |= LVHT_ABOVE;
            else if (info->pt.y >= client.bottom)
                info->flags |= LVHT_BELOW;
            if (info->pt.x < 0)
                info->flags |= LVHT_TOLEFT;
            else if (info->pt.x >= client.right)
                info->flags |= LVHT_TORIGHT;
        }
        return hit.row;
    }

    // ---- Stylus and keys ----
    void OnFocusChange(UINT code) {
        Invalidate();
        NMHDR nm;
        NotifyParent(nm, code);
    }

    void OnStylusDown(POINT pt, bool doubleTap) {
        if (!Focused())
            SetFocus(m_hwnd);
        SetCapture(m_hwnd);
        const Hit hit = HitTest(pt);
        const Layout l = ComputeLayout();
        m_press = Press::None;
        switch (hit.where) {
        case Hit::Where::VBar:
            StartBar(VerticalBar(l), pt, Press::VBarThumb);
            return;
        case Hit::Where::HBar:
            StartBar(HorizontalBar(l), pt, Press::HBarThumb);
            return;
        case Hit::Where::Header:
            if (!(Style() & LVS_NOSORTHEADER) && hit.column >= 0) {
                m_press = Press::Header;
                m_pressedColumn = hit.column;
                m_headerDown = true;
                Invalidate();
            }
            return;
        case Hit::Where::Row:
        case Hit::Where::Below:
            break;
        case Hit::Where::None:
            return;
        }
        // A tap below the rows clears the selection (the focus and the mark stay).
        if (hit.row >= 0)
            SelectOnly(hit.row);
        else
            for (int i = 0; i < Count(); ++i)
                ChangeState(i, 0, LVIS_SELECTED);
        if (doubleTap) {
            NotifyActivate(NM_DBLCLK, hit, pt);
            if (hit.row >= 0 && IsWindow(m_hwnd))
                NotifyActivate(LVN_ITEMACTIVATE, hit, pt);
            return;
        }
        m_press = Press::Rows;
        m_pressHit = hit;
        m_pressPoint = pt;
    }

    void StartBar(const ScrollBar& bar, POINT pt, Press thumb) {
        const ScrollBar::Hit part = bar.HitTest(pt);
        if (part == ScrollBar::Hit::Thumb) {
            m_press = thumb;
            m_grab = bar.GrabOffset(pt);
            return;
        }
        ApplyBarPos(thumb, bar.PosAfter(part));
    }

    void ApplyBarPos(Press which, int pos) {
        if (which == Press::VBarThumb)
            m_top = pos;
        else
            m_scrollX = pos;
        ClampScroll();
        Invalidate();
    }

    void NotifyActivate(UINT code, const Hit& hit, POINT pt) {
        NMITEMACTIVATE nm;
        nm.iItem = hit.row;
        nm.iSubItem = std::max(hit.column, 0);
        nm.ptAction = pt;
        nm.lParam = ValidRow(hit.row) ? m_rows[size_t(hit.row)].param : 0;
        if (GetKeyState(VK_SHIFT) < 0)
            nm.uKeyFlags |= LVKF_SHIFT;
        if (GetKeyState(VK_CONTROL) < 0)
            nm.uKeyFlags |= LVKF_CONTROL;
        NotifyParent(nm.hdr, code);
    }

    void OnStylusMove(POINT pt) {
        const Layout l = ComputeLayout();
        switch (m_press) {
        case Press::VBarThumb:
            ApplyBarPos(m_press, VerticalBar(l).DragPos(pt, m_grab));
            break;
        case Press::HBarThumb:
            ApplyBarPos(m_press, HorizontalBar(l).DragPos(pt, m_grab));
            break;
        case Press::Header: {
            const Hit hit = HitTest(pt);
            const bool down = hit.where == Hit::Where::Header && hit.column == m_pressedColumn;
            if (down != m_headerDown) {
                m_headerDown = down;
                Invalidate();
            }
            break;
        }
        default:
            break;
        }
    }

    void OnStylusUp(POINT pt) {
        const Press press = std::exchange(m_press, Press::None);
        const bool headerDown = std::exchange(m_headerDown, false);
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        if (press == Press::Header) {
            Invalidate();
            if (headerDown) {
                NMLISTVIEW nm;
                nm.iItem = -1;
                nm.iSubItem = m_pressedColumn;
                nm.ptAction = pt;
                NotifyParent(nm.hdr, LVN_COLUMNCLICK);
            }
        } else if (press == Press::Rows) {
            NotifyActivate(NM_CLICK, m_pressHit, m_pressPoint);
        }
    }

    void OnCaptureLost() {
        if (m_press == Press::Header)
            Invalidate();
        if (m_press != Press::Rows)
            m_press = Press::None;
        m_headerDown = false;
    }

    void OnKeyDown(UINT vk) {
        NMLVKEYDOWN nm;
        nm.wVKey = WORD(vk);
        NotifyParent(nm.hdr, LVN_KEYDOWN);
        if (!IsWindow(m_hwnd) || Count() == 0) {
            if (vk == VK_LEFT || vk == VK_RIGHT)
                SideStep(vk);
            return;
        }
        int current = FocusedRow();
        if (current < 0)
            current = m_mark;
        const int page = std::max(1, RowsPerPage() - 1);
        int target;
        switch (vk) {
        case VK_UP:
            target = current < 0 ? 0 : current - 1;
            break;
        case VK_DOWN:
            target = current < 0 ? 0 : current + 1;
            break;
        case VK_PRIOR:
            target = current - page;
            break;
        case VK_NEXT:
            target = current < 0 ? 0 : current + page;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = Count() - 1;
            break;
        case VK_SPACE:
            target = current < 0 ? 0 : current;
            break;
        case VK_LEFT:
        case VK_RIGHT:
            SideStep(vk);
            return;
        default:
            return;
        }
        SelectOnly(std::clamp(target, 0, Count() - 1));
    }

    void SideStep(UINT vk) {
        m_scrollX += vk == VK_LEFT ? -kSideStep : kSideStep;
        ClampScroll();
        Invalidate();
    }

    // ---- Painting ----
    COLORREF BackColor() const { return m_backColor == CLR_DEFAULT ? SysColor(COLOR_WINDOW) : m_backColor; }
    COLORREF TextColor() const { return m_textColor == CLR_DEFAULT ? SysColor(COLOR_WINDOWTEXT) : m_textColor; }

    static UINT Align(int fmt) {
        switch (fmt & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT:
            return DT_RIGHT;
        case LVCFMT_CENTER:
            return DT_CENTER;
        default:
            return DT_LEFT;
        }
    }

    void OnPaint() override {
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc)
            return;
        const Layout l = ComputeLayout();
        const RECT client = Client();
        FillSolid(hdc, client, BackColor());
        PaintRows(hdc, l);
        if (l.header.bottom > l.header.top)
            PaintHeader(hdc, l);
        if (l.vbar)
            VerticalBar(l).Draw(hdc, Enabled());
        if (l.hbar)
            HorizontalBar(l).Draw(hdc, Enabled());
        if (l.vbar && l.hbar)
            FillSolid(hdc, RECT{l.rows.right, l.rows.bottom, client.right, client.bottom}, SysColor(COLOR_BTNFACE));
    }

    void PaintRows(HDC hdc, const Layout& l) {
        const int saved = SaveDC(hdc);
        IntersectClipRect(hdc, l.rows.left, l.rows.top, l.rows.right, l.rows.bottom);
        const bool focused = Focused();
        const bool enabled = Enabled();
        const int columns = std::max<int>(1, int(m_columns.size()));
        const int last = std::min(Count(), m_top + RowsPerPage() + 1);
        for (int i = m_top; i < last; ++i) {
            const Row& row = m_rows[size_t(i)];
            const bool selected = (row.state & LVIS_SELECTED) && (focused || (Style() & LVS_SHOWSELALWAYS));
            const COLORREF highlight = focused ? SysColor(COLOR_HIGHLIGHT) : SysColor(COLOR_BTNFACE);
            const COLORREF highlightText = focused ? SysColor(COLOR_HIGHLIGHTTEXT) : SysColor(COLOR_WINDOWTEXT);
            RECT band = RowRect(i);
            band.right = band.left + (m_columns.empty() ? l.rows.right : TotalWidth());
            if (selected) {
                RECT h = FullRow() ? band : CellRect(i, 0);
                if (!FullRow() && m_columns.empty())
                    h = band;
                FillSolid(hdc, h, highlight);
            }
            for (int c = 0; c < columns; ++c) {
                RECT cell = m_columns.empty() ? band : CellRect(i, c);
                const bool lit = selected && (FullRow() || c == 0);
                SetTextColor(hdc, !enabled ? DisabledText() : lit ? highlightText : TextColor());
                // A text longer than its column, or running past the right edge of the list, ends in "...".
                cell.left += kCellPadding;
                cell.right = std::min(cell.right - kCellPadding, l.rows.right - kCellPadding);
                DrawLine(hdc, Text(i, c), cell, m_columns.empty() ? DT_LEFT : Align(m_columns[size_t(c)].fmt), true);
            }
            if (focused && (row.state & LVIS_FOCUSED)) {
                RECT f = FullRow() || m_columns.empty() ? band : CellRect(i, 0);
                f.right = std::min(f.right, l.rows.right);
                DrawFocusRect(hdc, &f);
            }
        }
        if (m_exStyle & LVS_EX_GRIDLINES)
            PaintGrid(hdc, l);
        RestoreDC(hdc, saved);
    }

    void PaintGrid(HDC hdc, const Layout& l) {
        const int h = RowHeight();
        for (int y = l.rows.top + h - 1; y < l.rows.bottom; y += h)
            FillSolid(hdc, RECT{l.rows.left, y, l.rows.right, y + 1}, kGridColor);
        for (int c = 1; c <= int(m_columns.size()); ++c) {
            const int x = ColumnLeft(c) - 1;
            FillSolid(hdc, RECT{x, l.rows.top, x + 1, l.rows.bottom}, kGridColor);
        }
    }

    void PaintHeader(HDC hdc, const Layout& l) {
        const int saved = SaveDC(hdc);
        IntersectClipRect(hdc, l.header.left, l.header.top, l.header.right, l.header.bottom);
        FillSolid(hdc, l.header, SysColor(COLOR_BTNFACE));
        const COLORREF ink = Enabled() ? SysColor(COLOR_BTNTEXT) : DisabledText();
        for (int c = 0; c < int(m_columns.size()); ++c) {
            const int left = ColumnLeft(c);
            const RECT cell{left, l.header.top, left + m_columns[size_t(c)].width, l.header.bottom};
            if (cell.right <= cell.left)
                continue;
            const bool down = m_headerDown && c == m_pressedColumn;
            if (down)
                FillSolid(hdc, cell, SysColor(COLOR_BTNSHADOW));
            else
                FillSolid(hdc, RECT{cell.left, cell.top, cell.left + 1, cell.bottom - 1}, SysColor(COLOR_BTNHIGHLIGHT));
            FillSolid(hdc, RECT{cell.right - 1, cell.top, cell.right, cell.bottom}, SysColor(COLOR_BTNSHADOW));
            SetTextColor(hdc, down ? SysColor(COLOR_BTNHIGHLIGHT) : ink);
            RECT text{cell.left + kCellPadding, cell.top, cell.right - kCellPadding, cell.bottom - 1};
            DrawLine(hdc, m_columns[size_t(c)].text, text, Align(m_columns[size_t(c)].fmt));
        }
        FillSolid(hdc, RECT{l.header.left, l.header.bottom - 1, l.header.right, l.header.bottom},
                  SysColor(COLOR_WINDOWFRAME));
        RestoreDC(hdc, saved);
    }

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    // Per column, the width of its widest text, or kUnknownWidth until it is next measured from all rows.
    std::vector<int> m_widest;
    DWORD m_exStyle = 0;
    int m_top = 0;
    int m_scrollX = 0;
    int m_mark = -1;
    COLORREF m_backColor = CLR_DEFAULT;
    COLORREF m_textColor = CLR_DEFAULT;
    COLORREF m_textBackColor = CLR_NONE;
    Press m_press = Press::None;
    Hit m_pressHit;
    POINT m_pressPoint;
    int m_pressedColumn = -1;
    bool m_headerDown = false;
    int m_grab = 0;
};

} // namespace

void RegisterListViewClass() {
    RegisterControlClass(WC_LISTVIEW, ControlProc<ListViewControl>, CS_DBLCLKS);
}

} // namespace ctl
