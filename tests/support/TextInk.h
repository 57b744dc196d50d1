// TextInk: what a drawn line of text ends with, read from the pixels. A text cut to its room must end in "..."
// (three small marks side by side on the baseline) rather than in the half of a letter; EndsInDots tells which.
// Ink is every dark pixel (below mid grey), so the text is dark on a light ground.
#pragma once

#include "platform/core/CeTypes.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace textink {

struct Mark {
    int left = 0, right = 0; // columns, inclusive
    int top = 0, bottom = 0; // rows, inclusive
};

// The marks of ink in the area from left to right: runs of columns that hold ink, with the rows they cover.
inline std::vector<Mark> Marks(const std::function<uint32_t(int, int)>& pixel, const RECT& area) {
    auto dark = [&](int x, int y) {
        const uint32_t p = pixel(x, y);
        return int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3 < 128;
    };
    std::vector<Mark> marks;
    bool inMark = false;
    for (int x = area.left; x < area.right; ++x) {
        int top = -1, bottom = -1;
        for (int y = area.top; y < area.bottom; ++y)
            if (dark(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        if (top < 0) {
            inMark = false;
            continue;
        }
        if (!inMark)
            marks.push_back(Mark{x, x, top, bottom});
        Mark& m = marks.back();
        m.right = x;
        m.top = std::min(m.top, top);
        m.bottom = std::max(m.bottom, bottom);
        inMark = true;
    }
    return marks;
}

// True when the ink of the area ends in three dots: small marks, each at most 3 pixels wide and high, on one row.
inline bool EndsInDots(const std::function<uint32_t(int, int)>& pixel, const RECT& area) {
    const std::vector<Mark> marks = Marks(pixel, area);
    if (marks.size() < 4)
        return false;
    for (size_t i = marks.size() - 3; i < marks.size(); ++i) {
        const Mark& m = marks[i];
        if (m.right - m.left > 2 || m.bottom - m.top > 2 || std::abs(m.bottom - marks.back().bottom) > 1)
            return false;
    }
    return true;
}

} // namespace textink
