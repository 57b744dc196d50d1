// PixelTarget: a glyph row blended at once gives the pixels that blending each of its pixels gives, within the
// clip and nowhere else.
#include "platform/gfx/PixelTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 3;

std::vector<uint32_t> Background() {
    std::vector<uint32_t> pixels(size_t(kWidth * kHeight));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(0x102030 + i * 0x050301);
    return pixels;
}

TEST(PixelTarget, ARowBlendsAsItsPixelsDoInsideTheClipOnly) {
    struct Case {
        const char* what;
        POINT origin;
        RECT clip; // DC coordinates
        bool mono;
        int x, y; // where the row starts
    };
    const Case cases[] = {
        {"inside", {0, 0}, {0, 0, kWidth, kHeight}, false, 2, 1},
        {"cut on the left", {0, 0}, {4, 0, kWidth, kHeight}, false, 2, 1},
        {"cut on the right", {0, 0}, {0, 0, 6, kHeight}, false, 2, 1},
        {"starting left of the surface", {0, 0}, {0, 0, kWidth, kHeight}, false, -3, 0},
        {"ending beyond the surface", {0, 0}, {0, 0, kWidth, kHeight}, false, 8, 2},
        {"above the clip", {0, 0}, {0, 1, kWidth, kHeight}, false, 2, 0},
        {"below the surface", {0, 0}, {0, 0, kWidth, kHeight}, false, 2, 3},
        {"wholly right of the clip", {0, 0}, {0, 0, 2, kHeight}, false, 3, 1},
        {"a moved origin", {3, 1}, {-3, -1, 5, 2}, false, -2, 0},
        {"monochrome", {0, 0}, {1, 0, 9, kHeight}, true, 0, 1},
    };
    const uint8_t coverage[] = {0, 255, 128, 1, 0, 254, 64, 255};
    const int n = int(sizeof coverage);
    const uint32_t rgb = 0xC08040;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> rowWise = Background();
        std::vector<uint32_t> pixelWise = Background();
        PixelTarget(rowWise.data(), kWidth, kHeight, c.origin, c.clip, c.mono).BlendRow(c.x, c.y, rgb, coverage, n);
        PixelTarget each(pixelWise.data(), kWidth, kHeight, c.origin, c.clip, c.mono);
        for (int i = 0; i < n; ++i)
            each.Blend(c.x + i, c.y, rgb, coverage[i]);
        EXPECT_EQ(rowWise, pixelWise);
    }
}

} // namespace
