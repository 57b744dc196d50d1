// The button control ("Button"): push buttons, check boxes, radio buttons and group boxes.
//
// Supports: BS_PUSHBUTTON and BS_DEFPUSHBUTTON (black frame, two pixels for the default button, drawn inverted
// while pressed), BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE, BS_RADIOBUTTON, BS_AUTORADIOBUTTON (the
// other automatic radio buttons of its group are cleared), BS_GROUPBOX, BS_LEFTTEXT, BS_LEFT / BS_RIGHT /
// BS_CENTER, BS_MULTILINE, BS_PUSHLIKE, BS_BITMAP (BM_SETIMAGE / BM_GETIMAGE with IMAGE_BITMAP), BS_NOTIFY
// (BN_SETFOCUS, BN_KILLFOCUS). Messages: BM_GETCHECK, BM_SETCHECK, BM_GETSTATE, BM_SETSTATE, BM_SETSTYLE, BM_CLICK,
// WM_SETTEXT, WM_SETFONT / WM_GETFONT, WM_ENABLE (grey text), WM_GETDLGCODE. A tap presses the button while the
// stylus stays on it and clicks (BN_CLICKED to the parent) when it is lifted there; Space does the same from the
// keyboard. Check boxes, radio buttons and group boxes ask the parent for WM_CTLCOLORSTATIC, push buttons keep the
// white face of the device. A group box lets the stylus through to the controls inside it.
// Left out: BS_OWNERDRAW and BS_USERBUTTON (drawn as push buttons), BS_ICON, BS_FLAT, BN_DOUBLECLICKED, mnemonics.
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"

#include <algorithm>

namespace ctl {

namespace {

constexpr int kBoxSize = 13;
constexpr int kBoxGap = 4;

class ButtonControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (message) {
        case WM_SETTEXT:
            return OnSetTextRedraw(message, wParam, lParam);
        case WM_GETDLGCODE:
            return OnGetDlgCode();
        case WM_SETFOCUS:
            OnFocus(BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            if (KindOf() == Kind::Group)
                PassStylusThrough(message, wParam, lParam);
            else if (message == WM_MOUSEMOVE)
                OnStylusMove(pt);
            else if (message == WM_LBUTTONUP)
                OnStylusUp(pt);
            else
                OnStylusDown();
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureLost();
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(UINT(wParam));
            return 0;
        case WM_KEYUP:
            OnKeyUp(UINT(wParam));
            return 0;
        case BM_GETCHECK:
            return m_check;
        case BM_SETCHECK:
            OnSetCheck(UINT(wParam));
            return 0;
        case BM_GETSTATE:
            return OnGetState();
        case BM_SETSTATE:
            SetPushed(wParam != 0);
            return 0;
        case BM_SETSTYLE:
            OnSetStyle(DWORD(wParam), BOOL(lParam));
            return 0;
        case BM_CLICK:
            Click();
            return 0;
        case BM_SETIMAGE:
            return SetHeldBitmap(m_bitmap, UINT(wParam), HBITMAP(lParam));
        case BM_GETIMAGE:
            return UINT(wParam) == IMAGE_BITMAP ? LRESULT(m_bitmap) : 0;
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    enum class Kind { Push, Check, Radio, Group };

    DWORD Type() const { return Style() & BS_TYPEMASK; }
    Kind KindOf() const {
        switch (Type()) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return (Style() & BS_PUSHLIKE) ? Kind::Push : Kind::Check;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return (Style() & BS_PUSHLIKE) ? Kind::Push : Kind::Radio;
        case BS_GROUPBOX:
            return Kind::Group;
        default:
            return Kind::Push;
        }
    }
    bool IsDefault() const { return Type() == BS_DEFPUSHBUTTON; }

    std::wstring Text() const {
        const int length = GetWindowTextLength(m_hwnd);
        std::wstring text(size_t(std::max(length, 0)) + 1, L'\0');
        text.resize(size_t(GetWindowText(m_hwnd, text.data(), length + 1)));
        return text;
    }

