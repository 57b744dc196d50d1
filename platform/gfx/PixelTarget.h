// PixelTarget: the pixels a DC draws into, seen in the DC's own coordinates and already clipped: every write
// outside the clip (the DC's clip rectangle within the surface) is dropped. Writes into a monochrome bitmap are
// rounded to black or white.
// Left out on purpose: anything but 32-bit 0x00RRGGBB pixels.
#pragma once

#include "platform/core/CeTypes.h"

#include <algorithm>
#include <cstdint>

class PixelTarget {
public:
    PixelTarget() = default;
    // pixels: width x height surface; origin: where DC point (0,0) lies in it; clip: in DC coordinates.
    PixelTarget(uint32_t* pixels, int width, int height, POINT origin, RECT clip, bool mono);

    // The part that can be drawn, in DC coordinates (empty when nothing can).
    const RECT& Clip() const { return m_clip; }
    bool IsEmpty() const { return m_clip.right <= m_clip.left || m_clip.bottom <= m_clip.top; }
    bool Contains(int x, int y) const {
        return x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom;
    }
    bool IsMono() const { return m_mono; }
    // Narrows the clip to r (DC coordinates).
    void Restrict(const RECT& r);

    // The value stored for a colour: itself, or black or white in a monochrome bitmap.
    uint32_t Store(uint32_t rgb) const {
        rgb &= 0xFFFFFF;
        if (!m_mono)
            return rgb;
        // Rounded by brightness (ITU-R 601 weights), as a colour drawn into a monochrome bitmap is.
        const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return (r * 299 + g * 587 + b * 114) >= 128 * 1000 ? 0xFFFFFF : 0;
    }

    // Pixel access in DC coordinates; Get must only be called for a point that Contains.
    uint32_t Get(int x, int y) const { return *Address(x, y); }
    void Put(int x, int y, uint32_t rgb) {
        if (Contains(x, y))
            *Address(x, y) = rgb;
    }
    // Blends a colour over the pixel with coverage 0 (none) to 255 (full). Inline: text drawing blends every
    // pixel of every glyph.
    void Blend(int x, int y, uint32_t rgb, int coverage) {
        if (coverage <= 0 || !Contains(x, y))
            return;
        BlendAt(Address(x, y), rgb, coverage);
    }
    // Blends a colour over the n pixels of row y from x on, pixel i with coverage[i], as Blend does each: a row
    // of a glyph.
    void BlendRow(int x, int y, uint32_t rgb, const uint8_t* coverage, int n) {
        if (y < m_clip.top || y >= m_clip.bottom)
            return;
        int from = std::max(0, int(m_clip.left) - x);
        const int to = std::min(n, int(m_clip.right) - x);
        if (from >= to)
            return;
        uint32_t* p = Address(x, y);
        for (; from < to; ++from)
            if (coverage[from])
                BlendAt(p + from, rgb, coverage[from]);
    }
    // Fills [x0, x1) of row y with an already stored value.
    void FillSpan(int y, int x0, int x1, uint32_t value);
    void FillRect(const RECT& r, uint32_t value);
    // Combines each pixel of r with a pattern colour by a ternary raster operation code (0..255) without source.
    void RopRect(const RECT& r, uint32_t pattern, unsigned rop3);

private:
    void BlendAt(uint32_t* p, uint32_t rgb, int coverage) const {
        if (coverage >= 255) {
            *p = Store(rgb);
            return;
        }
        const uint32_t d = *p;
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int dc = int((d >> shift) & 0xFF);
            const int sc = int((rgb >> shift) & 0xFF);
            out |= uint32_t(dc + ((sc - dc) * coverage + (sc >= dc ? 127 : -127)) / 255) << shift;
        }
        *p = Store(out);
    }
    uint32_t* Address(int x, int y) const {
        return m_pixels + (ptrdiff_t(y) + m_origin.y) * m_width + (ptrdiff_t(x) + m_origin.x);
    }

    uint32_t* m_pixels = nullptr;
    int m_width = 0;
    POINT m_origin;
    RECT m_clip;
    bool m_mono = false;
};

// A ternary raster operation (0..255: bit p*4 + s*2 + d gives the result for pattern p, source s, destination
// d) applied to each bit of three 24-bit colours.
uint32_t ApplyRop3(unsigned rop3, uint32_t pattern, uint32_t source, uint32_t dest);
