// The list box ("ListBox"): a scrolled list of texts with one selected item.
//
// Supports: LBS_SORT (case-insensitive order) and unsorted lists, LBS_NOTIFY (LBN_SELCHANGE after a tap or a key
// changed the selection, LBN_DBLCLK on a double tap, LBN_SETFOCUS / LBN_KILLFOCUS), LBS_NOSEL, LB_ADDSTRING,
// LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_GETCURSEL,
// LB_SETCURSEL, LB_GETSEL, LB_GETSELCOUNT, LB_SETITEMDATA, LB_GETITEMDATA, LB_FINDSTRING, LB_FINDSTRINGEXACT,
// LB_SELECTSTRING, LB_GETTOPINDEX, LB_SETTOPINDEX, LB_GETITEMHEIGHT, LB_SETITEMHEIGHT, LB_GETITEMRECT,
// LB_ITEMFROMPOINT, LB_GETCARETINDEX, LB_SETCARETINDEX; Up, Down, Page Up, Page Down, Home, End and a typed first
// letter move the selection; a scroll bar appears when the items do not fit. Colours: WM_CTLCOLORLISTBOX.
// Left out: LBS_MULTIPLESEL and LBS_EXTENDEDSEL (one item is selected at most; LB_SETSEL selects one item),
// owner-drawn items, tab stops, multiple columns, LB_DIR, horizontal scrolling.
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"
#include "platform/controls/ListPane.h"

#include <algorithm>

