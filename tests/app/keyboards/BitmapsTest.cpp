// The program's bitmaps: every text image is well formed, every bitmap loads by its resource id at its size with
// exactly the image's colours, the bottom-row icons have the colours the keys are known by, and a sheet of all
// bitmaps scaled by four, compared with its reference (tests/ref/bitmaps.png; written to the test output).
#include "app/resources/Bitmaps.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Gdi.h"
#include "platform/mfc/CBitmap.h"
#include "support/ReferenceImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// A loaded bitmap selected into a memory DC, read pixel by pixel.
class LoadedBitmap {
public:
    explicit LoadedBitmap(UINT id) : m_hBitmap(LoadBitmapResource(id)), m_hdc(::CreateCompatibleDC(nullptr)) {
        if (m_hBitmap) {
            m_hOld = ::SelectObject(m_hdc, m_hBitmap);
            ::GetObject(m_hBitmap, int(sizeof(BITMAP)), &m_bm);
        }
    }
    ~LoadedBitmap() {
        if (m_hOld)
            ::SelectObject(m_hdc, m_hOld);
        ::DeleteDC(m_hdc);
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
    }
    bool Loaded() const { return m_hBitmap != nullptr; }
    int Width() const { return int(m_bm.bmWidth); }
    int Height() const { return int(m_bm.bmHeight); }
    uint32_t Pixel(int x, int y) const { return ColorRefToPixel(::GetPixel(m_hdc, x, y)); }
    HDC Dc() const { return m_hdc; }

private:
    HBITMAP m_hBitmap = nullptr;
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
    BITMAP m_bm;
};

// The bitmaps the keys and screens use, at their sizes.
struct Size {
    UINT id;
    int width, height;
};
const Size kSizes[] = {
    {129, 38, 20}, {130, 38, 20}, {131, 38, 20},  {132, 38, 20},  {133, 38, 20}, {134, 38, 20},
    {135, 30, 24}, {136, 30, 30}, {137, 35, 30},  {138, 30, 30},  {141, 48, 35}, {142, 48, 35},
    {143, 48, 35}, {144, 48, 35}, {145, 140, 32}, {146, 160, 32}, {153, 48, 35}, {154, 45, 35},
    {155, 48, 35}, {157, 48, 35}, {161, 48, 35},  {162, 48, 35},  {163, 48, 35}, {166, 24, 18},
    {167, 27, 48}, {168, 27, 48}, {169, 48, 35},  {170, 48, 35},  {172, 48, 35}, {178, 24, 18},
};

TEST(Bitmaps, EveryImageIsARectangleOfPaletteColours) {
    int count = 0;
    const BitmapImage* images = BitmapImages(&count);
    std::set<UINT> ids;
    for (int i = 0; i < count; ++i) {
        const BitmapImage& im = images[i];
        SCOPED_TRACE("bitmap " + std::to_string(im.id));
        EXPECT_TRUE(ids.insert(im.id).second) << "two images with one id";
        EXPECT_EQ(FindBitmapImage(im.id), &im);
        for (int y = 0; y < im.height; ++y) {
            ASSERT_NE(im.rows[y], nullptr) << "row " << y;
            EXPECT_EQ(int(std::strlen(im.rows[y])), im.width) << "row " << y;
            for (const char* p = im.rows[y]; *p; ++p)
                EXPECT_TRUE(BitmapPaletteColour(*p, nullptr)) << "row " << y << " holds '" << *p << "'";
        }
    }
    EXPECT_EQ(count, int(std::size(kSizes)));
    EXPECT_EQ(FindBitmapImage(140), nullptr);
    EXPECT_EQ(CreateProgramBitmap(140), nullptr);
}

TEST(Bitmaps, EachLoadsByItsIdAtItsSizeWithTheImagesColours) {
    RegisterBitmaps();
    for (const Size& s : kSizes) {
        SCOPED_TRACE("bitmap " + std::to_string(s.id));
        LoadedBitmap bmp(s.id);
        ASSERT_TRUE(bmp.Loaded());
        EXPECT_EQ(bmp.Width(), s.width);
        EXPECT_EQ(bmp.Height(), s.height);
        const BitmapImage* im = FindBitmapImage(s.id);
        ASSERT_NE(im, nullptr);
        int wrong = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                uint32_t expected = 0;
                BitmapPaletteColour(im->rows[y][x], &expected);
                wrong += bmp.Pixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
    // Each load is a bitmap of its own, which its owner deletes.
    const HBITMAP a = LoadBitmapResource(132), b = LoadBitmapResource(132);
    EXPECT_NE(a, b);
    ::DeleteObject(a);
    ::DeleteObject(b);
}

TEST(Bitmaps, TheBottomRowIconsHaveTheirColours) {
    struct Case {
        UINT id;
        uint32_t ground; // the colour most of the icon shows
        uint32_t sign;   // the colour of the sign on it
    };
    const Case cases[] = {
        {129, 0x808000, 0xFFFFFF},                            // "123" white on olive
        {130, 0xFFE000, 0x000000},                            // arrow on yellow
        {131, 0xFFE000, 0x000000}, {132, 0xE00000, 0xFFFFFF}, // return arrow white on red
        {133, 0xFFE000, 0x000000}, {134, 0x00B000, 0xFFFFFF}, // return arrow white on green
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        LoadedBitmap bmp(c.id);
        ASSERT_TRUE(bmp.Loaded());
        std::map<uint32_t, int> inside; // within the one-pixel border
        for (int y = 1; y < bmp.Height() - 1; ++y)
            for (int x = 1; x < bmp.Width() - 1; ++x)
                ++inside[bmp.Pixel(x, y)];
        ASSERT_EQ(inside.size(), 2u) << "a ground and a sign, nothing else";
        EXPECT_GT(inside[c.ground], inside[c.sign]);
        EXPECT_GT(inside[c.sign], 30) << "the sign is there";
    }
}

TEST(Bitmaps, SheetOfAllBitmaps) {
    constexpr int kScale = 4, kColumns = 6, kGap = 8;
    int count = 0;
    const BitmapImage* images = BitmapImages(&count);
    // Icons four times their size, the wide logos twice, in rows as they fit.
    Framebuffer sheet(kColumns * (48 * kScale + kGap) + kGap, 2000);
    sheet.Fill(0xB0B0D0);
    const HDC hdc = CreateFramebufferDC(&sheet, POINT{0, 0}, RECT{0, 0, sheet.Width(), sheet.Height()});
    int x = kGap, y = kGap, rowHeight = 0;
    for (int i = 0; i < count; ++i) {
        LoadedBitmap bmp(images[i].id);
        ASSERT_TRUE(bmp.Loaded());
        const int w = bmp.Width() * (bmp.Width() > 48 ? 2 : kScale);
        const int h = bmp.Height() * (bmp.Width() > 48 ? 2 : kScale);
        if (x + w > sheet.Width()) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        ::StretchBlt(hdc, x, y, w, h, bmp.Dc(), 0, 0, bmp.Width(), bmp.Height(), SRCCOPY);
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    ::DeleteDC(hdc);
    const int used = y + rowHeight + kGap;
    EXPECT_TRUE(MatchesReference(CropPicture(sheet, RECT{0, 0, sheet.Width(), used}), "bitmaps"));
}

} // namespace
