// The bitmap functions: creating bitmaps, BitBlt and StretchBlt with any ternary raster operation, PatBlt.
// A blit reads the source block first, so source and destination may overlap (scrolling within one surface).
// Monochrome bitmaps follow the Windows colour rules: onto a colour DC their black takes the destination's text
// colour and their white its background colour; into a monochrome bitmap the source's background colour
// becomes white and every other colour black.
#include "platform/gfx/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr long long kMaxBitmapPixels = 1LL << 26;

unsigned Rop3(DWORD rop) {
    return (rop >> 16) & 0xFF;
}

bool UsesSource(unsigned rop3) {
    return (((rop3 >> 2) ^ rop3) & 0x33) != 0;
}

bool UsesPattern(unsigned rop3) {
    return (((rop3 >> 4) ^ rop3) & 0x0F) != 0;
}

// One axis of a blit: the destination range [dst0, dst0 + count) and, for each of its pixels, the source pixel
// (nearest neighbour, mirrored when the signs of the two extents differ).
struct Axis {
    long long dst0 = 0;
    long long count = 0;
    long long src0 = 0;
    long long srcCount = 0;
    bool mirrored = false;

    Axis(long long dst, long long dstExtent, long long src, long long srcExtent) {
        // A negative extent runs from the given coordinate backwards: x, x - 1, ..., x + extent + 1.
        dst0 = dstExtent < 0 ? dst + dstExtent + 1 : dst;
        count = dstExtent < 0 ? -dstExtent : dstExtent;
        src0 = srcExtent < 0 ? src + srcExtent + 1 : src;
        srcCount = srcExtent < 0 ? -srcExtent : srcExtent;
        mirrored = (dstExtent < 0) != (srcExtent < 0);
    }
    long long SourceOf(long long i) const {
        const auto scaled = static_cast<long long>(__int128(2 * i + 1) * srcCount / (2 * count));
        const long long s = std::min(scaled, srcCount - 1);
        return src0 + (mirrored ? srcCount - 1 - s : s);
    }
};

// The pixels of a source block, converted for the destination; pixels outside the source surface are absent.
class SourceBlock {
public:
    SourceBlock(const DeviceContext& src, const Axis& ax, const Axis& ay, const DeviceContext& dst)
        : m_x0(ax.src0), m_y0(ay.src0), m_width(ax.srcCount), m_height(ay.srcCount) {
        const PixelTarget surface = src.Surface();
        const bool srcMono = surface.IsMono();
        const bool dstMono = dst.Target().IsMono();
        const uint32_t srcBk = ColorRefToPixel(src.Current().bkColor);
        const uint32_t dstText = ColorRefToPixel(dst.Current().textColor);
        const uint32_t dstBk = ColorRefToPixel(dst.Current().bkColor);
        const RECT& bounds = surface.Clip();
        m_left = std::max<long long>(m_x0, bounds.left);
        m_top = std::max<long long>(m_y0, bounds.top);
        m_right = std::min<long long>(m_x0 + m_width, bounds.right);
        m_bottom = std::min<long long>(m_y0 + m_height, bounds.bottom);
        if (m_right <= m_left || m_bottom <= m_top)
            return;
        m_pixels.resize(size_t(m_right - m_left) * size_t(m_bottom - m_top));
        uint32_t* out = m_pixels.data();
        for (long long y = m_top; y < m_bottom; ++y)
            for (long long x = m_left; x < m_right; ++x) {
                uint32_t p = surface.Get(int(x), int(y));
                if (srcMono && !dstMono)
                    p = p == 0 ? dstText : p == 0xFFFFFF ? dstBk : p;
                else if (!srcMono && dstMono)
                    p = p == srcBk ? 0xFFFFFF : 0;
                *out++ = p;
            }
    }
    std::optional<uint32_t> At(long long x, long long y) const {
        if (x < m_left || x >= m_right || y < m_top || y >= m_bottom)
            return std::nullopt;
        return m_pixels[size_t(y - m_top) * size_t(m_right - m_left) + size_t(x - m_left)];
    }

private:
    long long m_x0, m_y0, m_width, m_height;
    long long m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    std::vector<uint32_t> m_pixels;
};

