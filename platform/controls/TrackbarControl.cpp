// The trackbar ("msctls_trackbar32"), horizontal: a channel with a thumb that shows a position within a range.
//
// Supports: TBS_AUTOTICKS, TBS_NOTICKS, TBS_TOP / TBS_BOTTOM / TBS_BOTH (where the ticks are and where the thumb
// points), TBS_NOTHUMB; TBM_SETRANGE, TBM_SETRANGEMIN, TBM_SETRANGEMAX, TBM_GETRANGEMIN, TBM_GETRANGEMAX,
// TBM_SETPOS, TBM_GETPOS, TBM_SETPAGESIZE / TBM_GETPAGESIZE (a fifth of the range unless set), TBM_SETLINESIZE /
// TBM_GETLINESIZE, TBM_SETTICFREQ, TBM_SETTIC, TBM_CLEARTICS, TBM_GETNUMTICS, TBM_GETTHUMBRECT,
// TBM_GETCHANNELRECT, TBM_SETTHUMBLENGTH / TBM_GETTHUMBLENGTH; WM_SETFONT / WM_GETFONT (unused: no text).
// A tap puts the thumb at the tapped position and dragging moves it (WM_HSCROLL with TB_THUMBTRACK while it moves,
// TB_THUMBPOSITION and TB_ENDTRACK when the stylus is lifted); Left / Up and Right / Down step by the line size
// (TB_LINEUP, TB_LINEDOWN), Page Up / Page Down by the page size (TB_PAGEUP, TB_PAGEDOWN), Home and End go to the
// ends (TB_TOP, TB_BOTTOM), each followed by TB_ENDTRACK when the key is released. The parent's WM_HSCROLL carries
// the code in the low word of wParam, the position in the high word for the two thumb codes, and the trackbar's
// handle in lParam. The background is the parent's WM_CTLCOLORSTATIC brush.
// Left out: TBS_VERT (drawn and driven as a horizontal trackbar), selection ranges (TBS_ENABLESELRANGE and the
// TBM_SETSEL messages are accepted without effect), tool tips, buddy windows, TBM_GETTIC and TBM_GETPTICS.
#include "platform/controls/ControlBase.h"
#include "platform/controls/ControlPaint.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace ctl {

namespace {

constexpr int kThumbWidth = 11;
constexpr int kTickLength = 3;

class TrackbarControl : public ControlBase {
public:
    using ControlBase::ControlBase;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const BOOL redraw = BOOL(wParam);
        switch (message) {
        case WM_SIZE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Invalidate();
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnStylusDown(pt);
            return 0;
        case WM_MOUSEMOVE:
            OnStylusMove(pt);
            return 0;
        case WM_LBUTTONUP:
            OnStylusUp();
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
        case TBM_GETPOS:
            return m_pos;
        case TBM_SETPOS:
            SetPos(int(lParam), redraw);
            return 0;
        case TBM_SETRANGE:
            SetRange(int(SHORT(LOWORD(lParam))), int(SHORT(HIWORD(lParam))), redraw);
            return 0;
        case TBM_SETRANGEMIN:
            SetRange(int(lParam), m_max, redraw);
            return 0;
        case TBM_SETRANGEMAX:
            SetRange(m_min, int(lParam), redraw);
            return 0;
        case TBM_GETRANGEMIN:
            return m_min;
        case TBM_GETRANGEMAX:
            return m_max;
        case TBM_SETPAGESIZE:
            return OnSetPageSize(int(lParam));
        case TBM_GETPAGESIZE:
            return PageSize();
        case TBM_SETLINESIZE:
            return std::exchange(m_lineSize, std::max(1, int(lParam)));
        case TBM_GETLINESIZE:
            return m_lineSize;
        case TBM_SETTICFREQ:
            m_ticFrequency = std::max(1, int(wParam));
            Invalidate();
            return 0;
        case TBM_SETTIC:
            return OnSetTic(int(lParam));
        case TBM_CLEARTICS:
            m_tics.clear();
            if (redraw)
                Invalidate();
            return 0;
        case TBM_GETNUMTICS:
            return OnGetNumTics();
        case TBM_GETTHUMBRECT:
            return OnGetRect(reinterpret_cast<RECT*>(lParam), ThumbRect());
        case TBM_GETCHANNELRECT:
            return OnGetRect(reinterpret_cast<RECT*>(lParam), ChannelRect());
        case TBM_SETTHUMBLENGTH:
            m_thumbLength = std::max(0, int(wParam));
            Invalidate();
            return 0;
        case TBM_GETTHUMBLENGTH:
            return ThumbHeight();
        case TBM_GETTIC:
            return -1;
        case TBM_SETSEL:
        case TBM_SETSELSTART:
        case TBM_SETSELEND:
        case TBM_CLEARSEL:
        case TBM_GETSELSTART:
        case TBM_GETSELEND:
        case TBM_GETPTICS:
        case TBM_GETTICPOS:
            return 0;
        default:
            return DefControlProc(message, wParam, lParam);
        }
    }

private:
    bool TicksAbove() const { return (Style() & (TBS_TOP | TBS_BOTH)) != 0; }
    bool TicksBelow() const { return !(Style() & TBS_TOP) || (Style() & TBS_BOTH); }
    bool NoTicks() const { return (Style() & TBS_NOTICKS) != 0; }

