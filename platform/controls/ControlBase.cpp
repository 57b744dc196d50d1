// The shared part of the system controls, their registration as classes of the window system, and
// RegisterSystemControls. The control classes belong to the window system itself (like the dialog class), so a
// reset of the window system between tests keeps them.
#include "platform/controls/ControlBase.h"

#include "platform/controls/ControlPaint.h"
#include "platform/win/WinInternal.h"

#include <algorithm>

namespace ctl {

RECT ControlBase::Client() const {
    RECT r;
    GetClientRect(m_hwnd, &r);
    return r;
}

uint64_t ControlBase::Invalidations() const {
    const win::Window* w = win::Lookup(m_hwnd);
    return w ? w->invalidations : 0;
}

HFONT ControlBase::Font() const {
    return m_font ? m_font : HFONT(GetStockObject(DEFAULT_GUI_FONT));
}

int ControlBase::FontLineHeight() const {
    if (m_lineHeight == 0)
        m_lineHeight = LineHeight(MeasureDc(Font()));
    return m_lineHeight;
}

int ControlBase::FontTextWidth(const std::wstring& text) const {
    return TextWidth(MeasureDc(Font()), text);
}

LRESULT ControlBase::OnSetFont(HFONT font, BOOL redraw) {
    m_font = font;
    m_lineHeight = 0;
    if (redraw)
        Invalidate();
    return 0;
}

LRESULT ControlBase::DefControlProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        return OnSetFont(HFONT(wParam), BOOL(lParam));
    case WM_GETFONT:
        return OnGetFont();
    case WM_ENABLE:
        Invalidate();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    default:
        return UnknownMessage(message, wParam, lParam);
    }
}

LRESULT ControlBase::UnknownMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER && message < WM_APP)
        win::Trace("unknown", m_hwnd, message, wParam, lParam);
    return DefWindowProc(m_hwnd, message, wParam, lParam);
}

LRESULT ControlBase::OnSetTextRedraw(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = DefWindowProc(m_hwnd, message, wParam, lParam);
    Invalidate();
    return r;
}

LRESULT ControlBase::SetHeldBitmap(HBITMAP& held, UINT type, HBITMAP bitmap) {
    if (type != IMAGE_BITMAP)
        return 0;
    HBITMAP old = held;
    held = bitmap;
    Invalidate();
    return LRESULT(old);
}

void ControlBase::NotifyCommand(WORD code) const {
    HWND parent = Parent();
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(WORD(Id()), code), LPARAM(m_hwnd));
}

LRESULT ControlBase::NotifyParent(NMHDR& header, UINT code) const {
    header.hwndFrom = m_hwnd;
    header.idFrom = UINT_PTR(Id());
    header.code = code;
    HWND parent = Parent();
    return parent ? SendMessage(parent, WM_NOTIFY, WPARAM(header.idFrom), LPARAM(&header)) : 0;
}

HBRUSH ControlBase::AskColors(HDC hdc, UINT ctlColorMessage) const {
    HWND parent = Parent();
    LRESULT brush = parent ? SendMessage(parent, ctlColorMessage, WPARAM(hdc), LPARAM(m_hwnd)) : 0;
    // A parent that does not choose gets the system's colours (DefWindowProc knows them).
    if (!brush)
        brush = DefWindowProc(m_hwnd, ctlColorMessage, WPARAM(hdc), LPARAM(m_hwnd));
    return HBRUSH(brush);
}

void ControlBase::PassStylusThrough(UINT message, WPARAM wParam, LPARAM lParam) const {
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(m_hwnd, &screen);
    HWND target = nullptr;
    for (HWND h = GetWindow(m_hwnd, GW_HWNDNEXT); h && !target; h = GetWindow(h, GW_HWNDNEXT)) {
        RECT r;
        if (IsWindowVisible(h) && GetWindowRect(h, &r) && PtInRect(&r, screen))
            target = h;
    }
    if (!target)
        target = Parent();
    if (!target || !IsWindowEnabled(target))
        return; // a disabled window swallows the stylus
    // A double tap is a second tap for a window that does not ask for double taps.
    if (message == WM_LBUTTONDBLCLK && !(GetClassLong(target, GCL_STYLE) & CS_DBLCLKS))
        message = WM_LBUTTONDOWN;
    POINT client = screen;
    ScreenToClient(target, &client);
    SendMessage(target, message, wParam, MAKELPARAM(client.x, client.y));
}

ControlBase::FieldInk ControlBase::PaintFieldBackground(HDC hdc, const RECT& client) const {
    AskColors(hdc, WM_CTLCOLOREDIT);
    const bool enabled = Enabled();
    const FieldInk ink{enabled, enabled ? GetTextColor(hdc) : DisabledText(),
                       enabled ? SysColor(COLOR_WINDOWFRAME) : DisabledText()};
    FillSolid(hdc, client, GetBkColor(hdc));
    return ink;
}

int CopyOut(const std::wstring& text, LPWSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    const size_t n = std::min(text.size(), size_t(size - 1));
    std::copy_n(text.c_str(), n, buffer);
    buffer[n] = 0;
    return int(n);
}

BOOL RegisterControlClass(LPCWSTR className, WNDPROC proc, UINT classStyle) {
    if (win::FindClass(className))
        return TRUE;
    WNDCLASSW wc;
    wc.style = classStyle | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = int(sizeof(void*));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    return win::RegisterSystemClass(&wc) != 0;
}

} // namespace ctl

extern "C" void RegisterSystemControls() {
    using namespace ctl;
    NameControlMessages();
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterListViewClass();
    RegisterTabControlClass();
    RegisterTrackbarClass();
    RegisterDateTimePickerClass();
    RegisterProgressClass();
}

void InitCommonControls() {
    RegisterSystemControls();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) {
    RegisterSystemControls();
    return TRUE;
}
