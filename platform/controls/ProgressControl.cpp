// The progress bar ("msctls_progress32"): a framed bar filled in proportion to its position within its range.
//
// Supports: PBM_SETRANGE (16-bit limits; returns the old ones), PBM_SETRANGE32, PBM_GETRANGE, PBM_SETPOS,
// PBM_GETPOS, PBM_DELTAPOS, PBM_SETSTEP, PBM_STEPIT (past the end it starts again from the beginning),
// PBM_SETBARCOLOR, PBM_SETBKCOLOR (CLR_DEFAULT: the highlight colour on the window colour), PBS_VERTICAL (filled
// from the bottom). Positions are kept within the range. The bar paints only in its own WM_PAINT, so a class that
// subclasses the control and paints it itself (its own WM_PAINT handler) replaces the drawing completely.
// Left out: the segmented look (PBS_SMOOTH is always the look), marquee animation, PBM_SETSTATE.
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"

#include <algorithm>
#include <utility>

namespace ctl {

namespace {

class ProgressControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_SIZE:
            Invalidate();
            return 0;
        case PBM_SETRANGE:
            return SetRange(int(LOWORD(lParam)), int(HIWORD(lParam)));
        case PBM_SETRANGE32:
            return SetRange(int(wParam), int(lParam));
        case PBM_GETRANGE:
            return OnGetRange(wParam != 0, reinterpret_cast<PBRANGE*>(lParam));
        case PBM_SETPOS:
            return SetPos(int(wParam));
        case PBM_GETPOS:
            return m_pos;
        case PBM_DELTAPOS:
            return SetPos(m_pos + int(wParam));
        case PBM_SETSTEP:
            return std::exchange(m_step, int(wParam));
        case PBM_STEPIT:
            return StepIt();
        case PBM_SETBARCOLOR:
            return SetColor(m_barColor, COLORREF(lParam));
        case PBM_SETBKCOLOR:
            return SetColor(m_backColor, COLORREF(lParam));
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    // Returns the old range as PBM_SETRANGE reports it.
    LRESULT SetRange(int low, int high) {
        const LRESULT old = MAKELRESULT(WORD(m_low), WORD(m_high));
        m_low = low;
        m_high = high;
        m_pos = std::clamp(m_pos, std::min(low, high), std::max(low, high));
        Invalidate();
        return old;
    }

    LRESULT OnGetRange(bool wantLow, PBRANGE* range) const {
        if (range) {
            range->iLow = m_low;
            range->iHigh = m_high;
        }
        return wantLow ? m_low : m_high;
    }

    LRESULT SetPos(int pos) {
        const int old = m_pos;
        m_pos = std::clamp(pos, std::min(m_low, m_high), std::max(m_low, m_high));
        if (m_pos != old)
            Invalidate();
        return old;
    }

    LRESULT StepIt() {
        const int old = m_pos;
        int next = m_pos + m_step;
        const int span = m_high - m_low;
        if (span > 0 && (next > m_high || next < m_low))
            next = m_low + ((next - m_low) % span + span) % span;
        SetPos(next);
        return old;
    }

    LRESULT SetColor(COLORREF& slot, COLORREF color) {
        const COLORREF old = slot;
        slot = color;
        Invalidate();
        return LRESULT(old);
    }

    void OnPaint() override {
        PaintScope paint(m_hwnd, Font());
        HDC hdc = paint.Dc();
        if (!hdc)
            return;
        const RECT client = Client();
        const COLORREF frame = Enabled() ? SysColor(COLOR_WINDOWFRAME) : DisabledText();
        const COLORREF bar = m_barColor == CLR_DEFAULT ? SysColor(COLOR_HIGHLIGHT) : m_barColor;
        const COLORREF back = m_backColor == CLR_DEFAULT ? SysColor(COLOR_WINDOW) : m_backColor;
        RECT inner = client;
        InflateRect(&inner, -1, -1);
        FillSolid(hdc, inner, back);
        const int span = m_high - m_low;
        const bool vertical = (Style() & PBS_VERTICAL) != 0;
        const int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
        const int filled = span > 0 ? int((long long)(m_pos - m_low) * length / span) : 0;
        RECT part = inner;
        if (vertical)
            part.top = part.bottom - filled;
        else
            part.right = part.left + filled;
        FillSolid(hdc, part, Enabled() ? bar : DisabledText());
        FrameSolid(hdc, client, frame);
    }

    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
    COLORREF m_barColor = CLR_DEFAULT;
    COLORREF m_backColor = CLR_DEFAULT;
};

} // namespace

void RegisterProgressClass() {
    RegisterControlClass(PROGRESS_CLASS, ControlProc<ProgressControl>, 0);
}

} // namespace ctl
