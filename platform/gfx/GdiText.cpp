// The text functions: metrics and extents of the selected font, TextOut and ExtTextOut, DrawText.
// Glyphs are FreeType's hinted grayscale glyphs blended over what is already there in the text colour; in
// OPAQUE mode the text's cells are filled with the background colour first. (X, Y) of TextOut is the top left
// of the cell; the baseline lies the font's ascent below it.
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

namespace {

int RunWidth(FontFace& face, std::wstring_view text, const int* dx = nullptr) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += dx ? dx[i] : face.Advance(text[i]);
    return width;
}

// Text placed this far off lies beyond any surface; leaving it alone keeps the pen arithmetic in range.
bool FarOff(long long v) {
    return v < -(1LL << 28) || v > (1LL << 28);
}

int FloorHalf(int v) {
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

// Draws a run of text with its cell's top left at (x, y); the background, if any, is already there.
void DrawRun(PixelTarget& target, FontFace& face, const LOGFONTW& logFont, int x, int y, std::wstring_view text,
             const int* dx, COLORREF color) {
    if (target.IsEmpty())
        return;
    const FontMetrics& m = face.Metrics();
    const uint32_t rgb = ColorRefToPixel(color);
    const int baseline = y + m.ascent;
    const RECT& clip = target.Clip();
    int penX = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const FontGlyph& g = face.Glyph(text[i]);
        const int left = penX + g.left, top = baseline - g.top;
        penX += dx ? dx[i] : g.advance;
        if (left >= clip.right || left + g.width <= clip.left || top >= clip.bottom || top + g.height <= clip.top)
            continue;
        for (int gy = std::max(0, int(clip.top) - top); gy < std::min(g.height, int(clip.bottom) - top); ++gy)
            target.BlendRow(left, top + gy, rgb, g.coverage.data() + size_t(gy) * size_t(g.width), g.width);
    }
    const uint32_t value = target.Store(rgb);
    if (logFont.lfUnderline) {
        const int top = baseline + m.underlinePosition - m.underlineThickness / 2;
        target.FillRect(RECT{x, top, penX, top + m.underlineThickness}, value);
    }
    if (logFont.lfStrikeOut) {
        const int top = baseline - m.strikeoutPosition;
        target.FillRect(RECT{x, top, penX, top + m.strikeoutThickness}, value);
    }
}

void FillCell(PixelTarget& target, const DcState& state, int x, int y, int width, int height) {
    if (state.bkMode == OPAQUE)
        target.FillRect(RECT{x, y, x + width, y + height}, target.Store(ColorRefToPixel(state.bkColor)));
}

} // namespace

BOOL GetTextMetrics(HDC hdc, TEXTMETRICW* lptm) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    FontFace* face = dc ? dc->Face() : nullptr;
    if (!face || !lptm)
        return FALSE;
    const FontMetrics& m = face->Metrics();
    TEXTMETRICW tm;
    tm.tmHeight = m.height;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = dc->Current().font->logFont.lfWeight >= FW_SEMIBOLD ? FW_BOLD : FW_NORMAL;
    *lptm = tm;
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCWSTR lpString, int c, LPSIZE lpSize) {
    return GetTextExtentExPoint(hdc, lpString, c, 0, nullptr, nullptr, lpSize);
}

BOOL GetTextExtentExPoint(HDC hdc, LPCWSTR lpszStr, int cchString, int nMaxExtent, int* lpnFit, int* alpDx,
                          LPSIZE lpSize) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    FontFace* face = dc ? dc->Face() : nullptr;
    if (!face || cchString < 0 || (cchString > 0 && !lpszStr) || !lpSize)
        return FALSE;
    int extent = 0, fit = 0;
    for (int i = 0; i < cchString; ++i) {
        extent += face->Advance(lpszStr[i]);
        if (extent <= nMaxExtent && fit == i)
            fit = i + 1;
        if (alpDx)
            alpDx[i] = extent;
    }
    if (lpnFit)
        *lpnFit = fit;
    lpSize->cx = extent;
    lpSize->cy = face->Metrics().height;
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int X, int Y, UINT fuOptions, const RECT* lprc, LPCWSTR lpString, UINT cbCount,
                const int* lpDx) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    if (!dc || (cbCount > 0 && !lpString))
        return FALSE;
    const DcState& state = dc->Current();
    PixelTarget target = dc->Target();
    if ((fuOptions & ETO_OPAQUE) && lprc)
        target.FillRect(*lprc, target.Store(ColorRefToPixel(state.bkColor)));
    if ((fuOptions & ETO_CLIPPED) && lprc)
        target.Restrict(*lprc);
    if (FontFace* face = dc->Face(); face && cbCount > 0 && !FarOff(X) && !FarOff(Y)) {
        const std::wstring_view text(lpString, cbCount);
        FillCell(target, state, X, Y, RunWidth(*face, text, lpDx), face->Metrics().height);
        DrawRun(target, *face, state.font->logFont, X, Y, text, lpDx, state.textColor);
    }
    dc->Changed();
    return TRUE;
}

BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCWSTR lpString, int cbString) {
    if (cbString < 0)
        return FALSE;
    return ExtTextOut(hdc, nXStart, nYStart, 0, nullptr, lpString, UINT(cbString), nullptr);
}

int DrawText(HDC hdc, LPCWSTR lpString, int nCount, LPRECT lpRect, UINT uFormat) {
    DeviceContext* dc = DeviceContext::Find(hdc);
    FontFace* face = dc ? dc->Face() : nullptr;
    if (!face || !lpString || !lpRect || nCount < -1)
        return 0;
    if (FarOff(lpRect->left) || FarOff(lpRect->top) || FarOff(lpRect->right) || FarOff(lpRect->bottom))
        return 0;
    const std::wstring_view text(lpString, nCount == -1 ? std::wcslen(lpString) : size_t(nCount));
    const DcState& state = dc->Current();
    RECT& rect = *lpRect;

    const auto lines = TextLayout::Layout(text, uFormat, rect.right - rect.left,
                                          [face](std::wstring_view s) { return RunWidth(*face, s); });
    const int lineHeight = face->Metrics().height;
    const int total = int(lines.size()) * lineHeight;

    if (uFormat & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, line.width);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }

    int y = rect.top;
    if (uFormat & DT_BOTTOM)
        y = rect.bottom - total;
    else if (uFormat & DT_VCENTER)
        y = rect.top + FloorHalf(rect.bottom - rect.top - total);
    const int firstY = y;

    PixelTarget target = dc->Target();
    if (!(uFormat & DT_NOCLIP))
        target.Restrict(rect);
    for (const auto& line : lines) {
        int x = rect.left;
        if (uFormat & DT_CENTER)
            x = rect.left + FloorHalf(rect.right - rect.left - line.width);
        else if (uFormat & DT_RIGHT)
            x = rect.right - line.width;
        FillCell(target, state, x, y, line.width, lineHeight);
        DrawRun(target, *face, state.font->logFont, x, y, line.text, nullptr, state.textColor);
        y += lineHeight;
    }
    dc->Changed();
    return (uFormat & (DT_VCENTER | DT_BOTTOM)) ? firstY + total - rect.top : total;
}