    LRESULT OnGetDlgCode() const {
        switch (KindOf()) {
        case Kind::Group:
            return DLGC_STATIC;
        case Kind::Radio:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case Kind::Check:
            return DLGC_BUTTON;
        case Kind::Push:
            break;
        }
        if (Type() == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (Type() == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }

    LRESULT OnGetState() const { return LRESULT(m_check | (m_pushed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0)); }

    void OnSetCheck(UINT check) {
        // Only three-state buttons know the grey state; any other non-zero value checks.
        const bool threeState = Type() == BS_3STATE || Type() == BS_AUTO3STATE;
        const UINT value = check == BST_INDETERMINATE && threeState ? BST_INDETERMINATE : check ? BST_CHECKED : 0;
        if (value != m_check) {
            m_check = value;
            Invalidate();
        }
    }

    void OnSetStyle(DWORD style, BOOL redraw) {
        const DWORD old = Style();
        SetWindowLong(m_hwnd, GWL_STYLE, LONG((old & ~DWORD(BS_TYPEMASK)) | (style & BS_TYPEMASK)));
        if (redraw)
            Invalidate();
    }

    void OnFocus(WORD code) {
        Invalidate();
        if (Style() & BS_NOTIFY)
            NotifyCommand(code);
    }

    void OnKillFocus() {
        if (m_pushed && GetCapture() != m_hwnd)
            SetPushed(false);
        OnFocus(BN_KILLFOCUS);
    }

    void SetPushed(bool pushed) {
        if (pushed != m_pushed) {
            m_pushed = pushed;
            Invalidate();
        }
    }

    void OnStylusDown() {
        if (!Focused())
            SetFocus(m_hwnd);
        SetCapture(m_hwnd);
        m_tracking = true;
        SetPushed(true);
    }

    bool Inside(POINT pt) const {
        const RECT r = Client();
        return PtInRect(&r, pt);
    }

    void OnStylusMove(POINT pt) {
        if (m_tracking)
            SetPushed(Inside(pt));
    }

    void OnStylusUp(POINT pt) {
        if (!m_tracking)
            return;
        const bool click = Inside(pt);
        m_tracking = false;
        SetPushed(false);
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        if (click)
            Click();
    }

    void OnCaptureLost() {
        m_tracking = false;
        SetPushed(false);
    }

    void OnKeyDown(UINT vk) {
        if (vk == VK_SPACE && KindOf() != Kind::Group)
            SetPushed(true);
    }

    void OnKeyUp(UINT vk) {
        if (vk == VK_SPACE && m_pushed && !m_tracking) {
            SetPushed(false);
            Click();
        }
    }

    // What a completed click does: automatic buttons change their state, then the parent hears BN_CLICKED.
    void Click() {
        switch (Type()) {
        case BS_AUTOCHECKBOX:
            OnSetCheck(m_check ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            OnSetCheck(m_check == BST_UNCHECKED ? BST_CHECKED
                       : m_check == BST_CHECKED ? BST_INDETERMINATE
                                                : BST_UNCHECKED);
            break;
        case BS_AUTORADIOBUTTON:
            OnSetCheck(BST_CHECKED);
            ClearGroupRadios();
            break;
        default:
            break;
        }
        NotifyCommand(BN_CLICKED);
    }

    // The other automatic radio buttons of this one's group (from the sibling with WS_GROUP up to the next).
    void ClearGroupRadios() {
        HWND parent = Parent();
        if (!parent)
            return;
        HWND start = m_hwnd;
        while (!(GetWindowLong(start, GWL_STYLE) & WS_GROUP)) {
            HWND prev = GetWindow(start, GW_HWNDPREV);
            if (!prev)
                break;
            start = prev;
        }
        for (HWND h = start; h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (h != start && (GetWindowLong(h, GWL_STYLE) & WS_GROUP))
                break;
            if (h == m_hwnd)
                continue;
            const DWORD style = DWORD(GetWindowLong(h, GWL_STYLE));
            if ((style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }

    UINT TextFormat() const {
        UINT format = DT_NOPREFIX;
        switch (Style() & BS_CENTER) {
        case BS_LEFT:
            format |= DT_LEFT;
            break;
        case BS_RIGHT:
            format |= DT_RIGHT;
            break;
        case BS_CENTER:
            format |= DT_CENTER;
            break;
        default:
            format |= KindOf() == Kind::Push ? DT_CENTER : DT_LEFT;
            break;
        }
        format |= (Style() & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        return format;
    }

    // Text of several lines centred vertically: DrawText places single lines itself.
    void DrawLabel(HDC hdc, RECT r, UINT format) {
        const std::wstring text = Text();
        if (text.empty())
            return;
        if (format & DT_SINGLELINE) {
            DrawText(hdc, text.c_str(), int(text.size()), &r, format | DT_VCENTER);
            return;
        }
        RECT measure = r;
        DrawText(hdc, text.c_str(), int(text.size()), &measure, format | DT_CALCRECT);
        const int height = measure.bottom - measure.top;
        r.top += std::max<LONG>(0, ((r.bottom - r.top) - height) / 2);
        DrawText(hdc, text.c_str(), int(text.size()), &r, format);
    }

    void OnPaint() override {
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc)
            return;
        switch (KindOf()) {
        case Kind::Push:
            PaintPush(hdc);
            break;
        case Kind::Check:
        case Kind::Radio:
            PaintCheck(hdc);
            break;
        case Kind::Group:
            PaintGroup(hdc);
            break;
        }
    }

    void PaintPush(HDC hdc) {
        const RECT client = Client();
        const bool down = m_pushed || (Style() & BS_PUSHLIKE && m_check == BST_CHECKED);
        const COLORREF ink = Enabled() ? SysColor(COLOR_BTNTEXT) : DisabledText();
        const COLORREF face = SysColor(COLOR_WINDOW);
        FillSolid(hdc, client, down ? ink : face);
        FrameSolid(hdc, client, ink, IsDefault() ? 2 : 1);
        RECT inner = client;
        InflateRect(&inner, -3, -2);
        if (m_bitmap && (Style() & BS_BITMAP)) {
            PaintBitmap(hdc, client);
        } else {
            SetTextColor(hdc, down ? face : ink);
            DrawLabel(hdc, inner, TextFormat());
        }
        if (Focused() && !down) {
            RECT focus = client;
            InflateRect(&focus, IsDefault() ? -3 : -2, IsDefault() ? -3 : -2);
            DrawFocusRect(hdc, &focus);
        }
    }

    void PaintBitmap(HDC hdc, const RECT& client) {
        BITMAP bm;
        if (!GetObject(m_bitmap, int(sizeof bm), &bm))
            return;
        HDC memory = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(memory, m_bitmap);
        BitBlt(hdc, (client.right - bm.bmWidth) / 2, (client.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, memory,
               0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }

    void PaintCheck(HDC hdc) {
        const RECT client = Client();
        HBRUSH brush = AskColors(hdc, WM_CTLCOLORSTATIC);
        FillRect(hdc, &client, brush);
        const COLORREF ink = Enabled() ? SysColor(COLOR_WINDOWTEXT) : DisabledText();
        const bool boxRight = (Style() & BS_LEFTTEXT) != 0;
        const int top = (client.bottom - kBoxSize) / 2;
        const int left = boxRight ? client.right - kBoxSize : 0;
        const RECT box{left, top, left + kBoxSize, top + kBoxSize};
        if (KindOf() == Kind::Radio)
            PaintRadioMark(hdc, box, ink);
        else
            PaintCheckMark(hdc, box, ink);
        RECT text = client;
        if (boxRight)
            text.right -= kBoxSize + kBoxGap;
        else
            text.left += kBoxSize + kBoxGap;
        if (!Enabled())
            SetTextColor(hdc, DisabledText());
        DrawLabel(hdc, text, TextFormat());
        if (Focused() && GetWindowTextLength(m_hwnd) > 0) {
            // The dotted frame goes round the label, as far as it reaches.
            RECT measure = text;
            const std::wstring label = Text();
            DrawText(hdc, label.c_str(), int(label.size()), &measure, TextFormat() | DT_CALCRECT);
            const int height = measure.bottom - measure.top;
            const int width = std::max<int>(measure.right - measure.left, TextWidth(hdc, label));
            RECT focus{text.left - 2, std::max<LONG>(0, (client.bottom - height) / 2 - 1),
                       std::min<LONG>(client.right, text.left + width + 2),
                       std::min<LONG>(client.bottom, (client.bottom + height) / 2 + 1)};
            DrawFocusRect(hdc, &focus);
        }
    }

    void PaintCheckMark(HDC hdc, const RECT& box, COLORREF ink) {
        const bool grey = m_check == BST_INDETERMINATE;
        FillSolid(hdc, box, m_pushed ? SysColor(COLOR_BTNFACE) : SysColor(COLOR_WINDOW));
        FrameSolid(hdc, box, ink);
        if (m_check == BST_UNCHECKED)
            return;
        // A tick two pixels thick: down from the left third, then up to the top right.
        const COLORREF mark = grey ? SysColor(COLOR_BTNSHADOW) : ink;
        const int x0 = box.left + 3, y0 = box.top + 6;
        HBRUSH brush = CreateSolidBrush(mark);
        for (int i = 0; i < 7; ++i) {
            const int x = x0 + i;
            const int y = i < 3 ? y0 + i : y0 + 2 - (i - 2);
            const RECT dot{x, y, x + 1, y + 3};
            FillRect(hdc, &dot, brush);
        }
        DeleteObject(brush);
    }

    void PaintRadioMark(HDC hdc, const RECT& box, COLORREF ink) {
        HPEN pen = CreatePen(PS_SOLID, 1, ink);
        HBRUSH face = CreateSolidBrush(m_pushed ? SysColor(COLOR_BTNFACE) : SysColor(COLOR_WINDOW));
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        HGDIOBJ oldBrush = SelectObject(hdc, face);
        Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        if (m_check) {
            HBRUSH dot = CreateSolidBrush(ink);
            SelectObject(hdc, dot);
            Ellipse(hdc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
            SelectObject(hdc, face);
            DeleteObject(dot);
        }
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
        DeleteObject(pen);
        DeleteObject(face);
    }

    void PaintGroup(HDC hdc) {
        const RECT client = Client();
        HBRUSH brush = AskColors(hdc, WM_CTLCOLORSTATIC);
        const COLORREF text = GetTextColor(hdc);
        FillRect(hdc, &client, brush);
        const std::wstring label = Text();
        const int line = LineHeight(hdc);
        const RECT frame{client.left, client.top + line / 2, client.right, client.bottom};
        FrameSolid(hdc, frame, SysColor(COLOR_BTNSHADOW));
        if (label.empty())
            return;
        const int width = TextWidth(hdc, label);
        const RECT gap{client.left + 6, client.top, std::min<LONG>(client.right - 2, client.left + 10 + width),
                       client.top + line};
        FillRect(hdc, &gap, brush);
        SetTextColor(hdc, Enabled() ? text : DisabledText());
        RECT r{gap.left + 2, gap.top, gap.right, gap.bottom};
        DrawText(hdc, label.c_str(), int(label.size()), &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }

    UINT m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_tracking = false;
    HBITMAP m_bitmap = nullptr;
};

} // namespace

void RegisterButtonClass() {
    RegisterControlClass(WC_BUTTON, ControlProc<ButtonControl>, 0);
}

} // namespace ctl
