// GDI objects and DCs: lifetimes of handles, what SaveDC keeps, what GetObject reports.
#include "GfxTestSupport.h"

TEST(Objects, DeletingASelectedObjectKeepsTheDCWorking) {
    Canvas canvas(6, 6);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    ASSERT_EQ(old, GetStockObject(BLACK_PEN));
    ASSERT_TRUE(DeleteObject(pen));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 5, 0); // still drawn with the deleted pen
    EXPECT_EQ(canvas.At(0, 0), 0xFF0000u);

    // The handle itself is gone: it can be neither selected again nor inspected nor deleted twice.
    SelectObject(canvas.dc(), old);
    EXPECT_EQ(SelectObject(canvas.dc(), pen), nullptr);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    LOGPEN lp;
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x1234)));
}

TEST(Objects, StockObjectsOutliveDeleteObject) {
    HGDIOBJ brush = GetStockObject(BLACK_BRUSH);
    EXPECT_TRUE(DeleteObject(brush));
    Canvas canvas(2, 2);
    const RECT r{0, 0, 2, 2};
    EXPECT_TRUE(FillRect(canvas.dc(), &r, static_cast<HBRUSH>(brush)));
    EXPECT_EQ(canvas.At(1, 1), kBlack);
    EXPECT_EQ(GetStockObject(99), nullptr);
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST(Objects, SaveDCKeepsObjectsColoursModesAndPosition) {
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const int first = SaveDC(dc);
    EXPECT_EQ(first, 1);
    SelectObject(dc, brush);
    SetTextColor(dc, RGB(10, 20, 30));
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 3, 3, nullptr);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(40, 50, 60));
    EXPECT_EQ(SaveDC(dc), 3);

    ASSERT_TRUE(RestoreDC(dc, -1)); // the last save
    EXPECT_EQ(GetTextColor(dc), RGB(40, 50, 60));
    ASSERT_TRUE(RestoreDC(dc, first)); // drops save 2 as well
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    POINT pos;
    MoveToEx(dc, 0, 0, &pos);
    EXPECT_EQ(pos.x, 0);
    EXPECT_FALSE(RestoreDC(dc, -1)); // nothing saved any more
    EXPECT_FALSE(RestoreDC(dc, 1));
    DeleteObject(brush);
}

TEST(Objects, GetObjectDescribesEachKind) {
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    LOGPEN lp;
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));

    LOGBRUSH lb;
    ASSERT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbStyle, UINT(BS_NULL));

    LOGFONTW in = MakeLogFont(L"Courier New", -15, FW_BOLD), out;
    HFONT font = CreateFontIndirect(&in);
    EXPECT_EQ(GetObject(font, 0, nullptr), int(sizeof(LOGFONTW)));
    ASSERT_EQ(GetObject(font, sizeof out, &out), int(sizeof out));
    EXPECT_EQ(out.lfHeight, -15);
    EXPECT_STREQ(out.lfFaceName, L"Courier New");
    EXPECT_EQ(GetObject(font, sizeof out - 1, &out), 0);

    BITMAP bm;
    HBITMAP mono = CreateBitmap(17, 3, 1, 1, nullptr);
    ASSERT_EQ(GetObject(mono, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 4); // rows of whole 16-bit words
    HBITMAP colour = CreateBitmapFromPixels(5, 2, nullptr);
    ASSERT_EQ(GetObject(colour, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmWidthBytes, 20);

    for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(font), HGDIOBJ(mono), HGDIOBJ(colour)})
        EXPECT_TRUE(DeleteObject(h));
}

TEST(Objects, BitmapsSelectOnlyIntoMemoryDCs) {
    Canvas canvas(4, 4);
    HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 3, 2);
    EXPECT_EQ(SelectObject(canvas.dc(), bitmap), nullptr);

    HDC mem = CreateCompatibleDC(canvas.dc());
    HGDIOBJ initial = SelectObject(mem, bitmap);
    ASSERT_NE(initial, nullptr); // the 1 x 1 monochrome bitmap every memory DC starts with
    BITMAP bm;
    GetObject(initial, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetDeviceCaps(mem, HORZRES), 3);
    EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSY), 96);
    EXPECT_EQ(GetCurrentObject(mem, OBJ_BITMAP), bitmap);
    RECT box;
    EXPECT_EQ(GetClipBox(mem, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 3, 2}));
    EXPECT_EQ(SelectObject(mem, initial), bitmap);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Objects, DeletedDCIsRefused) {
    Framebuffer fb(4, 4);
    HDC dc = CreateFramebufferDC(&fb, POINT{}, RECT{0, 0, 4, 4});
    ASSERT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    const RECT r{0, 0, 4, 4};
    EXPECT_FALSE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 2, 2));
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(DrawText(dc, L"x", 1, const_cast<RECT*>(&r), 0), 0);
    EXPECT_EQ(fb.GetPixel(0, 0), 0u);
}
