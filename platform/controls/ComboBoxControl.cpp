// The combo box ("ComboBox") as a drop-down list: a field showing the selected item and an arrow; a tap opens the
// list of items in a pop-up window ("ComboLBox") over the dialog, and a tap on an item picks it.
//
// Supports: CBS_DROPDOWNLIST, CBS_SORT, CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
// CB_GETCOUNT, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_SETITEMDATA, CB_GETITEMDATA, CB_FINDSTRING, CB_FINDSTRINGEXACT,
// CB_SELECTSTRING, CB_GETCURSEL, CB_SETCURSEL, CB_SHOWDROPDOWN, CB_GETDROPPEDSTATE, CB_GETDROPPEDCONTROLRECT,
// CB_SETDROPPEDWIDTH / CB_GETDROPPEDWIDTH, CB_SETITEMHEIGHT / CB_GETITEMHEIGHT, CB_GETTOPINDEX, CB_SETTOPINDEX,
// WM_GETTEXT (the selected item), WM_SETTEXT (selects the item with that text), WM_SETFONT / WM_GETFONT,
// WM_ENABLE (grey look, the list closes). Notifications: CBN_SELCHANGE (a pick that changed the selection, or Up /
// Down / a typed first letter without the list open), CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK, CBN_SELENDCANCEL,
// CBN_SETFOCUS, CBN_KILLFOCUS. With the list open, Up and Down move its highlight, Return picks and Esc closes
// (the dialog does not see them); F4 and Alt+Down open and close it. As on the device, the height given at
// creation (or by MoveWindow) is the field and the open list together: the field keeps the height of its font and
// the rest sets the height of the list (at least one row; eight rows when nothing is left).
// Left out: CBS_DROPDOWN and CBS_SIMPLE (no edit field: they behave as CBS_DROPDOWNLIST), owner-drawn items,
// CB_DIR, the extended user interface, CB_LIMITTEXT and the edit selection messages (accepted, without effect).
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"
#include "platform/controls/ListPane.h"

#include <algorithm>

namespace ctl {

namespace {

constexpr int kDefaultRows = 8;

class ComboBoxControl;

// The pop-up list of an open combo box. It holds the capture while it is open, so every tap comes here: a tap on
// an item picks it, a tap anywhere else closes the list.
class DropList : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int Hot() const { return m_hot; }
    void SetHot(int row);
    ListPane& Pane() { return m_pane; }

private:
    ComboBoxControl* Combo() const;
    bool InsideClient(POINT pt) const;
    void OnStylusDown(POINT pt);
    void OnStylusMove(POINT pt, bool down);
    void OnStylusUp(POINT pt);
    void OnPaint() override;

