// The tab control ("SysTabControl32"): a row of tabs with texts, one of them current, over (or, with TCS_BOTTOM,
// under) the page area that the dialog fills with its own controls.
//
// Supports: TCS_BOTTOM, TCS_FIXEDWIDTH, TCS_FOCUSONBUTTONDOWN, TCS_FOCUSNEVER; TCM_INSERTITEM, TCM_SETITEM,
// TCM_GETITEM (TCIF_TEXT, TCIF_PARAM, TCIF_STATE), TCM_DELETEITEM, TCM_DELETEALLITEMS, TCM_GETITEMCOUNT,
// TCM_GETCURSEL, TCM_SETCURSEL (no notification, as on the device), TCM_GETCURFOCUS, TCM_SETCURFOCUS,
// TCM_GETITEMRECT, TCM_HITTEST, TCM_ADJUSTRECT, TCM_SETITEMSIZE, TCM_SETPADDING, TCM_SETMINTABWIDTH,
// TCM_GETROWCOUNT (1); WM_SETFONT / WM_GETFONT. A tap on another tab sends TCN_SELCHANGING (a non-zero answer keeps
// the current tab), selects it and sends TCN_SELCHANGE; Left and Right do the same from the keyboard (after
// TCN_KEYDOWN). The first tab inserted becomes the current one. The page area takes the WM_CTLCOLORSTATIC brush.
// Left out: several rows of tabs (TCS_MULTILINE) and the scroll arrows for tabs that do not fit (they are cut off),
// TCS_BUTTONS, TCS_VERTICAL, image lists, tool tips, owner-drawn tabs.
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"

#include <algorithm>
#include <utility>

