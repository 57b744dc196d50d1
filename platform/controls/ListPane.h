// ListPane: a scrolled column of text rows with a selection, as the list box and the drop-down list of the combo
// box show their items: row geometry, the first visible row, the scroll bar at the right edge when the rows do
// not fit (taps and thumb drags on it scroll), and the painting of the visible rows.
#pragma once

#include "platform/controls/ScrollBar.h"
#include "platform/controls/StringList.h"

namespace ctl {

class ListPane {
public:
    // The area the rows and the scroll bar share (client coordinates) and the height of one row.
    void SetArea(const RECT& area, int rowHeight);
    int RowHeight() const { return m_rowHeight; }
    int Top() const { return m_top; }
    // Keeps the first visible row within what count rows allow.
    void SetTop(int top, int count);
    int VisibleRows() const;
    // Scrolls as little as needed to show row index.
    void EnsureVisible(int index, int count);
    RECT RowRect(int index) const;
    // The row under pt, -1 outside the rows (or on the scroll bar).
    int RowAt(POINT pt, int count) const;

    // The stylus on the scroll bar: TRUE when the bar took the tap (and scrolled); then moves drag the thumb.
    bool StylusDown(POINT pt, int count);
    bool StylusMove(POINT pt, int count);
    bool StylusUp();
    bool Dragging() const { return m_dragging; }

    // highlighted: the row drawn selected; caret: the row that gets the focus frame (-1 for none).
    void Paint(HDC hdc, const StringList& items, int highlighted, int caret, bool enabled, COLORREF text,
               COLORREF back) const;

private:
    bool BarShown(int count) const { return count > VisibleRows(); }
    ScrollBar Bar(int count) const;

    RECT m_area;
    int m_rowHeight = 16;
    int m_top = 0;
    bool m_dragging = false;
    int m_grab = 0;
};

} // namespace ctl