    HWND m_combo = nullptr;
    ListPane m_pane;
    int m_hot = -1;
};

class ComboBoxControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        switch (message) {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
        case WM_DESTROY:
            DestroyList();
            return 0;
        case WM_WINDOWPOSCHANGING:
            OnPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
            return 0;
        case WM_SETFONT:
            OnSetFont(HFONT(wParam), BOOL(lParam));
            KeepFieldHeight();
            return 0;
        case WM_SETTEXT:
            return OnSetText(SafeText(text));
        case WM_GETTEXT:
            return OnGetText(int(wParam), reinterpret_cast<LPWSTR>(lParam));
        case WM_GETTEXTLENGTH:
            return m_items.Selection() >= 0 ? LRESULT(SelectedText().size()) : 0;
        case WM_ENABLE:
            CloseUp(false);
            Invalidate();
            return 0;
        case WM_GETDLGCODE:
            return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
        case WM_SETFOCUS:
            Invalidate();
            NotifyCommand(CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            CloseUp(false);
            Invalidate();
            NotifyCommand(CBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnStylusDown();
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(UINT(wParam));
            return 0;
        case WM_SYSKEYDOWN:
            return OnSysKeyDown(message, wParam, lParam);
        case WM_CHAR:
            OnChar(wchar_t(wParam));
            return 0;
        case CB_ADDSTRING:
            return Changed(m_items.Add(SafeText(text)));
        case CB_INSERTSTRING:
            return Changed(m_items.Insert(int(wParam), SafeText(text)));
        case CB_DELETESTRING:
            return Changed(m_items.Delete(int(wParam)));
        case CB_RESETCONTENT:
            CloseUp(false);
            m_items.Clear();
            Changed(0);
            return CB_OKAY;
        case CB_GETCOUNT:
            return m_items.Count();
        case CB_GETLBTEXT:
            return OnGetLbText(int(wParam), reinterpret_cast<LPWSTR>(lParam));
        case CB_GETLBTEXTLEN:
            return m_items.Valid(int(wParam)) ? LRESULT(m_items.At(int(wParam)).text.size()) : CB_ERR;
        case CB_SETITEMDATA:
            return OnSetItemData(int(wParam), lParam);
        case CB_GETITEMDATA:
            return m_items.Valid(int(wParam)) ? m_items.At(int(wParam)).data : CB_ERR;
        case CB_FINDSTRING:
            return m_items.FindPrefix(int(wParam), SafeText(text));
        case CB_FINDSTRINGEXACT:
            return m_items.FindExact(int(wParam), SafeText(text));
        case CB_SELECTSTRING:
            return OnSelectString(int(wParam), SafeText(text));
        case CB_GETCURSEL:
            return m_items.Selection();
        case CB_SETCURSEL:
            return OnSetCurSel(int(wParam));
        case CB_SHOWDROPDOWN:
            wParam ? DropDown() : CloseUp(false);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return m_list ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT:
            return OnGetDroppedRect(reinterpret_cast<RECT*>(lParam));
        case CB_SETDROPPEDWIDTH:
            m_droppedWidth = int(wParam);
            return m_droppedWidth;
        case CB_GETDROPPEDWIDTH:
            return std::max<int>(m_droppedWidth, Client().right);
        case CB_SETITEMHEIGHT:
            return OnSetItemHeight(int(wParam), int(lParam));
        case CB_GETITEMHEIGHT:
            return int(wParam) == -1 ? FieldHeight() : RowHeight();
        case CB_GETTOPINDEX:
            return m_top;
        case CB_SETTOPINDEX:
            return OnSetTopIndex(int(wParam));
        case CB_LIMITTEXT:
        case CB_SETEDITSEL:
            return TRUE;
        case CB_GETEDITSEL:
            return 0;
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

    // ---- For the drop-down list ----
    const StringList& Items() const { return m_items; }
    int RowHeight() const { return m_rowHeight > 0 ? m_rowHeight : FontLineHeight() + 2; }
    int Top() const { return m_top; }

    // Closes the list; with pick, its highlighted item becomes the selection.
    void CloseUp(bool pick) {
        if (!m_list || m_closing)
            return;
        m_closing = true;
        auto* list = reinterpret_cast<DropList*>(GetWindowLongPtr(m_list, 0));
        const int hot = list ? list->Hot() : -1;
        if (list)
            m_top = list->Pane().Top();
        DestroyList();
        m_closing = false;
        const bool changed = pick && m_items.Valid(hot) && hot != m_items.Selection();
        if (changed)
            m_items.Select(hot);
        Invalidate();
        NotifyCommand(pick ? CBN_SELENDOK : CBN_SELENDCANCEL);
        NotifyCommand(CBN_CLOSEUP);
        if (changed)
            NotifyCommand(CBN_SELCHANGE);
    }

private:
    static std::wstring SafeText(LPCWSTR text) { return (text && !IS_INTRESOURCE(text)) ? text : L""; }
    std::wstring SelectedText() const {
        return m_items.Selection() >= 0 ? m_items.At(m_items.Selection()).text : std::wstring();
    }

    bool OwnFrame() const {
        return !(Style() & WS_BORDER) && !(GetWindowLong(m_hwnd, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    }

    int FieldHeight() const {
        if (m_fieldHeight > 0)
            return m_fieldHeight;
        const RECT in = FrameInsetsOfWindow();
        return RowHeight() + 4 + in.top + in.bottom;
    }

    RECT FrameInsetsOfWindow() const {
        RECT window, client;
        GetWindowRect(m_hwnd, &window);
        GetClientRect(m_hwnd, &client);
        const int border = ((window.right - window.left) - client.right) / 2;
        return RECT{border, border, border, border};
    }

    LRESULT OnCreate(const CREATESTRUCT* cs) {
        m_items.SetSorted((Style() & CBS_SORT) != 0);
        m_requestedHeight = cs ? cs->cy : 0;
        KeepFieldHeight();
        return 0;
    }

    // The window keeps the height of the field; a taller height asked for is the room for the open list.
    void OnPosChanging(WINDOWPOS* wp) {
        if (!wp || (wp->flags & SWP_NOSIZE))
            return;
        if (wp->cy != FieldHeight())
            m_requestedHeight = wp->cy;
        wp->cy = FieldHeight();
    }

    void KeepFieldHeight() {
        RECT r;
        GetWindowRect(m_hwnd, &r);
        if (r.bottom - r.top != FieldHeight())
            SetWindowPos(m_hwnd, nullptr, 0, 0, r.right - r.left, FieldHeight(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate();
    }

    int ListRows() const {
        const int room = m_requestedHeight - FieldHeight();
        const int rows = room >= RowHeight() ? room / RowHeight() : kDefaultRows;
        return std::clamp(std::min(rows, m_items.Count()), 1, std::max(1, m_items.Count()));
    }

    LRESULT Changed(int result) {
        m_top = std::clamp(m_top, 0, std::max(0, m_items.Count() - 1));
        Invalidate();
        return result < 0 ? CB_ERR : result;
    }

    LRESULT OnSetText(const std::wstring& text) {
        const int found = m_items.FindExact(-1, text);
        if (found < 0)
            return CB_ERR;
        m_items.Select(found);
        Invalidate();
        return TRUE;
    }

    LRESULT OnGetText(int size, LPWSTR buffer) const { return CopyOut(SelectedText(), buffer, size); }

    LRESULT OnGetLbText(int index, LPWSTR buffer) const {
        const int length = m_items.CopyText(index, buffer);
        return length < 0 ? CB_ERR : length;
    }

    LRESULT OnSetItemData(int index, LPARAM data) {
        if (!m_items.Valid(index))
            return CB_ERR;
        m_items.At(index).data = data;
        return CB_OKAY;
    }

    LRESULT OnSelectString(int start, const std::wstring& prefix) {
        const int found = m_items.FindPrefix(start, prefix);
        if (found < 0)
            return CB_ERR;
        m_items.Select(found);
        Invalidate();
        return found;
    }

    LRESULT OnSetCurSel(int index) {
        m_items.Select(index);
        Invalidate();
        return m_items.Valid(index) ? index : CB_ERR;
    }

    LRESULT OnGetDroppedRect(RECT* r) const {
        if (!r)
            return CB_ERR;
        GetWindowRect(m_hwnd, r);
        r->bottom = r->top + std::max(m_requestedHeight, FieldHeight() + ListRows() * RowHeight());
        return CB_OKAY;
    }

    LRESULT OnSetItemHeight(int index, int height) {
        if (height <= 0 || height > 255)
            return CB_ERR;
        if (index == -1) {
            m_fieldHeight = height;
            KeepFieldHeight();
        } else {
            m_rowHeight = height;
        }
        return CB_OKAY;
    }

    LRESULT OnSetTopIndex(int index) {
        if (!m_items.Valid(index))
            return CB_ERR;
        m_top = index;
        return CB_OKAY;
    }

    LRESULT OnGetDlgCode(const MSG* msg) const {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        // While the list is open, Return and Esc are the list's, not the dialog's.
        if (m_list && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            code |= DLGC_WANTALLKEYS;
        return code;
    }

    void OnStylusDown() {
        if (!Focused())
            SetFocus(m_hwnd);
        if (m_list)
            CloseUp(false);
        else
            DropDown();
    }

    void DropDown() {
        if (m_list || !Enabled() || !IsWindowVisible(m_hwnd))
            return;
        NotifyCommand(CBN_DROPDOWN);
        if (m_list || !IsWindow(m_hwnd))
            return;
        RECT field;
        GetWindowRect(m_hwnd, &field);
        const int width = std::max<int>(m_droppedWidth, field.right - field.left);
        const int height = ListRows() * RowHeight() + 2;
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        int y = field.bottom;
        if (y + height > screenHeight)
            y = std::max(0, int(field.top) - height);
        m_list = CreateWindowEx(0, WC_COMBOLBOX, L"", WS_POPUP | WS_BORDER, field.left, y, width, height, m_hwnd,
                                nullptr, nullptr, m_hwnd);
        if (!m_list)
            return;
        ShowWindow(m_list, SW_SHOWNA);
        SetCapture(m_list);
        Invalidate();
    }

    void DestroyList() {
        if (!m_list)
            return;
        HWND list = m_list;
        m_list = nullptr;
        if (GetCapture() == list)
            ReleaseCapture();
        DestroyWindow(list);
    }

    DropList* OpenList() const { return m_list ? reinterpret_cast<DropList*>(GetWindowLongPtr(m_list, 0)) : nullptr; }

    void OnKeyDown(UINT vk) {
        if (DropList* list = OpenList()) {
            switch (vk) {
            case VK_UP:
                list->SetHot(std::max(0, list->Hot() - 1));
                break;
            case VK_DOWN:
                list->SetHot(std::min(m_items.Count() - 1, list->Hot() + 1));
                break;
            case VK_HOME:
                list->SetHot(0);
                break;
            case VK_END:
                list->SetHot(m_items.Count() - 1);
                break;
            case VK_RETURN:
            case VK_F4:
                CloseUp(true);
                break;
            case VK_ESCAPE:
                CloseUp(false);
                break;
            default:
                break;
            }
            return;
        }
        const int count = m_items.Count();
        const int current = m_items.Selection();
        int target = -2;
        switch (vk) {
        case VK_UP:
        case VK_LEFT:
            target = current < 0 ? 0 : current - 1;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            target = current < 0 ? 0 : current + 1;
            break;
        case VK_PRIOR:
            target = current - (kDefaultRows - 1);
            break;
        case VK_NEXT:
            target = current < 0 ? 0 : current + (kDefaultRows - 1);
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = count - 1;
            break;
        case VK_F4:
            DropDown();
            return;
        default:
            return;
        }
        if (count > 0)
            SelectByUser(std::clamp(target, 0, count - 1));
    }

    LRESULT OnSysKeyDown(UINT message, WPARAM wParam, LPARAM lParam) {
        if (wParam == VK_DOWN || wParam == VK_UP) {
            if (m_list)
                CloseUp(true);
            else
                DropDown();
            return 0;
        }
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    }

    void OnChar(wchar_t c) {
        if (c <= L' ')
            return;
        const int found = m_items.FindPrefix(m_items.Selection(), std::wstring(1, c));
        if (found < 0)
            return;
        if (DropList* list = OpenList())
            list->SetHot(found);
        else
            SelectByUser(found);
    }

    void SelectByUser(int index) {
        if (index == m_items.Selection())
            return;
        m_items.Select(index);
        Invalidate();
        NotifyCommand(CBN_SELCHANGE);
    }

    void OnPaint() override {
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc)
            return;
        const RECT client = Client();
        const auto [enabled, ink, frame] = PaintFieldBackground(hdc, client);
        const int inset = OwnFrame() ? 1 : 0;
        const int button = ScrollBar::Thickness() + 2;
        const RECT arrow{client.right - inset - button, client.top + inset, client.right - inset,
                         client.bottom - inset};
        RECT field{client.left + inset + 1, client.top + inset + 1, arrow.left - 1, client.bottom - inset - 1};
        const bool highlight = Focused() && enabled && !m_list;
        if (highlight)
            FillSolid(hdc, field, SysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, highlight ? SysColor(COLOR_HIGHLIGHTTEXT) : ink);
        RECT textRect{field.left + 2, field.top, field.right - 1, field.bottom};
        DrawLine(hdc, SelectedText(), textRect, DT_LEFT);
        FillSolid(hdc, RECT{arrow.left, arrow.top, arrow.left + 1, arrow.bottom}, frame);
        if (m_list)
            FillSolid(hdc, RECT{arrow.left + 1, arrow.top, arrow.right, arrow.bottom}, SysColor(COLOR_BTNFACE));
        DrawArrow(hdc, RECT{arrow.left + 1, arrow.top, arrow.right, arrow.bottom}, Arrow::Down, frame);
        if (OwnFrame())
            FrameSolid(hdc, client, frame);
    }

    StringList m_items;
    HWND m_list = nullptr;
    bool m_closing = false;
    int m_requestedHeight = 0;
    int m_rowHeight = 0;   // 0: from the font
    int m_fieldHeight = 0; // 0: from the row height
    int m_droppedWidth = 0;
    int m_top = 0;
};

// ---- The drop-down list ----

ComboBoxControl* DropList::Combo() const {
    if (!IsWindow(m_combo))
        return nullptr;
    return reinterpret_cast<ComboBoxControl*>(GetWindowLongPtr(m_combo, 0));
}

LRESULT DropList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        m_combo = cs ? HWND(cs->lpCreateParams) : nullptr;
        ComboBoxControl* combo = Combo();
        if (!combo)
            return -1;
        m_pane.SetArea(Client(), combo->RowHeight());
        m_hot = combo->Items().Selection();
        m_pane.SetTop(combo->Top(), combo->Items().Count());
        m_pane.EnsureVisible(m_hot, combo->Items().Count());
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnStylusDown(pt);
        return 0;
    case WM_MOUSEMOVE:
        OnStylusMove(pt, (wParam & MK_LBUTTON) != 0);
        return 0;
    case WM_LBUTTONUP:
        OnStylusUp(pt);
        return 0;
    case WM_CAPTURECHANGED:
        // Someone else took the stylus: the list closes as if tapped outside.
        if (ComboBoxControl* combo = Combo())
            combo->CloseUp(false);
        return 0;
    default:
        return UnknownMessage(message, wParam, lParam);
    }
}

void DropList::SetHot(int row) {
    ComboBoxControl* combo = Combo();
    if (!combo || !combo->Items().Valid(row) || row == m_hot)
        return;
    m_hot = row;
    m_pane.EnsureVisible(row, combo->Items().Count());
    Invalidate();
}

bool DropList::InsideClient(POINT pt) const {
    const RECT r = Client();
    return PtInRect(&r, pt);
}

void DropList::OnStylusDown(POINT pt) {
    ComboBoxControl* combo = Combo();
    if (!combo)
        return;
    if (!InsideClient(pt)) {
        combo->CloseUp(false);
        return;
    }
    if (m_pane.StylusDown(pt, combo->Items().Count())) {
        Invalidate();
        return;
    }
    const int row = m_pane.RowAt(pt, combo->Items().Count());
    if (row >= 0)
        SetHot(row);
}

void DropList::OnStylusMove(POINT pt, bool down) {
    ComboBoxControl* combo = Combo();
    if (!combo || !down)
        return;
    if (m_pane.StylusMove(pt, combo->Items().Count())) {
        Invalidate();
        return;
    }
    const int row = m_pane.RowAt(pt, combo->Items().Count());
    if (row >= 0)
        SetHot(row);
}

void DropList::OnStylusUp(POINT pt) {
    ComboBoxControl* combo = Combo();
    if (!combo)
        return;
    if (m_pane.StylusUp())
        return;
    const int row = InsideClient(pt) ? m_pane.RowAt(pt, combo->Items().Count()) : -1;
    if (row >= 0) {
        m_hot = row;
        combo->CloseUp(true);
    }
    // Elsewhere, as the lift of the tap that opened the list on the field, it stays open for the pick.
}

void DropList::OnPaint() {
    PaintScope paint(m_hwnd, Font());
    HDC hdc = paint.Dc();
    ComboBoxControl* combo = Combo();
    if (!hdc || !combo)
        return;
    SelectObject(hdc, combo->Font());
    m_pane.Paint(hdc, combo->Items(), m_hot, -1, true, SysColor(COLOR_WINDOWTEXT), SysColor(COLOR_WINDOW));
}

} // namespace

void RegisterComboBoxClass() {
    RegisterControlClass(WC_COMBOBOX, ControlProc<ComboBoxControl>, 0);
    RegisterControlClass(WC_COMBOLBOX, ControlProc<DropList>, CS_SAVEBITS);
}

} // namespace ctl