    int PageSize() const { return m_pageSize > 0 ? m_pageSize : std::max(1, (m_max - m_min) / 5); }

    void SetPos(int pos, bool redraw) {
        pos = std::clamp(pos, m_min, std::max(m_min, m_max));
        if (pos == m_pos)
            return;
        m_pos = pos;
        if (redraw)
            Invalidate();
    }

    void SetRange(int min, int max, bool redraw) {
        m_min = min;
        m_max = std::max(min, max);
        m_pos = std::clamp(m_pos, m_min, m_max);
        if (redraw)
            Invalidate();
    }

    LRESULT OnSetPageSize(int size) {
        const int old = PageSize();
        m_pageSize = std::max(1, size);
        return old;
    }

    LRESULT OnSetTic(int pos) {
        if (pos < m_min || pos > m_max)
            return FALSE;
        m_tics.insert(pos);
        Invalidate();
        return TRUE;
    }

    // The ends count as ticks, the automatic ticks between them, and those set by TBM_SETTIC.
    LRESULT OnGetNumTics() const {
        if (NoTicks())
            return 0;
        std::set<int> all(m_tics);
        for (int p : TickPositions())
            all.insert(p);
        return LRESULT(all.size());
    }

    std::vector<int> TickPositions() const {
        std::vector<int> ticks{m_min};
        if (Style() & TBS_AUTOTICKS)
            for (int p = m_min + m_ticFrequency; p < m_max; p += m_ticFrequency)
                ticks.push_back(p);
        if (m_max != m_min)
            ticks.push_back(m_max);
        for (int p : m_tics)
            ticks.push_back(p);
        return ticks;
    }

    static LRESULT OnGetRect(RECT* out, const RECT& r) {
        if (out)
            *out = r;
        return 0;
    }

    // ---- Geometry ----
    int ThumbHeight() const {
        if (m_thumbLength > 0)
            return m_thumbLength;
        const RECT c = Client();
        const int ticks = NoTicks() ? 0 : (TicksAbove() && TicksBelow() ? 2 : 1) * (kTickLength + 2);
        return std::clamp(int(c.bottom) - 4 - ticks, 8, 21);
    }

    int ThumbTop() const {
        const RECT c = Client();
        const int ticks = NoTicks() ? 0 : (TicksAbove() && TicksBelow() ? 2 : 1) * (kTickLength + 2);
        const int block = ThumbHeight() + ticks;
        const int top = std::max(0, (int(c.bottom) - block) / 2);
        return top + ((!NoTicks() && TicksAbove()) ? kTickLength + 2 : 0);
    }

    int ChannelLeft() const { return kThumbWidth / 2 + 3; }
    int ChannelRight() const { return std::max(ChannelLeft() + 1, int(Client().right) - kThumbWidth / 2 - 3); }

    RECT ChannelRect() const {
        const int cy = ThumbTop() + ThumbHeight() / 2;
        return RECT{ChannelLeft() - 2, cy - 2, ChannelRight() + 2, cy + 2};
    }

    int XOfPos(int pos) const {
        const int span = std::max(1, m_max - m_min);
        return ChannelLeft() + (pos - m_min) * (ChannelRight() - ChannelLeft()) / span;
    }

    int PosOfX(int x) const {
        const int width = std::max(1, ChannelRight() - ChannelLeft());
        const int offset = std::clamp(x - ChannelLeft(), 0, width);
        return m_min + (offset * (m_max - m_min) + width / 2) / width;
    }

    RECT ThumbRect() const {
        const int x = XOfPos(m_pos);
        return RECT{x - kThumbWidth / 2, ThumbTop(), x + kThumbWidth / 2 + 1, ThumbTop() + ThumbHeight()};
    }

    // ---- Input ----
    void Scroll(WORD code) {
        const bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
        HWND parent = Parent();
        if (parent)
            SendMessage(parent, WM_HSCROLL, MAKEWPARAM(code, thumb ? WORD(m_pos) : 0), LPARAM(m_hwnd));
    }

    void OnStylusDown(POINT pt) {
        if (!Focused())
            SetFocus(m_hwnd);
        SetCapture(m_hwnd);
        m_dragging = true;
        OnStylusMove(pt);
    }

    void OnStylusMove(POINT pt) {
        if (!m_dragging)
            return;
        const int pos = PosOfX(pt.x);
        if (pos == m_pos)
            return;
        SetPos(pos, TRUE);
        Scroll(TB_THUMBTRACK);
    }

    void OnStylusUp() {
        if (!m_dragging)
            return;
        m_dragging = false;
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        Scroll(TB_THUMBPOSITION);
        Scroll(TB_ENDTRACK);
    }

