// Drawing pieces shared by the controls.
#include "platform/controls/ControlPaint.h"

#include <algorithm>
#include <atomic>

namespace ctl {

void FillSolid(HDC hdc, const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC hdc, const RECT& r, COLORREF color, int thickness) {
    HBRUSH brush = CreateSolidBrush(color);
    for (int i = 0; i < thickness; ++i) {
        const RECT sides[] = {{r.left + i, r.top + i, r.right - i, r.top + i + 1},
                              {r.left + i, r.bottom - i - 1, r.right - i, r.bottom - i},
                              {r.left + i, r.top + i, r.left + i + 1, r.bottom - i},
                              {r.right - i - 1, r.top + i, r.right - i, r.bottom - i}};
        for (const RECT& side : sides)
            if (side.right > side.left && side.bottom > side.top)
                FillRect(hdc, &side, brush);
    }
    DeleteObject(brush);
}

void DrawArrow(HDC hdc, const RECT& box, Arrow direction, COLORREF color) {
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    const bool vertical = direction == Arrow::Up || direction == Arrow::Down;
    // n lines, the longest 2n - 1 pixels: a triangle that fits a third of the box's smaller side.
    const int n = std::max(2, (vertical ? std::min(w / 2, h) : std::min(h / 2, w)) / 2);
    const int cx = box.left + w / 2;
    const int cy = box.top + h / 2;
    HBRUSH brush = CreateSolidBrush(color);
    for (int i = 0; i < n; ++i) {
        const int half = (direction == Arrow::Down || direction == Arrow::Right) ? n - 1 - i : i;
        RECT line;
        if (vertical) {
            const int y = cy - n / 2 + i;
            line = RECT{cx - half, y, cx + half + 1, y + 1};
        } else {
            const int x = cx - n / 2 + i;
            line = RECT{x, cy - half, x + 1, cy + half + 1};
        }
        FillRect(hdc, &line, brush);
    }
    DeleteObject(brush);
}

namespace {
std::atomic<unsigned long long> g_textWidthCount{0};
} // namespace

int TextWidth(HDC hdc, const std::wstring& text) {
    ++g_textWidthCount;
    if (text.empty())
        return 0;
    SIZE size;
    GetTextExtentPoint32(hdc, text.c_str(), int(text.size()), &size);
    return size.cx;
}

unsigned long long TextWidthCount() {
    return g_textWidthCount;
}

int LineHeight(HDC hdc) {
    TEXTMETRICW tm;
    GetTextMetrics(hdc, &tm);
    return std::max<LONG>(tm.tmHeight, 1);
}

std::vector<int> CharOffsets(HDC hdc, const std::wstring& text) {
    std::vector<int> offsets(text.size() + 1, 0);
    if (text.empty())
        return offsets;
    std::vector<int> dx(text.size(), 0);
    SIZE size;
    GetTextExtentExPoint(hdc, text.c_str(), int(text.size()), 0, nullptr, dx.data(), &size);
    std::copy(dx.begin(), dx.end(), offsets.begin() + 1);
    return offsets;
}

void DrawLine(HDC hdc, const std::wstring& text, RECT r, UINT align, bool ellipsis) {
    if (text.empty())
        return;
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (align & (DT_CENTER | DT_RIGHT));
    if (ellipsis)
        format |= DT_END_ELLIPSIS;
    DrawText(hdc, text.c_str(), int(text.size()), &r, format);
    SetBkMode(hdc, oldMode);
}

void DrawListRow(HDC hdc, const RECT& r, const std::wstring& text, bool selected, bool focusRect, bool enabled,
                 COLORREF textColor, COLORREF back) {
    // A disabled list keeps showing its selection, in grey.
    FillSolid(hdc, r, !selected ? back : enabled ? SysColor(COLOR_HIGHLIGHT) : SysColor(COLOR_BTNFACE));
    SetTextColor(hdc, !enabled ? DisabledText() : selected ? SysColor(COLOR_HIGHLIGHTTEXT) : textColor);
    RECT textRect{r.left + 3, r.top, r.right - 2, r.bottom};
    DrawLine(hdc, text, textRect, DT_LEFT);
    if (focusRect)
        DrawFocusRect(hdc, &r);
}

COLORREF SysColor(int index) {
    return GetSysColor(index);
}

COLORREF DisabledText() {
    return GetSysColor(COLOR_GRAYTEXT);
}

PaintScope::PaintScope(HWND hwnd, HFONT font) : m_hwnd(hwnd) {
    BeginPaint(hwnd, &m_ps);
    if (m_ps.hdc) {
        SelectObject(m_ps.hdc, font);
        SetBkMode(m_ps.hdc, TRANSPARENT);
    }
}

PaintScope::~PaintScope() {
    EndPaint(m_hwnd, &m_ps);
}

} // namespace ctl