namespace ctl {

namespace {

class ListBoxControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        switch (message) {
        case WM_CREATE:
            m_items.SetSorted((Style() & LBS_SORT) != 0);
            Layout();
            return 0;
        case WM_SIZE:
            Layout();
            return 0;
        case WM_SETFONT:
            OnSetFont(HFONT(wParam), BOOL(lParam));
            m_rowHeight = 0;
            Layout();
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            Invalidate();
            Notify(LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            Invalidate();
            Notify(LBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
            OnStylusDown(pt);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnDoubleTap(pt);
            return 0;
        case WM_MOUSEMOVE:
            OnStylusMove(pt);
            return 0;
        case WM_LBUTTONUP:
            OnStylusUp();
            return 0;
        case WM_CAPTURECHANGED:
            m_pane.StylusUp();
            m_tracking = false;
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(UINT(wParam));
            return 0;
        case WM_CHAR:
            OnChar(wchar_t(wParam));
            return 0;
        case LB_ADDSTRING:
            return Changed(m_items.Add(SafeText(text)));
        case LB_INSERTSTRING:
            return Changed(m_items.Insert(int(wParam), SafeText(text)));
        case LB_DELETESTRING:
            return OnDeleteString(int(wParam));
        case LB_RESETCONTENT:
            m_items.Clear();
            m_caret = -1;
            Changed(0);
            return 0;
        case LB_GETCOUNT:
            return m_items.Count();
        case LB_GETTEXT:
            return OnGetText(int(wParam), reinterpret_cast<LPWSTR>(lParam));
        case LB_GETTEXTLEN:
            return m_items.Valid(int(wParam)) ? LRESULT(m_items.At(int(wParam)).text.size()) : LB_ERR;
        case LB_GETCURSEL:
            return m_items.Selection();
        case LB_SETCURSEL:
            return OnSetCurSel(int(wParam));
        case LB_SETSEL:
            return OnSetSel(wParam != 0, int(lParam));
        case LB_GETSEL:
            return m_items.Valid(int(wParam)) ? (m_items.Selection() == int(wParam) ? 1 : 0) : LB_ERR;
        case LB_GETSELCOUNT:
            return m_items.Selection() >= 0 ? 1 : 0;
        case LB_SETITEMDATA:
            return OnSetItemData(int(wParam), lParam);
        case LB_GETITEMDATA:
            return m_items.Valid(int(wParam)) ? m_items.At(int(wParam)).data : LB_ERR;
        case LB_FINDSTRING:
            return m_items.FindPrefix(int(wParam), SafeText(text));
        case LB_FINDSTRINGEXACT:
            return m_items.FindExact(int(wParam), SafeText(text));
        case LB_SELECTSTRING:
            return OnSelectString(int(wParam), SafeText(text));
        case LB_GETTOPINDEX:
            return m_pane.Top();
        case LB_SETTOPINDEX:
            return OnSetTopIndex(int(wParam));
        case LB_GETITEMHEIGHT:
            return RowHeight();
        case LB_SETITEMHEIGHT:
            m_rowHeight = std::clamp(int(LOWORD(lParam)), 1, 255);
            Layout();
            return 0;
        case LB_GETITEMRECT:
            return OnGetItemRect(int(wParam), reinterpret_cast<RECT*>(lParam));
        case LB_ITEMFROMPOINT:
            return OnItemFromPoint(pt);
        case LB_GETCARETINDEX:
            return m_caret;
        case LB_SETCARETINDEX:
            return OnSetCaretIndex(int(wParam));
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    static std::wstring SafeText(LPCWSTR text) { return (text && !IS_INTRESOURCE(text)) ? text : L""; }

    void Notify(WORD code) const {
        if (Style() & LBS_NOTIFY)
            NotifyCommand(code);
    }

    int RowHeight() const { return m_rowHeight > 0 ? m_rowHeight : FontLineHeight() + 2; }

    void Layout() {
        m_pane.SetArea(Client(), RowHeight());
        m_pane.SetTop(m_pane.Top(), m_items.Count());
        Invalidate();
    }

    LRESULT Changed(int result) {
        m_pane.SetTop(m_pane.Top(), m_items.Count());
        Invalidate();
        return result < 0 ? LB_ERR : result;
    }

    LRESULT OnDeleteString(int index) {
        const int left = m_items.Delete(index);
        if (left < 0)
            return LB_ERR;
        if (m_caret >= m_items.Count())
            m_caret = m_items.Count() - 1;
        return Changed(left);
    }

    LRESULT OnGetText(int index, LPWSTR buffer) const {
        const int length = m_items.CopyText(index, buffer);
        return length < 0 ? LB_ERR : length;
    }

    // Selects index (or nothing) and shows it; TRUE when the selection changed.
    bool Select(int index) {
        const int before = m_items.Selection();
        m_items.Select(index);
        if (m_items.Selection() >= 0)
            m_caret = m_items.Selection();
        m_pane.EnsureVisible(m_items.Selection(), m_items.Count());
        Invalidate();
        return m_items.Selection() != before;
    }

    LRESULT OnSetCurSel(int index) {
        Select(m_items.Valid(index) ? index : -1);
        return m_items.Valid(index) ? index : LB_ERR;
    }

    LRESULT OnSetSel(bool select, int index) {
        if (index == -1) {
            Select(select && m_items.Count() > 0 ? 0 : -1);
            return 0;
        }
        if (!m_items.Valid(index))
            return LB_ERR;
        if (select)
            Select(index);
        else if (m_items.Selection() == index)
            Select(-1);
        return 0;
    }

    LRESULT OnSetItemData(int index, LPARAM data) {
        if (!m_items.Valid(index))
            return LB_ERR;
        m_items.At(index).data = data;
        return 0;
    }

    LRESULT OnSelectString(int start, const std::wstring& prefix) {
        const int found = m_items.FindPrefix(start, prefix);
        if (found < 0)
            return LB_ERR;
        Select(found);
        return found;
    }

    LRESULT OnSetTopIndex(int index) {
        if (!m_items.Valid(index) && !(index == 0 && m_items.Count() == 0))
            return LB_ERR;
        m_pane.SetTop(index, m_items.Count());
        Invalidate();
        return 0;
    }

    LRESULT OnGetItemRect(int index, RECT* r) const {
        if (!r || !m_items.Valid(index))
            return LB_ERR;
        *r = m_pane.RowRect(index);
        return 0;
    }

    LRESULT OnItemFromPoint(POINT pt) const {
        const int row = m_pane.RowAt(pt, m_items.Count());
        // The low word is the nearest item, the high word 1 when the point lies outside the items.
        const int nearest =
            row >= 0 ? row : std::clamp(m_pane.Top() + (pt.y / RowHeight()), 0, std::max(0, m_items.Count() - 1));
        return MAKELRESULT(WORD(nearest), row >= 0 ? 0 : 1);
    }

    LRESULT OnSetCaretIndex(int index) {
        if (!m_items.Valid(index))
            return LB_ERR;
        m_caret = index;
        m_pane.EnsureVisible(index, m_items.Count());
        Invalidate();
        return 0;
    }

    void OnStylusDown(POINT pt) {
        if (!Focused())
            SetFocus(m_hwnd);
        SetCapture(m_hwnd);
        if (m_pane.StylusDown(pt, m_items.Count())) {
            Invalidate();
            return;
        }
        m_tracking = true;
        m_selectionAtDown = m_items.Selection();
        TrackTo(pt);
    }

    void TrackTo(POINT pt) {
        if (Style() & LBS_NOSEL)
            return;
        const int row = m_pane.RowAt(pt, m_items.Count());
        if (row >= 0)
            Select(row);
    }

    void OnStylusMove(POINT pt) {
        if (m_pane.StylusMove(pt, m_items.Count()))
            Invalidate();
        else if (m_tracking)
            TrackTo(pt);
    }

    void OnStylusUp() {
        const bool tracked = m_tracking;
        m_tracking = false;
        m_pane.StylusUp();
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        if (tracked && m_items.Selection() != m_selectionAtDown)
            Notify(LBN_SELCHANGE);
    }

    void OnDoubleTap(POINT pt) {
        OnStylusDown(pt);
        if (m_tracking && m_pane.RowAt(pt, m_items.Count()) >= 0)
            Notify(LBN_DBLCLK);
    }

    void OnKeyDown(UINT vk) {
        const int count = m_items.Count();
        if (count == 0 || (Style() & LBS_NOSEL))
            return;
        const int page = std::max(1, m_pane.VisibleRows() - 1);
        const int current = m_items.Selection() >= 0 ? m_items.Selection() : m_caret;
        struct Move {
            UINT vk;
            int delta;
        };
        static const Move kMoves[] = {{VK_UP, -1}, {VK_DOWN, 1}, {VK_LEFT, -1}, {VK_RIGHT, 1}};
        int target = -2;
        for (const Move& m : kMoves)
            if (m.vk == vk)
                target = current < 0 ? 0 : current + m.delta;
        switch (vk) {
        case VK_PRIOR:
            target = current < 0 ? 0 : current - page;
            break;
        case VK_NEXT:
            target = current < 0 ? 0 : current + page;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = count - 1;
            break;
        default:
            break;
        }
        if (target == -2)
            return;
        if (Select(std::clamp(target, 0, count - 1)))
            Notify(LBN_SELCHANGE);
    }

    void OnChar(wchar_t c) {
        if (c <= L' ' || (Style() & LBS_NOSEL))
            return;
        const int found = m_items.FindPrefix(m_items.Selection(), std::wstring(1, c));
        if (found >= 0 && Select(found))
            Notify(LBN_SELCHANGE);
    }

    void OnPaint() override {
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc)
            return;
        AskColors(hdc, WM_CTLCOLORLISTBOX);
        const COLORREF text = GetTextColor(hdc);
        const COLORREF back = GetBkColor(hdc);
        m_pane.Paint(hdc, m_items, m_items.Selection(), Focused() ? m_caret : -1, Enabled(), text, back);
    }

    StringList m_items;
    ListPane m_pane;
    int m_rowHeight = 0; // 0: from the font
    int m_caret = -1;
    int m_selectionAtDown = -1;
    bool m_tracking = false;
};

} // namespace

void RegisterListBoxClass() {
    RegisterControlClass(WC_LISTBOX, ControlProc<ListBoxControl>, CS_DBLCLKS);
}

} // namespace ctl