    void OnCaptureLost() {
        if (m_dragging) {
            m_dragging = false;
            Scroll(TB_ENDTRACK);
        }
    }

    struct KeyStep {
        UINT vk;
        WORD code;
    };
    static constexpr KeyStep kKeySteps[] = {
        {VK_LEFT, TB_LINEUP},  {VK_UP, TB_LINEUP},     {VK_RIGHT, TB_LINEDOWN}, {VK_DOWN, TB_LINEDOWN},
        {VK_PRIOR, TB_PAGEUP}, {VK_NEXT, TB_PAGEDOWN}, {VK_HOME, TB_TOP},       {VK_END, TB_BOTTOM},
    };

    void OnKeyDown(UINT vk) {
        for (const KeyStep& k : kKeySteps) {
            if (k.vk != vk)
                continue;
            switch (k.code) {
            case TB_LINEUP:
                SetPos(m_pos - m_lineSize, TRUE);
                break;
            case TB_LINEDOWN:
                SetPos(m_pos + m_lineSize, TRUE);
                break;
            case TB_PAGEUP:
                SetPos(m_pos - PageSize(), TRUE);
                break;
            case TB_PAGEDOWN:
                SetPos(m_pos + PageSize(), TRUE);
                break;
            case TB_TOP:
                SetPos(m_min, TRUE);
                break;
            case TB_BOTTOM:
                SetPos(m_max, TRUE);
                break;
            default:
                break;
            }
            Scroll(k.code);
            m_keyHeld = true;
            return;
        }
    }

    void OnKeyUp(UINT vk) {
        for (const KeyStep& k : kKeySteps)
            if (k.vk == vk && m_keyHeld) {
                m_keyHeld = false;
                Scroll(TB_ENDTRACK);
                return;
            }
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
        const bool enabled = Enabled();
        const COLORREF ink = enabled ? SysColor(COLOR_WINDOWFRAME) : DisabledText();

        const RECT channel = ChannelRect();
        FillSolid(hdc, channel, SysColor(COLOR_WINDOW));
        FrameSolid(hdc, channel, ink);

        if (!NoTicks()) {
            const int above = ThumbTop() - 2 - kTickLength;
            const int below = ThumbTop() + ThumbHeight() + 2;
            for (int p : TickPositions()) {
                const int x = XOfPos(p);
                if (TicksAbove())
                    FillSolid(hdc, RECT{x, above, x + 1, above + kTickLength}, ink);
                if (TicksBelow())
                    FillSolid(hdc, RECT{x, below, x + 1, below + kTickLength}, ink);
            }
        }
        if (!(Style() & TBS_NOTHUMB))
            PaintThumb(hdc, ThumbRect(), enabled ? SysColor(COLOR_BTNFACE) : SysColor(COLOR_WINDOW), ink);
        if (Focused()) {
            RECT focus = client;
            DrawFocusRect(hdc, &focus);
        }
    }

    // A block with a point towards the ticks (none with ticks on both sides).
    void PaintThumb(HDC hdc, const RECT& r, COLORREF face, COLORREF ink) {
        const int half = kThumbWidth / 2;
        const bool both = TicksAbove() && TicksBelow();
        const bool down = !both && TicksBelow();
        const bool up = !both && TicksAbove();
        const int body = (r.bottom - r.top) - (both ? 0 : half);
        const int bodyTop = up ? r.top + half : r.top;
        FillSolid(hdc, RECT{r.left, bodyTop, r.right, bodyTop + body}, face);
        FillSolid(hdc, RECT{r.left, bodyTop, r.left + 1, bodyTop + body}, ink);
        FillSolid(hdc, RECT{r.right - 1, bodyTop, r.right, bodyTop + body}, ink);
        if (!up)
            FillSolid(hdc, RECT{r.left, bodyTop, r.right, bodyTop + 1}, ink);
        if (!down)
            FillSolid(hdc, RECT{r.left, bodyTop + body - 1, r.right, bodyTop + body}, ink);
        // The point: one pixel narrower on each side per row.
        for (int i = 0; i < half + 1 && (up || down); ++i) {
            const int y = down ? bodyTop + body + i - 1 : bodyTop - i;
            const int left = r.left + i;
            const int right = r.right - i;
            if (right <= left)
                break;
            FillSolid(hdc, RECT{left, y, right, y + 1}, face);
            FillSolid(hdc, RECT{left, y, left + 1, y + 1}, ink);
            FillSolid(hdc, RECT{right - 1, y, right, y + 1}, ink);
        }
    }

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_pageSize = 0; // 0: a fifth of the range
    int m_lineSize = 1;
    int m_ticFrequency = 1;
    int m_thumbLength = 0;
    std::set<int> m_tics;
    bool m_dragging = false;
    bool m_keyHeld = false;
};

} // namespace

void RegisterTrackbarClass() {
    RegisterControlClass(TRACKBAR_CLASS, ControlProc<TrackbarControl>, 0);
}

} // namespace ctl
