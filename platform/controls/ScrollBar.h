// ScrollBar: the scroll bar the list controls draw inside their client area (the window system draws none): an
// arrow box at each end, the track and a thumb whose length shows the visible part. A tap on an arrow moves by
// one line, on the track by a page towards the tap, and the thumb can be dragged.
// Left out on purpose: auto-repeat while an arrow is held.
#pragma once

#include "platform/gfx/Gdi.h"

namespace ctl {

class ScrollBar {
public:
    enum class Hit { None, LineBack, LineForward, PageBack, PageForward, Thumb };

    ScrollBar() = default;
    ScrollBar(RECT bar, bool vertical, int pos, int page, int total)
        : m_bar(bar), m_vertical(vertical), m_pos(pos), m_page(page), m_total(total) {}

    // The thickness of a scroll bar (as GetSystemMetrics(SM_CXVSCROLL)).
    static int Thickness();

    bool Needed() const { return m_total > m_page; }
    int MaxPos() const { return m_total > m_page ? m_total - m_page : 0; }
    void Draw(HDC hdc, bool enabled) const;
    Hit HitTest(POINT pt) const;
    // The new position when the thumb, grabbed grabOffset pixels from its start, is dragged to pt.
    int DragPos(POINT pt, int grabOffset) const;
    // Where pt lies from the thumb's start, along the bar.
    int GrabOffset(POINT pt) const;
    // The position after a tap on hit (one line is lineSize units).
    int PosAfter(Hit hit, int lineSize = 1) const;

private:
    RECT TrackRect() const;
    RECT ThumbRect() const;
    int Along(POINT pt) const { return m_vertical ? pt.y : pt.x; }

    RECT m_bar;
    bool m_vertical = true;
    int m_pos = 0;
    int m_page = 1;
    int m_total = 0;
};

} // namespace ctl
