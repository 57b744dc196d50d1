// The static control ("Static"): a text or a bitmap that the user does not edit.
//
// Supports: SS_LEFT, SS_CENTER, SS_RIGHT (word-wrapped), SS_LEFTNOWORDWRAP and SS_SIMPLE (one line), SS_NOPREFIX,
// SS_CENTERIMAGE (text centred vertically, bitmap centred), SS_BITMAP with STM_SETIMAGE / STM_GETIMAGE
// (IMAGE_BITMAP; the bitmap belongs to the caller), the black, grey and white rectangles and frames, SS_SUNKEN,
// SS_NOTIFY (STN_CLICKED, STN_DBLCLK); WM_SETTEXT, WM_SETFONT / WM_GETFONT, WM_ENABLE (grey text).
// Colours: WM_CTLCOLORSTATIC is asked of the parent before each paint; the returned brush fills the control and
// the text is drawn in the DC's text colour, so a screen paints a white title on black. A static without
// SS_NOTIFY lets the stylus through to the window under it.
// Left out: SS_ICON and STM_SETICON, SS_ENHMETAFILE, SS_OWNERDRAW, SS_ENDELLIPSIS and the other ellipsis styles,
// mnemonics (the "&" prefix is hidden, nothing is underlined).
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"

namespace ctl {

namespace {

class StaticControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_SETTEXT:
            return OnSetTextRedraw(message, wParam, lParam);
        case WM_LBUTTONDOWN:
            OnStylus(message, wParam, lParam, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnStylus(message, wParam, lParam, STN_DBLCLK);
            return 0;
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            OnStylus(message, wParam, lParam, 0);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_SETIMAGE:
            return SetHeldBitmap(m_bitmap, UINT(wParam), HBITMAP(lParam));
        case STM_GETIMAGE:
            return UINT(wParam) == IMAGE_BITMAP ? LRESULT(m_bitmap) : 0;
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    DWORD Type() const { return Style() & SS_TYPEMASK; }

    // An SS_NOTIFY static reports taps; any other lets the stylus through to what lies under it.
    void OnStylus(UINT message, WPARAM wParam, LPARAM lParam, WORD code) {
        if (!(Style() & SS_NOTIFY))
            PassStylusThrough(message, wParam, lParam);
        else if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
            NotifyCommand(code);
    }

    void OnPaint() override {
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc)
            return;
        const RECT client = Client();
        switch (Type()) {
        case SS_BLACKRECT:
            FillSolid(hdc, client, RGB(0, 0, 0));
            return;
        case SS_GRAYRECT:
            FillSolid(hdc, client, SysColor(COLOR_BTNSHADOW));
            return;
        case SS_WHITERECT:
            FillSolid(hdc, client, RGB(255, 255, 255));
            return;
        default:
            break;
        }
        HBRUSH brush = AskColors(hdc, WM_CTLCOLORSTATIC);
        FillRect(hdc, &client, brush);
        switch (Type()) {
        case SS_BLACKFRAME:
            FrameSolid(hdc, client, RGB(0, 0, 0));
            break;
        case SS_GRAYFRAME:
            FrameSolid(hdc, client, SysColor(COLOR_BTNSHADOW));
            break;
        case SS_WHITEFRAME:
            FrameSolid(hdc, client, RGB(255, 255, 255));
            break;
        case SS_BITMAP:
            PaintBitmap(hdc, client);
            break;
        case SS_ICON:
            break;
        default:
            PaintText(hdc, client);
            break;
        }
        if (Style() & SS_SUNKEN) {
            RECT edge = client;
            DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
        }
    }

    void PaintText(HDC hdc, RECT r) {
        const int length = GetWindowTextLength(m_hwnd);
        if (length <= 0)
            return;
        std::wstring text(size_t(length) + 1, L'\0');
        text.resize(size_t(GetWindowText(m_hwnd, text.data(), length + 1)));
        // Word-wrapped unless the style says one line; the style's alignment.
        struct Format {
            DWORD type;
            UINT format;
        };
        static const Format kFormats[] = {
            {SS_LEFT, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS},
            {SS_CENTER, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS},
            {SS_RIGHT, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS},
            {SS_LEFTNOWORDWRAP, DT_LEFT | DT_EXPANDTABS},
            {SS_SIMPLE, DT_LEFT | DT_SINGLELINE},
        };
        UINT format = DT_LEFT | DT_WORDBREAK;
        for (const Format& f : kFormats)
            if (f.type == Type())
                format = f.format;
        if (Style() & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (Style() & SS_CENTERIMAGE)
            format |= DT_VCENTER | DT_SINGLELINE;
        if (!Enabled())
            SetTextColor(hdc, DisabledText());
        DrawText(hdc, text.c_str(), int(text.size()), &r, format);
    }

    void PaintBitmap(HDC hdc, const RECT& client) {
        BITMAP bm;
        if (!m_bitmap || !GetObject(m_bitmap, int(sizeof bm), &bm))
            return;
        int x = 0, y = 0;
        if (Style() & SS_CENTERIMAGE) {
            x = (client.right - bm.bmWidth) / 2;
            y = (client.bottom - bm.bmHeight) / 2;
        }
        HDC memory = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(memory, m_bitmap);
        BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }

    HBITMAP m_bitmap = nullptr;
};

} // namespace

void RegisterStaticClass() {
    RegisterControlClass(WC_STATIC, ControlProc<StaticControl>, CS_DBLCLKS);
}

} // namespace ctl
