// PixelTarget: clipped pixel writes.
#include "platform/gfx/PixelTarget.h"

#include <algorithm>

PixelTarget::PixelTarget(uint32_t* pixels, int width, int height, POINT origin, RECT clip, bool mono)
    : m_pixels(pixels), m_width(width), m_origin(origin), m_mono(mono)
{
    m_clip.left = std::max<LONG>(clip.left, -origin.x);
    m_clip.top = std::max<LONG>(clip.top, -origin.y);
    m_clip.right = std::min<LONG>(clip.right, width - origin.x);
    m_clip.bottom = std::min<LONG>(clip.bottom, height - origin.y);
    if (!pixels || m_clip.right <= m_clip.left || m_clip.bottom <= m_clip.top)
        m_clip = RECT{};
}

void PixelTarget::Restrict(const RECT& r)
{
    m_clip.left = std::max(m_clip.left, r.left);
    m_clip.top = std::max(m_clip.top, r.top);
    m_clip.right = std::min(m_clip.right, r.right);
    m_clip.bottom = std::min(m_clip.bottom, r.bottom);
    if (IsEmpty())
        m_clip = RECT{};
}

uint32_t PixelTarget::Store(uint32_t rgb) const
{
    rgb &= 0xFFFFFF;
    if (!m_mono)
        return rgb;
    // Rounded by brightness (ITU-R 601 weights), as a colour drawn into a monochrome bitmap is.
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return (r * 299 + g * 587 + b * 114) >= 128 * 1000 ? 0xFFFFFF : 0;
}

void PixelTarget::Blend(int x, int y, uint32_t rgb, int coverage)
{
    if (coverage <= 0 || !Contains(x, y))
        return;
    uint32_t* p = Address(x, y);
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

void PixelTarget::FillSpan(int y, int x0, int x1, uint32_t value)
{
    if (y < m_clip.top || y >= m_clip.bottom)
        return;
    x0 = std::max<int>(x0, m_clip.left);
    x1 = std::min<int>(x1, m_clip.right);
    if (x0 < x1)
        std::fill(Address(x0, y), Address(x1, y), value);
}

void PixelTarget::FillRect(const RECT& r, uint32_t value)
{
    for (int y = std::max<int>(r.top, m_clip.top); y < std::min<int>(r.bottom, m_clip.bottom); ++y)
        FillSpan(y, r.left, r.right, value);
}

void PixelTarget::RopRect(const RECT& r, uint32_t pattern, unsigned rop3)
{
    const int x0 = std::max<int>(r.left, m_clip.left), x1 = std::min<int>(r.right, m_clip.right);
    for (int y = std::max<int>(r.top, m_clip.top); y < std::min<int>(r.bottom, m_clip.bottom); ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t* p = Address(x, y);
            *p = ApplyRop3(rop3, pattern, 0, *p);
        }
}

uint32_t ApplyRop3(unsigned rop3, uint32_t pattern, uint32_t source, uint32_t dest)
{
    switch (rop3) { // the common ones directly, the rest from the truth table
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xCC: return source & 0xFFFFFF;
    case 0x33: return ~source & 0xFFFFFF;
    case 0x55: return ~dest & 0xFFFFFF;
    case 0x66: return (source ^ dest) & 0xFFFFFF;
    case 0x88: return source & dest & 0xFFFFFF;
    case 0xEE: return (source | dest) & 0xFFFFFF;
    case 0xF0: return pattern & 0xFFFFFF;
    case 0x5A: return (pattern ^ dest) & 0xFFFFFF;
    default: break;
    }
    uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!((rop3 >> i) & 1))
            continue;
        result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) & ((i & 1) ? dest : ~dest);
    }
    return result & 0xFFFFFF;
}
