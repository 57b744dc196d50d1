// The drawing pieces of the controls' plain Pocket PC look: solid fills and one-pixel black frames, arrow heads,
// text measured and drawn in one line, list rows with the highlight, and a paint scope that selects the control's
// font. Everything goes through the GDI, so it draws into whatever DC it is given.
#pragma once

#include "platform/gfx/Gdi.h"
#include "platform/win/WinUser.h"

#include <string>
#include <vector>

namespace ctl {

enum class Arrow { Up, Down, Left, Right };

void FillSolid(HDC hdc, const RECT& r, COLORREF color);
// A frame of the given thickness inside r.
void FrameSolid(HDC hdc, const RECT& r, COLORREF color, int thickness = 1);
// A filled triangle pointing the given way, centred in box.
void DrawArrow(HDC hdc, const RECT& box, Arrow direction, COLORREF color);

int TextWidth(HDC hdc, const std::wstring& text);
// How many times TextWidth has measured a text so far, for tests that check what a control measures.
unsigned long long TextWidthCount();
// The height of a line of the selected font.
int LineHeight(HDC hdc);
// The x offset after each character of text (offsets[i] = width of the first i characters; size + 1 entries).
std::vector<int> CharOffsets(HDC hdc, const std::wstring& text);
// One line of text in r: horizontal alignment DT_LEFT/DT_CENTER/DT_RIGHT, centred vertically, cut with "..."
// when it does not fit; transparent background, in the DC's text colour.
void DrawLine(HDC hdc, const std::wstring& text, RECT r, UINT align, bool ellipsis = true);

// A row of a list: the background (highlight when selected), the text with a small indent and, with focusRect, the
// dotted focus frame. Disabled rows draw grey text.
void DrawListRow(HDC hdc, const RECT& r, const std::wstring& label, bool selected, bool focusRect, bool enabled,
                 COLORREF text, COLORREF back);

COLORREF SysColor(int index);
COLORREF DisabledText();

// BeginPaint/EndPaint with the control's font selected (and a transparent text background).
class PaintScope {
public:
    PaintScope(HWND hwnd, HFONT font);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC Dc() const { return m_ps.hdc; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_ps;
};

} // namespace ctl
