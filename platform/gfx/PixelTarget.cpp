// PixelTarget: clipped pixel writes.
#include "platform/gfx/PixelTarget.h"

#include <algorithm>

PixelTarget::PixelTarget(uint32_t* pixels, int width, int height, POINT origin, RECT clip, bool mono)
    : m_pixels(pixels), m_width(width), m_origin(origin), m_mono(mono) {
    m_clip.left = std::max<LONG>(clip.left, -origin.x);
    m_clip.top = std::max<LONG>(clip.top, -origin.y);
    m_clip.right = std::min<LONG>(clip.right, width - origin.x);
    m_clip.bottom = std::min<LONG>(clip.bottom, height - origin.y);
    if (!pixels || m_clip.right <= m_clip.left || m_clip.bottom <= m_clip.top)
        m_clip = RECT{};
}

void PixelTarget::Restrict(const RECT& r) {
    m_clip.left = std::max(m_clip.left, r.left);
    m_clip.top = std::max(m_clip.top, r.top);
    m_clip.right = std::min(m_clip.right, r.right);
    m_clip.bottom = std::min(m_clip.bottom, r.bottom);
    if (IsEmpty())
        m_clip = RECT{};
}

void PixelTarget::FillSpan(int y, int x0, int x1, uint32_t value) {
    if (y < m_clip.top || y >= m_clip.bottom)
        return;
    x0 = std::max<int>(x0, m_clip.left);
    x1 = std::min<int>(x1, m_clip.right);
    if (x0 < x1)
        std::fill(Address(x0, y), Address(x1, y), value);
}

void PixelTarget::FillRect(const RECT& r, uint32_t value) {
    for (int y = std::max<int>(r.top, m_clip.top); y < std::min<int>(r.bottom, m_clip.bottom); ++y)
        FillSpan(y, r.left, r.right, value);
}

void PixelTarget::RopRect(const RECT& r, uint32_t pattern, unsigned rop3) {
    const int x0 = std::max<int>(r.left, m_clip.left), x1 = std::min<int>(r.right, m_clip.right);
    for (int y = std::max<int>(r.top, m_clip.top); y < std::min<int>(r.bottom, m_clip.bottom); ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t* p = Address(x, y);
            *p = ApplyRop3(rop3, pattern, 0, *p);
        }
}

uint32_t ApplyRop3(unsigned rop3, uint32_t pattern, uint32_t source, uint32_t dest) {
    switch (rop3) { // the common ones directly, the rest from the truth table
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFF;
    case 0xCC:
        return source & 0xFFFFFF;
    case 0x33:
        return ~source & 0xFFFFFF;
    case 0x55:
        return ~dest & 0xFFFFFF;
    case 0x66:
        return (source ^ dest) & 0xFFFFFF;
    case 0x88:
        return source & dest & 0xFFFFFF;
    case 0xEE:
        return (source | dest) & 0xFFFFFF;
    case 0xF0:
        return pattern & 0xFFFFFF;
    case 0x5A:
        return (pattern ^ dest) & 0xFFFFFF;
    default:
        break;
    }
    uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!((rop3 >> i) & 1))
            continue;
        result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) & ((i & 1) ? dest : ~dest);
    }
    return result & 0xFFFFFF;
}
