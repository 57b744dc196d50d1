// ControlBase: what every system control shares. A control is a C++ object made at WM_NCCREATE, kept in the first
// slot of its window's extra bytes and deleted after WM_NCDESTROY (later, when WM_NCDESTROY arrives while one of
// its own handlers is still running, so that a handler whose notification destroys the dialog returns safely).
// It knows its font (WM_SETFONT, the dialog's font), tells its parent through WM_COMMAND and WM_NOTIFY, and asks
// the parent for its colours (WM_CTLCOLORxxx), so a screen can paint a static white on black.
// Left out on purpose: WM_PARENTNOTIFY, accessibility, themes.
#pragma once

#include "platform/controls/CommCtrl.h"
#include "platform/gfx/Gdi.h"

#include <cstdint>
#include <string>

namespace ctl {

class ControlBase {
public:
    explicit ControlBase(HWND hwnd) : m_hwnd(hwnd) {}
    virtual ~ControlBase() = default;
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    // The control's message switch.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND Handle() const { return m_hwnd; }
    DWORD Style() const { return DWORD(GetWindowLong(m_hwnd, GWL_STYLE)); }
    int Id() const { return GetDlgCtrlID(m_hwnd); }
    HWND Parent() const { return GetParent(m_hwnd); }
    bool Enabled() const { return IsWindowEnabled(m_hwnd) != FALSE; }
    bool Focused() const { return GetFocus() == m_hwnd; }
    RECT Client() const;
    // The font set with WM_SETFONT, else the default Tahoma.
    HFONT Font() const;
    // The height of a line and the width of a text in that font.
    int FontLineHeight() const;
    int FontTextWidth(const std::wstring& text) const;

    // WM_COMMAND (id, code) to the parent.
    void NotifyCommand(WORD code) const;
    // WM_NOTIFY to the parent: fills the header and returns the parent's answer.
    LRESULT NotifyParent(NMHDR& header, UINT code) const;
    // Asks the parent for the colours (WM_CTLCOLORxxx) and leaves them set in hdc; returns the background brush.
    HBRUSH AskColors(HDC hdc, UINT ctlColorMessage) const;
    void Invalidate() const { InvalidateRect(m_hwnd, nullptr, FALSE); }
    // How often the window was invalidated so far, by anyone (the window system included); it only grows.
    uint64_t Invalidations() const;
    // For controls the stylus passes through (plain statics, group boxes): hands a stylus message on to the
    // visible window under the point below this one among its siblings, else to the parent, as if this control
    // were not there.
    void PassStylusThrough(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Run by ControlProc: the nesting of the object's handlers and whether its window is gone.
    int m_depth = 0;
    bool m_windowGone = false;

protected:
    // What every control's message switch leaves to its default: the font (WM_SETFONT, WM_GETFONT), a redraw when
    // enabled or disabled, no separate erase of the background (OnPaint paints all of the client), WM_PAINT to
    // OnPaint; any other message to UnknownMessage.
    LRESULT DefControlProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A message the control's switch does not handle goes to DefWindowProc. One of the class messages (WM_USER up
    // to WM_APP), which DefWindowProc only answers with 0, is not known to this control: the message trace names
    // it as "unknown", with the control's class and id, so that a message a screen relies on and the stand-in
    // lacks shows up.
    LRESULT UnknownMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnPaint() = 0;

    // The shared handlers.
    LRESULT OnSetFont(HFONT font, BOOL redraw);
    LRESULT OnGetFont() const { return LRESULT(m_font); }
    // WM_SETTEXT of a control that shows its window text: stored as DefWindowProc stores it, then redrawn.
    LRESULT OnSetTextRedraw(UINT message, WPARAM wParam, LPARAM lParam);
    // BM_SETIMAGE, STM_SETIMAGE: a bitmap takes the place of the one held and the control redraws; returns the
    // one before. Other image types are not kept (0).
    LRESULT SetHeldBitmap(HBITMAP& held, UINT type, HBITMAP bitmap);

    // How a field drawn like an edit box (combo box, date picker) paints: with the parent's edit colours, text
    // and frame greyed while disabled.
    struct FieldInk {
        bool enabled;
        COLORREF text;
        COLORREF frame;
    };
    // Sets those colours in hdc and fills the background.
    FieldInk PaintFieldBackground(HDC hdc, const RECT& client) const;

    HWND m_hwnd;
    HFONT m_font = nullptr;

private:
    mutable int m_lineHeight = 0; // of m_font, measured when first asked
};

// A memory DC with the control's font selected, for measuring text.
class MeasureDc {
public:
    explicit MeasureDc(HFONT font) : m_hdc(CreateCompatibleDC(nullptr)) { SelectObject(m_hdc, font); }
    ~MeasureDc() { DeleteDC(m_hdc); }
    MeasureDc(const MeasureDc&) = delete;
    MeasureDc& operator=(const MeasureDc&) = delete;
    operator HDC() const { return m_hdc; }

private:
    HDC m_hdc;
};

// The window procedure of control class T (derived from ControlBase, constructed from its HWND).
template <class T> LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
    if (!self) {
        if (message != WM_NCCREATE)
            return DefWindowProc(hwnd, message, wParam, lParam);
        self = new T(hwnd);
        SetWindowLongPtr(hwnd, 0, LONG_PTR(self));
    }
    ++self->m_depth;
    const LRESULT result = self->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(hwnd, 0, 0);
        self->m_windowGone = true;
    }
    if (--self->m_depth == 0 && self->m_windowGone)
        delete self;
    return result;
}

// Copies text into a caller's buffer of size characters, cut to fit and always terminated; the number copied,
// 0 without a buffer.
int CopyOut(const std::wstring& text, LPWSTR buffer, int size);

// Registers a control class with room for its object; FALSE when it cannot be registered.
BOOL RegisterControlClass(LPCWSTR className, WNDPROC proc, UINT classStyle);

// The registration of each control (one per control file).
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterListViewClass();
void RegisterTabControlClass();
void RegisterTrackbarClass();
void RegisterDateTimePickerClass();
void RegisterProgressClass();
// Gives the controls' messages below WM_USER their names in the message trace.
void NameControlMessages();

} // namespace ctl
