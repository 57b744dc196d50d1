// Rows, scrolling and painting of the list box and of the combo box's drop-down list.
#include "platform/controls/ListPane.h"

#include "platform/controls/ControlPaint.h"

#include <algorithm>

namespace ctl {

void ListPane::SetArea(const RECT& area, int rowHeight) {
    m_area = area;
    m_rowHeight = std::max(rowHeight, 1);
}

int ListPane::VisibleRows() const {
    return std::max<int>(1, (m_area.bottom - m_area.top) / m_rowHeight);
}

void ListPane::SetTop(int top, int count) {
    m_top = std::clamp(top, 0, std::max(0, count - VisibleRows()));
}

void ListPane::EnsureVisible(int index, int count) {
    if (index < 0)
        return;
    if (index < m_top)
        SetTop(index, count);
    else if (index >= m_top + VisibleRows())
        SetTop(index - VisibleRows() + 1, count);
}

RECT ListPane::RowRect(int index) const {
    const int y = m_area.top + (index - m_top) * m_rowHeight;
    return RECT{m_area.left, y, m_area.right, y + m_rowHeight};
}

ScrollBar ListPane::Bar(int count) const {
    const RECT bar{m_area.right - ScrollBar::Thickness(), m_area.top, m_area.right, m_area.bottom};
    return ScrollBar(bar, true, m_top, VisibleRows(), count);
}

int ListPane::RowAt(POINT pt, int count) const {
    const int right = BarShown(count) ? m_area.right - ScrollBar::Thickness() : m_area.right;
    if (pt.x < m_area.left || pt.x >= right || pt.y < m_area.top || pt.y >= m_area.bottom)
        return -1;
    const int index = m_top + (pt.y - m_area.top) / m_rowHeight;
    return index < count ? index : -1;
}

bool ListPane::StylusDown(POINT pt, int count) {
    if (!BarShown(count))
        return false;
    const ScrollBar bar = Bar(count);
    const ScrollBar::Hit hit = bar.HitTest(pt);
    if (hit == ScrollBar::Hit::None)
        return false;
    if (hit == ScrollBar::Hit::Thumb) {
        m_dragging = true;
        m_grab = bar.GrabOffset(pt);
    } else {
        SetTop(bar.PosAfter(hit), count);
    }
    return true;
}

bool ListPane::StylusMove(POINT pt, int count) {
    if (!m_dragging)
        return false;
    SetTop(Bar(count).DragPos(pt, m_grab), count);
    return true;
}

bool ListPane::StylusUp() {
    const bool was = m_dragging;
    m_dragging = false;
    return was;
}

void ListPane::Paint(HDC hdc, const StringList& items, int highlighted, int caret, bool enabled, COLORREF text,
                     COLORREF back) const {
    const int count = items.Count();
    RECT rows = m_area;
    if (BarShown(count))
        rows.right -= ScrollBar::Thickness();
    FillSolid(hdc, rows, back);
    for (int i = m_top; i < count && i < m_top + VisibleRows() + 1; ++i) {
        RECT r = RowRect(i);
        r.right = rows.right;
        if (r.top >= rows.bottom)
            break;
        DrawListRow(hdc, r, items.At(i).text, i == highlighted, i == caret, enabled, text, back);
    }
    if (BarShown(count))
        Bar(count).Draw(hdc, enabled);
}

} // namespace ctl
