// The GDI wrappers: point sizes become pixel heights at 96 dpi, selecting returns what it replaced (so it can be put
// back), solid fills reach the pixels, and bitmap resources come from the factories the program registers.
#include "platform/mfc/CDC.h"
#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

TEST(GdiObjects, PointSizesInTenthsBecomePixelHeights) {
    const struct {
        LONG tenths;
        LONG height;
    } cases[] = {{80, -11}, {90, -12}, {100, -13}, {110, -15}, {120, -16}, {200, -27}};
    for (const auto& c : cases)
        EXPECT_EQ(CFont::PointsToHeight(c.tenths), c.height) << c.tenths;

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, L"Tahoma"));
    LOGFONT lf;
    ASSERT_TRUE(font.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
}

TEST(GdiObjects, SelectReturnsTheReplacedObjectAndFillsReachThePixels) {
    Framebuffer fb(20, 10);
    fb.Fill(0xFFFFFF);
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateFramebufferDC(&fb, POINT{0, 0}, RECT{0, 0, 20, 10})));
    CBrush red(RGB(255, 0, 0));
    CBrush* old = dc.SelectObject(&red);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(dc.SelectObject(old), &red) << "the wrapper of a selected object is the object itself";

    dc.FillSolidRect(2, 2, 3, 3, RGB(0, 0, 255));
    EXPECT_EQ(fb.GetPixel(2, 2), 0x0000FFu);
    EXPECT_EQ(fb.GetPixel(4, 4), 0x0000FFu);
    EXPECT_EQ(fb.GetPixel(5, 5), 0xFFFFFFu);
    dc.Draw3dRect(10, 0, 5, 5, RGB(0, 255, 0), RGB(0, 0, 0));
    EXPECT_EQ(fb.GetPixel(10, 0), 0x00FF00u);
    EXPECT_EQ(fb.GetPixel(14, 4), 0x000000u);
    EXPECT_EQ(fb.GetPixel(12, 2), 0xFFFFFFu) << "inside stays untouched";
    DeleteDC(dc.Detach());
    AfxDeleteTempMaps();
}

namespace {
HBITMAP MakeArrow() {
    const uint32_t pixels[6] = {0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF};
    return CreateBitmapFromPixels(3, 2, pixels);
}
} // namespace

TEST(GdiObjects, BitmapResourcesComeFromRegisteredFactories) {
    RegisterBitmapResource(301, &MakeArrow);
    CBitmap arrow;
    ASSERT_TRUE(arrow.LoadBitmap(301));
    EXPECT_EQ(arrow.GetBitmapDimension(), CSize(3, 2));
    CBitmap again;
    ASSERT_TRUE(again.LoadBitmap(MAKEINTRESOURCE(301)));
    EXPECT_NE(HBITMAP(again), HBITMAP(arrow)) << "each load is a bitmap of its own";

    RegisterBitmapResource(301, nullptr);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(301));
    EXPECT_EQ(missing.m_hObject, nullptr);
}