namespace ctl {

namespace {

struct Tab {
    std::wstring text;
    LPARAM param = 0;
    DWORD state = 0;
};

class TabControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        switch (message) {
        case WM_SIZE:
            Invalidate();
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Invalidate();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnStylusDown(pt);
            return 0;
        case WM_LBUTTONUP:
            OnStylusUp();
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(UINT(wParam));
            return 0;
        case TCM_INSERTITEM:
            return OnInsertItem(int(wParam), item);
        case TCM_SETITEM:
            return OnSetItem(int(wParam), item);
        case TCM_GETITEM:
            return OnGetItem(int(wParam), item);
        case TCM_DELETEITEM:
            return OnDeleteItem(int(wParam));
        case TCM_DELETEALLITEMS:
            m_tabs.clear();
            m_current = -1;
            Invalidate();
            return TRUE;
        case TCM_GETITEMCOUNT:
            return int(m_tabs.size());
        case TCM_GETCURSEL:
        case TCM_GETCURFOCUS:
            return m_current;
        case TCM_SETCURSEL:
            return OnSetCurSel(int(wParam));
        case TCM_SETCURFOCUS:
            SelectByUser(int(wParam));
            return 0;
        case TCM_GETITEMRECT:
            return OnGetItemRect(int(wParam), reinterpret_cast<RECT*>(lParam));
        case TCM_HITTEST:
            return OnHitTest(reinterpret_cast<TCHITTESTINFO*>(lParam));
        case TCM_ADJUSTRECT:
            OnAdjustRect(wParam != 0, reinterpret_cast<RECT*>(lParam));
            return 0;
        case TCM_SETITEMSIZE:
            return OnSetItemSize(LOWORD(lParam), HIWORD(lParam));
        case TCM_SETPADDING:
            m_padding = std::max<int>(1, LOWORD(lParam));
            Invalidate();
            return 0;
        case TCM_SETMINTABWIDTH:
            return std::exchange(m_minWidth, int(lParam) < 0 ? 0 : int(lParam));
        case TCM_GETROWCOUNT:
            return 1;
        case TCM_SETITEMEXTRA:
            return TRUE;
        case TCM_GETIMAGELIST:
        case TCM_SETIMAGELIST:
            return 0;
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    int Count() const { return int(m_tabs.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    bool Bottom() const { return (Style() & TCS_BOTTOM) != 0; }

    // ---- Geometry ----
    int StripHeight() const { return m_itemHeight > 0 ? m_itemHeight : FontLineHeight() + 8; }

    RECT Strip() const {
        const RECT c = Client();
        const int h = std::min<int>(StripHeight(), c.bottom);
        return Bottom() ? RECT{0, c.bottom - h, c.right, c.bottom} : RECT{0, 0, c.right, h};
    }

    int TabWidth(int i) const {
        if ((Style() & TCS_FIXEDWIDTH) && m_itemWidth > 0)
            return m_itemWidth;
        const int text = FontTextWidth(m_tabs[size_t(i)].text);
        return std::max(text + 2 * m_padding, m_minWidth);
    }

    // The tab's rectangle; the current tab reaches two pixels further into the strip's free side.
    RECT TabRect(int i) const {
        const RECT strip = Strip();
        int x = 2;
        for (int k = 0; k < i; ++k)
            x += TabWidth(k);
        RECT r{x, strip.top, x + TabWidth(i), strip.bottom};
        if (i != m_current) {
            if (Bottom())
                r.bottom -= 2;
            else
                r.top += 2;
        }
        return r;
    }

    int TabAt(POINT pt) const {
        for (int i = 0; i < Count(); ++i) {
            const RECT r = TabRect(i);
            if (PtInRect(&r, pt))
                return i;
        }
        return -1;
    }

    // ---- Messages ----
    LRESULT OnInsertItem(int index, const TCITEM* it) {
        if (!it || index < 0)
            return -1;
        index = std::min(index, Count());
        Tab tab;
        if ((it->mask & TCIF_TEXT) && it->pszText)
            tab.text = it->pszText;
        if (it->mask & TCIF_PARAM)
            tab.param = it->lParam;
        if (it->mask & TCIF_STATE)
            tab.state = it->dwState & it->dwStateMask;
        m_tabs.insert(m_tabs.begin() + index, tab);
        if (m_current < 0)
            m_current = 0;
        else if (index <= m_current)
            ++m_current;
        Invalidate();
        return index;
    }

    LRESULT OnSetItem(int index, const TCITEM* it) {
        if (!it || !Valid(index))
            return FALSE;
        Tab& tab = m_tabs[size_t(index)];
        if (it->mask & TCIF_TEXT)
            tab.text = it->pszText ? it->pszText : L"";
        if (it->mask & TCIF_PARAM)
            tab.param = it->lParam;
        if (it->mask & TCIF_STATE)
            tab.state = (tab.state & ~it->dwStateMask) | (it->dwState & it->dwStateMask);
        Invalidate();
        return TRUE;
    }

    LRESULT OnGetItem(int index, TCITEM* it) const {
        if (!it || !Valid(index))
            return FALSE;
        const Tab& tab = m_tabs[size_t(index)];
        if (it->mask & TCIF_TEXT)
            CopyOut(tab.text, it->pszText, it->cchTextMax);
        if (it->mask & TCIF_PARAM)
            it->lParam = tab.param;
        if (it->mask & TCIF_STATE)
            it->dwState = tab.state & it->dwStateMask;
        return TRUE;
    }

    LRESULT OnDeleteItem(int index) {
        if (!Valid(index))
            return FALSE;
        m_tabs.erase(m_tabs.begin() + index);
        if (index == m_current)
            m_current = Count() > 0 ? std::min(index, Count() - 1) : -1;
        else if (index < m_current)
            --m_current;
        Invalidate();
        return TRUE;
    }

    LRESULT OnSetCurSel(int index) {
        if (!Valid(index))
            return -1;
        const int old = m_current;
        m_current = index;
        Invalidate();
        return old;
    }

    LRESULT OnGetItemRect(int index, RECT* r) const {
        if (!r || !Valid(index))
            return FALSE;
        *r = TabRect(index);
        return TRUE;
    }

    LRESULT OnHitTest(TCHITTESTINFO* info) const {
        if (!info)
            return -1;
        const int i = TabAt(info->pt);
        info->flags = i >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
        return i;
    }

    // The page area for a window rectangle (larger = FALSE), or the window for a page area (TRUE).
    void OnAdjustRect(bool larger, RECT* r) const {
        if (!r)
            return;
        const int strip = StripHeight();
        const int sign = larger ? -1 : 1;
        InflateRect(r, -2 * sign, -2 * sign);
        if (Bottom())
            r->bottom -= sign * strip;
        else
            r->top += sign * strip;
    }

    LRESULT OnSetItemSize(int cx, int cy) {
        const LRESULT old = MAKELRESULT(WORD(m_itemWidth), WORD(StripHeight()));
        m_itemWidth = cx;
        if (cy > 0)
            m_itemHeight = cy;
        Invalidate();
        return old;
    }

    // A change of the current tab that the parent may refuse.
    void SelectByUser(int index) {
        if (!Valid(index) || index == m_current)
            return;
        NMHDR nm;
        if (NotifyParent(nm, TCN_SELCHANGING))
            return;
        if (!Valid(index))
            return;
        m_current = index;
        Invalidate();
        NMHDR done;
        NotifyParent(done, TCN_SELCHANGE);
    }

    void OnStylusDown(POINT pt) {
        if ((Style() & TCS_FOCUSONBUTTONDOWN) && !(Style() & TCS_FOCUSNEVER))
            SetFocus(m_hwnd);
        const int hit = TabAt(pt);
        m_tapped = hit >= 0;
        if (hit >= 0)
            SelectByUser(hit);
    }

    void OnStylusUp() {
        if (m_tapped && !(Style() & (TCS_FOCUSNEVER | TCS_FOCUSONBUTTONDOWN)) && IsWindow(m_hwnd))
            SetFocus(m_hwnd);
        m_tapped = false;
    }

    void OnKeyDown(UINT vk) {
        NMTCKEYDOWN nm;
        nm.wVKey = WORD(vk);
        NotifyParent(nm.hdr, TCN_KEYDOWN);
        if (vk == VK_LEFT)
            SelectByUser(m_current - 1);
        else if (vk == VK_RIGHT)
            SelectByUser(m_current + 1);
    }

    // ---- Painting ----
    void OnPaint() override {
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc)
            return;
        const RECT client = Client();
        HBRUSH brush = AskColors(hdc, WM_CTLCOLORSTATIC);
        FillRect(hdc, &client, brush);
        const COLORREF frame = SysColor(COLOR_WINDOWFRAME);
        const COLORREF ink = Enabled() ? SysColor(COLOR_BTNTEXT) : DisabledText();
        const RECT strip = Strip();
        // The edge between the page and the tabs, open under the current tab.
        const int edge = Bottom() ? strip.top : strip.bottom - 1;
        FillSolid(hdc, RECT{0, edge, client.right, edge + 1}, frame);
        for (int i = 0; i < Count(); ++i) {
            const RECT r = TabRect(i);
            const bool current = i == m_current;
            FillSolid(hdc, r, current ? SysColor(COLOR_WINDOW) : SysColor(COLOR_BTNFACE));
            FillSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, frame);
            FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, frame);
            if (Bottom())
                FillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, frame);
            else
                FillSolid(hdc, RECT{r.left, r.top, r.right, r.top + 1}, frame);
            if (!current)
                FillSolid(hdc, RECT{r.left, edge, r.right, edge + 1}, frame);
            SetTextColor(hdc, ink);
            RECT text{r.left + 2, r.top, r.right - 2, r.bottom};
            DrawLine(hdc, m_tabs[size_t(i)].text, text, DT_CENTER);
            if (current && Focused()) {
                RECT focus = r;
                InflateRect(&focus, -3, -3);
                DrawFocusRect(hdc, &focus);
            }
        }
    }

    std::vector<Tab> m_tabs;
    int m_current = -1;
    int m_padding = 8;
    int m_minWidth = 0;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    bool m_tapped = false;
};

} // namespace

void RegisterTabControlClass() {
    RegisterControlClass(WC_TABCONTROL, ControlProc<TabControl>, 0);
}

} // namespace ctl
