// The controls' own scroll bar: geometry, drawing and hit testing.
#include "platform/controls/ScrollBar.h"

#include "platform/controls/ControlPaint.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace ctl {

namespace {
constexpr int kMinThumb = 8;

bool Inside(const RECT& r, POINT p) {
    return PtInRect(&r, p);
}
} // namespace

int ScrollBar::Thickness() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

RECT ScrollBar::TrackRect() const {
    RECT t = m_bar;
    if (m_vertical) {
        const int arrow = std::min<int>(m_bar.right - m_bar.left, (m_bar.bottom - m_bar.top) / 2);
        t.top += arrow;
        t.bottom -= arrow;
    } else {
        const int arrow = std::min<int>(m_bar.bottom - m_bar.top, (m_bar.right - m_bar.left) / 2);
        t.left += arrow;
        t.right -= arrow;
    }
    return t;
}

RECT ScrollBar::ThumbRect() const {
    const RECT track = TrackRect();
    const int length = m_vertical ? track.bottom - track.top : track.right - track.left;
    if (!Needed() || length < kMinThumb)
        return RECT{};
    const int thumb = std::clamp(length * m_page / std::max(m_total, 1), kMinThumb, length);
    const int start = MaxPos() > 0 ? (length - thumb) * std::clamp(m_pos, 0, MaxPos()) / MaxPos() : 0;
    RECT r = track;
    if (m_vertical) {
        r.top = track.top + start;
        r.bottom = r.top + thumb;
    } else {
        r.left = track.left + start;
        r.right = r.left + thumb;
    }
    return r;
}

void ScrollBar::Draw(HDC hdc, bool enabled) const {
    const COLORREF ink = enabled && Needed() ? SysColor(COLOR_WINDOWTEXT) : DisabledText();
    const COLORREF line = SysColor(COLOR_WINDOWFRAME);
    FillSolid(hdc, m_bar, SysColor(COLOR_WINDOW));
    const RECT track = TrackRect();
    RECT back = m_bar, forward = m_bar;
    // Lines only where the bar meets the content and between its parts: the control's own border (when it has
    // one) closes the other sides.
    if (m_vertical) {
        back.bottom = track.top;
        forward.top = track.bottom;
        FillSolid(hdc, RECT{m_bar.left, m_bar.top, m_bar.left + 1, m_bar.bottom}, line);
        FillSolid(hdc, RECT{m_bar.left, back.bottom - 1, m_bar.right, back.bottom}, line);
        FillSolid(hdc, RECT{m_bar.left, forward.top, m_bar.right, forward.top + 1}, line);
        back.left += 1;
        forward.left += 1;
    } else {
        back.right = track.left;
        forward.left = track.right;
        FillSolid(hdc, RECT{m_bar.left, m_bar.top, m_bar.right, m_bar.top + 1}, line);
        FillSolid(hdc, RECT{back.right - 1, m_bar.top, back.right, m_bar.bottom}, line);
        FillSolid(hdc, RECT{forward.left, m_bar.top, forward.left + 1, m_bar.bottom}, line);
        back.top += 1;
        forward.top += 1;
    }
    DrawArrow(hdc, back, m_vertical ? Arrow::Up : Arrow::Left, ink);
    DrawArrow(hdc, forward, m_vertical ? Arrow::Down : Arrow::Right, ink);
    RECT thumb = ThumbRect();
    if (thumb.right > thumb.left) {
        // The thumb's frame shares its lines with the arrow boxes when it touches them.
        if (m_vertical)
            InflateRect(&thumb, 0, 1);
        else
            InflateRect(&thumb, 1, 0);
        FillSolid(hdc, thumb, SysColor(COLOR_BTNFACE));
        FrameSolid(hdc, thumb, line);
    }
}

ScrollBar::Hit ScrollBar::HitTest(POINT pt) const {
    if (!Inside(m_bar, pt))
        return Hit::None;
    const RECT track = TrackRect();
    const int along = Along(pt);
    if (along < (m_vertical ? track.top : track.left))
        return Hit::LineBack;
    if (along >= (m_vertical ? track.bottom : track.right))
        return Hit::LineForward;
    const RECT thumb = ThumbRect();
    if (Inside(thumb, pt))
        return Hit::Thumb;
    return along < (m_vertical ? thumb.top : thumb.left) ? Hit::PageBack : Hit::PageForward;
}

int ScrollBar::GrabOffset(POINT pt) const {
    const RECT thumb = ThumbRect();
    return Along(pt) - (m_vertical ? thumb.top : thumb.left);
}

int ScrollBar::DragPos(POINT pt, int grabOffset) const {
    const RECT track = TrackRect();
    const RECT thumb = ThumbRect();
    const int length = m_vertical ? track.bottom - track.top : track.right - track.left;
    const int thumbLength = m_vertical ? thumb.bottom - thumb.top : thumb.right - thumb.left;
    const int room = length - thumbLength;
    if (room <= 0)
        return m_pos;
    const int start = Along(pt) - grabOffset - (m_vertical ? track.top : track.left);
    // Rounded to the nearest position.
    const int pos = (std::clamp(start, 0, room) * MaxPos() + room / 2) / room;
    return std::clamp(pos, 0, MaxPos());
}

int ScrollBar::PosAfter(Hit hit, int lineSize) const {
    const int page = std::max(m_page, 1);
    int pos = m_pos;
    switch (hit) {
    case Hit::LineBack:
        pos -= lineSize;
        break;
    case Hit::LineForward:
        pos += lineSize;
        break;
    case Hit::PageBack:
        pos -= page;
        break;
    case Hit::PageForward:
        pos += page;
        break;
    default:
        break;
    }
    return std::clamp(pos, 0, MaxPos());
}

} // namespace ctl