BOOL Blit(HDC hdcDest, const Axis& ax, const Axis& ay, HDC hdcSrc, DWORD dwRop) {
    DeviceContext* dst = DeviceContext::Find(hdcDest);
    if (!dst)
        return FALSE;
    const unsigned rop3 = Rop3(dwRop);
    DeviceContext* src = nullptr;
    if (UsesSource(rop3)) {
        src = DeviceContext::Find(hdcSrc);
        if (!src)
            return FALSE;
    }
    const GdiBrush& brush = *dst->Current().brush;
    if (UsesPattern(rop3) && brush.null)
        return TRUE; // a hollow brush paints nothing
    if (ax.count == 0 || ay.count == 0 || (src && (ax.srcCount == 0 || ay.srcCount == 0)))
        return TRUE;

    PixelTarget target = dst->Target();
    const uint32_t pattern = target.Store(ColorRefToPixel(brush.color));
    std::optional<SourceBlock> block;
    if (src)
        block.emplace(*src, ax, ay, *dst);

    const RECT& clip = target.Clip();
    const int x0 = int(std::max<long long>(ax.dst0, clip.left));
    const int x1 = int(std::min<long long>(ax.dst0 + ax.count, clip.right));
    const int y0 = int(std::max<long long>(ay.dst0, clip.top));
    const int y1 = int(std::min<long long>(ay.dst0 + ay.count, clip.bottom));
    for (int y = y0; y < y1; ++y) {
        const long long sy = ay.SourceOf(y - ay.dst0);
        for (int x = x0; x < x1; ++x) {
            uint32_t s = 0;
            if (block) {
                const auto p = block->At(ax.SourceOf(x - ax.dst0), sy);
                if (!p)
                    continue; // nothing to copy from outside the source
                s = *p;
            }
            target.Put(x, y, target.Store(ApplyRop3(rop3, pattern, s, target.Get(x, y))));
        }
    }
    dst->Changed();
    return TRUE;
}

HBITMAP Register(std::shared_ptr<GdiBitmap> bitmap) {
    return static_cast<HBITMAP>(GdiObject::Register(std::move(bitmap)));
}

bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && (long long)width * height <= kMaxBitmapPixels;
}

} // namespace

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cPlanes, UINT cBitsPerPel, const void* lpvBits) {
    if (!SizeAllowed(nWidth, nHeight) || cPlanes != 1)
        return nullptr;
    if (cBitsPerPel != 1 && cBitsPerPel != 24 && cBitsPerPel != 32)
        return nullptr;
    auto bitmap = std::make_shared<GdiBitmap>(nWidth, nHeight, cBitsPerPel == 1);
    const auto* bits = static_cast<const uint8_t*>(lpvBits);
    if (bits) {
        // Rows of whole 16-bit words, as Windows lays out the bits of a device-dependent bitmap.
        const size_t stride = (size_t(nWidth) * cBitsPerPel + 15) / 16 * 2;
        for (int y = 0; y < nHeight; ++y) {
            const uint8_t* row = bits + size_t(y) * stride;
            uint32_t* out = bitmap->pixels.data() + size_t(y) * size_t(nWidth);
            for (int x = 0; x < nWidth; ++x) {
                if (cBitsPerPel == 1) {
                    out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
                } else {
                    const uint8_t* p = row + size_t(x) * (cBitsPerPel / 8);
                    out[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
                }
            }
        }
    }
    return Register(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC, int nWidth, int nHeight) {
    if (!SizeAllowed(nWidth, nHeight))
        return nullptr;
    return Register(std::make_shared<GdiBitmap>(nWidth, nHeight, false));
}

HBITMAP CreateBitmapFromPixels(int nWidth, int nHeight, const uint32_t* pixels) {
    if (!SizeAllowed(nWidth, nHeight))
        return nullptr;
    auto bitmap = std::make_shared<GdiBitmap>(nWidth, nHeight, false);
    if (pixels)
        std::transform(pixels, pixels + bitmap->pixels.size(), bitmap->pixels.begin(),
                       [](uint32_t p) { return p & 0xFFFFFF; });
    return Register(std::move(bitmap));
}

BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc, int nYSrc,
            DWORD dwRop) {
    return Blit(hdcDest, Axis(nXDest, nWidth, nXSrc, nWidth), Axis(nYDest, nHeight, nYSrc, nHeight), hdcSrc, dwRop);
}

BOOL StretchBlt(HDC hdcDest, int nXOriginDest, int nYOriginDest, int nWidthDest, int nHeightDest, HDC hdcSrc,
                int nXOriginSrc, int nYOriginSrc, int nWidthSrc, int nHeightSrc, DWORD dwRop) {
    return Blit(hdcDest, Axis(nXOriginDest, nWidthDest, nXOriginSrc, nWidthSrc),
                Axis(nYOriginDest, nHeightDest, nYOriginSrc, nHeightSrc), hdcSrc, dwRop);
}

BOOL PatBlt(HDC hdc, int nXLeft, int nYLeft, int nWidth, int nHeight, DWORD dwRop) {
    if (UsesSource(Rop3(dwRop)))
        return FALSE;
    return Blit(hdc, Axis(nXLeft, nWidth, 0, nWidth), Axis(nYLeft, nHeight, 0, nHeight), nullptr, dwRop);
}
