// Bitmaps and blits: raster operations, monochrome colour rules, stretching, overlap, clipping.
#include "GfxTestSupport.h"

namespace {

// A memory DC with a bitmap of the given pixels selected, cleaned up at the end.
class MemoryBitmap {
public:
    MemoryBitmap(int width, int height, const std::vector<uint32_t>& pixels)
        : MemoryBitmap(CreateBitmapFromPixels(width, height, pixels.data())) {}
    explicit MemoryBitmap(HBITMAP bitmap) : m_bitmap(bitmap), m_dc(CreateCompatibleDC(nullptr)) {
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~MemoryBitmap() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    HDC dc() const { return m_dc; }
    uint32_t At(int x, int y) const { return ColorRefToPixel(GetPixel(m_dc, x, y)); }

private:
    HBITMAP m_bitmap;
    HDC m_dc;
    HGDIOBJ m_old;
};

} // namespace

TEST(BitBlt, SrcInvertOverAPatternAndBack) {
    // An inverted key: its bitmap is XORed onto the black key face and a known pattern.
    Canvas canvas(4, 2);
    const uint32_t dest[] = {0x000000, 0xFFFFFF, 0x123456, 0xF0F0F0, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
    std::copy(std::begin(dest), std::end(dest), canvas.fb().Pixels());
    MemoryBitmap bitmap(4, 2, {0xFFFFFF, 0xFFFFFF, 0x0F0F0F, 0x0F0F0F, 0x000000, 0xFF00FF, 0x00FFFF, 0x808080});
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 4, 2, bitmap.dc(), 0, 0, SRCINVERT));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(canvas.fb().Pixels()[i], dest[i] ^ bitmap.At(i % 4, i / 4)) << i;
    BitBlt(canvas.dc(), 0, 0, 4, 2, bitmap.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(canvas.Pixels(), std::vector<uint32_t>(std::begin(dest), std::end(dest)));
}

TEST(BitBlt, RasterOperations) {
    constexpr uint32_t s = 0xF0CC0F, d = 0xAA33C3, p = 0x5A0FF0, m = 0xFFFFFF;
    struct Case {
        const char* name;
        DWORD rop;
        uint32_t expected;
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, s},
        {"SRCPAINT", SRCPAINT, s | d},
        {"SRCAND", SRCAND, s & d},
        {"SRCINVERT", SRCINVERT, s ^ d},
        {"NOTSRCCOPY", NOTSRCCOPY, ~s & m},
        {"DSTINVERT", DSTINVERT, ~d & m},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, m},
        {"PATCOPY", PATCOPY, p},
        {"PATINVERT", PATINVERT, p ^ d},
        {"MERGECOPY", MERGECOPY, p & s},
        {"MERGEPAINT", MERGEPAINT, (~s & m) | d},
        {"NOTSRCERASE", NOTSRCERASE, ~(s | d) & m},
        {"SRCERASE", SRCERASE, s & ~d & m},
        {"PATPAINT", PATPAINT, p | (~s & m) | d},
    };
    MemoryBitmap source(1, 1, {s});
    for (const Case& c : cases) {
        Canvas canvas(1, 1, d);
        HBRUSH brush = CreateSolidBrush(PixelToColorRef(p));
        HGDIOBJ old = SelectObject(canvas.dc(), brush);
        ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 1, 1, source.dc(), 0, 0, c.rop)) << c.name;
        EXPECT_EQ(canvas.At(0, 0), c.expected) << c.name << std::hex << " got " << canvas.At(0, 0);
        SelectObject(canvas.dc(), old);
        DeleteObject(brush);
    }
}

TEST(BitBlt, MonochromeBitmapsFollowTheDCColours) {
    // 10 pixels a row, so each row takes one 16-bit word: 1100 1010 01.. ....
    const uint8_t bits[] = {0xCA, 0x40, 0x00, 0x00};
    MemoryBitmap mono(CreateBitmap(10, 2, 1, 1, bits));
    EXPECT_EQ(mono.At(0, 0), kWhite);
    EXPECT_EQ(mono.At(2, 0), kBlack);
    EXPECT_EQ(mono.At(9, 0), kWhite);
    EXPECT_EQ(mono.At(0, 1), kBlack);

    Canvas plain(10, 2, 0x00FF00);
    BitBlt(plain.dc(), 0, 0, 10, 2, mono.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(plain.Picture(Legend()), (std::vector<std::string>{"..##.#.##.", "##########"}));

    // Black takes the destination's text colour, white its background colour.
    Canvas coloured(10, 2);
    SetTextColor(coloured.dc(), RGB(255, 0, 0));
    SetBkColor(coloured.dc(), RGB(0, 0, 255));
    BitBlt(coloured.dc(), 0, 0, 10, 2, mono.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(coloured.Picture({{0xFF0000, 'r'}, {0x0000FF, 'b'}}),
              (std::vector<std::string>{"bbrrbrbrrb", "rrrrrrrrrr"}));
}

TEST(BitBlt, ColourIntoMonochromeKeepsOnlyTheBackgroundAsWhite) {
    MemoryBitmap colour(4, 1, {0xFFFFFF, 0x00FF00, 0x000000, 0x00FF00});
    SetBkColor(colour.dc(), RGB(0, 255, 0));
    MemoryBitmap mono(CreateBitmap(4, 1, 1, 1, nullptr));
    BitBlt(mono.dc(), 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(mono.At(0, 0), kBlack);
    EXPECT_EQ(mono.At(1, 0), kWhite);
    EXPECT_EQ(mono.At(2, 0), kBlack);
    EXPECT_EQ(mono.At(3, 0), kWhite);

    // Drawing into a monochrome bitmap rounds to black or white.
    const RECT r{0, 0, 2, 1};
    HBRUSH light = CreateSolidBrush(RGB(200, 200, 200));
    FillRect(mono.dc(), &r, light);
    DeleteObject(light);
    SetPixel(mono.dc(), 3, 0, RGB(90, 90, 90));
    EXPECT_EQ(mono.At(0, 0), kWhite);
    EXPECT_EQ(mono.At(1, 0), kWhite);
    EXPECT_EQ(mono.At(3, 0), kBlack);
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceScrolls) {
    Canvas canvas(3, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            canvas.fb().SetPixel(x, y, uint32_t(y * 16 + x));
    ASSERT_TRUE(BitBlt(canvas.dc(), 0, 1, 3, 4, canvas.dc(), 0, 0, SRCCOPY)); // down by one row
    for (int y = 1; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(canvas.At(x, y), uint32_t((y - 1) * 16 + x)) << x << "," << y;
    BitBlt(canvas.dc(), 0, 0, 3, 4, canvas.dc(), 0, 1, SRCCOPY); // and back up
    EXPECT_EQ(canvas.At(2, 3), uint32_t(3 * 16 + 2));
}

TEST(BitBlt, SourceOutsideItsBitmapAndDestinationClipLeaveDestinationAlone) {
    MemoryBitmap source(2, 2, {0x000001, 0x000002, 0x000003, 0x000004});
    Canvas canvas(5, 4);
    BitBlt(canvas.dc(), 0, 0, 5, 4, source.dc(), -1, -1, SRCCOPY);
    const std::map<uint32_t, char> legend{{1, 'a'}, {2, 'b'}, {3, 'c'}, {4, 'd'}, {kWhite, '.'}};
    EXPECT_EQ(canvas.Picture(legend), (std::vector<std::string>{".....", ".ab..", ".cd..", "....."}));

    Canvas clipped(5, 4);
    IntersectClipRect(clipped.dc(), 0, 0, 5, 2);
    BitBlt(clipped.dc(), 0, 0, 5, 4, source.dc(), -1, -1, SRCCOPY);
    EXPECT_EQ(clipped.Picture(legend), (std::vector<std::string>{".....", ".ab..", ".....", "....."}));
}

TEST(StretchBlt, NearestNeighbourAndMirroring) {
    MemoryBitmap source(2, 2, {0x000001, 0x000002, 0x000003, 0x000004});
    const std::map<uint32_t, char> legend{{1, 'a'}, {2, 'b'}, {3, 'c'}, {4, 'd'}, {kWhite, '.'}};
    Canvas canvas(5, 3);
    ASSERT_TRUE(StretchBlt(canvas.dc(), 0, 0, 4, 3, source.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(canvas.Picture(legend), (std::vector<std::string>{"aabb.", "ccdd.", "ccdd."}));

    Canvas mirrored(3, 2);
    ASSERT_TRUE(StretchBlt(mirrored.dc(), 1, 0, -2, 2, source.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(mirrored.Picture(legend), (std::vector<std::string>{"ba.", "dc."}));

    Canvas shrunk(1, 1);
    StretchBlt(shrunk.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(shrunk.At(0, 0), 4u);
}

TEST(PatBlt, UsesTheBrushAndNeedsNoSource) {
    Canvas canvas(4, 2);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), brush);
    ASSERT_TRUE(PatBlt(canvas.dc(), 0, 0, 2, 2, PATCOPY));
    ASSERT_TRUE(PatBlt(canvas.dc(), 1, 1, 3, 1, DSTINVERT));
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 4, 2, SRCCOPY));
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 4, 2, PATCOPY)); // a hollow brush paints nothing
    SelectObject(canvas.dc(), old);
    DeleteObject(brush);
    EXPECT_EQ(canvas.Picture(Legend({{0xFF0000, 'r'}, {0x00FFFF, 'c'}})), (std::vector<std::string>{"rr..", "rc##"}));

    const RECT r{0, 0, 4, 2};
    InvertRect(canvas.dc(), &r);
    InvertRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.At(1, 1), 0x00FFFFu);
}

TEST(Bitmaps, CreateBitmapReadsWordAlignedRows) {
    // 24-bit rows of 3 pixels are 9 bytes, padded to 10; bytes are blue, green, red.
    const uint8_t bits24[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0};
    MemoryBitmap b24(CreateBitmap(3, 2, 1, 24, bits24));
    EXPECT_EQ(b24.At(0, 0), 0x030201u);
    EXPECT_EQ(b24.At(2, 0), 0x090807u);
    EXPECT_EQ(b24.At(0, 1), 0x0C0B0Au);
    const uint32_t bits32[] = {0xFF112233, 0x00445566};
    MemoryBitmap b32(CreateBitmap(2, 1, 1, 32, bits32));
    EXPECT_EQ(b32.At(0, 0), 0x112233u);
    EXPECT_EQ(b32.At(1, 0), 0x445566u);

    EXPECT_EQ(CreateBitmap(0, 5, 1, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
}

TEST(Bitmaps, DrawIntoAMemoryBitmapThenOntoTheScreen) {
    Canvas screen(12, 8);
    HDC mem = CreateCompatibleDC(screen.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(screen.dc(), 6, 4);
    HGDIOBJ old = SelectObject(mem, bitmap);
    EXPECT_EQ(GetPixel(mem, 5, 3), RGB(0, 0, 0)); // starts black
    const RECT all{0, 0, 6, 4};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Rectangle(mem, 1, 1, 5, 3);
    BitBlt(screen.dc(), 4, 2, 6, 4, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    EXPECT_EQ(screen.Ink(), (RECT{5, 3, 9, 5}));
}
