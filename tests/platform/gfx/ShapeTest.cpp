// Shapes and lines: exact pixels of outlines and fills, exclusive right and bottom edges, last pixel of lines
// left out, clipping and DC origins. The expected pictures stand one pixel row a line (the formatter leaves them
// alone), so that each reads as it looks.
#include "GfxTestSupport.h"

#include <limits>

namespace {

constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kRed = 0xFF0000;

std::map<uint32_t, char> ShapeLegend() {
    return Legend({{kGrey, 'o'}, {kRed, 'r'}});
}

// Selects a pen and a brush for one test and deletes them at the end.
struct Tools {
    Tools(HDC dc, HPEN pen, HBRUSH brush) : dc(dc), pen(pen), brush(brush) {
        oldPen = SelectObject(dc, pen);
        oldBrush = SelectObject(dc, brush);
    }
    ~Tools() {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    HDC dc;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ oldPen, oldBrush;
};

} // namespace

TEST(Rectangle, OutlineLiesInsideWithExclusiveRightAndBottom) {
    struct Case {
        int penWidth;
        std::vector<std::string> picture;
    };
    // clang-format off
    const Case cases[] = {
        {1,
         {"........",
          ".#####..",
          ".#ooo#..",
          ".#ooo#..",
          ".#####..",
          "........"}},
        {2, // the 2-pixel frame of the keys
         {"........",
          ".#####..",
          ".#####..",
          ".##o##..",
          ".#####..",
          ".#####..",
          "........"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.penWidth);
        Canvas canvas(8, int(c.picture.size()));
        Tools tools(canvas.dc(), CreatePen(PS_SOLID, c.penWidth, RGB(0, 0, 0)), CreateSolidBrush(RGB(128, 128, 128)));
        ASSERT_TRUE(Rectangle(canvas.dc(), 1, 1, 6, int(c.picture.size()) - 1));
        EXPECT_EQ(canvas.Picture(ShapeLegend()), c.picture);
    }
}

TEST(Rectangle, NullPenFillsOnePixelLessAndNullBrushKeepsTheInside) {
    Canvas canvas(7, 6);
    {
        Tools tools(canvas.dc(), CreatePen(PS_NULL, 1, 0), CreateSolidBrush(RGB(128, 128, 128)));
        Rectangle(canvas.dc(), 0, 0, 4, 4);
    }
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 3, 2, 7, 6);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    // clang-format off
    EXPECT_EQ(canvas.Picture(ShapeLegend()), (std::vector<std::string>{
                                                 "ooo....",
                                                 "ooo....",
                                                 "ooo####",
                                                 "...#..#",
                                                 "...#..#",
                                                 "...####",
                                             }));
    // clang-format on
}

TEST(Rectangle, FrameOfAThreePixelPenAroundABox) {
    // The message boxes frame their 230 x 100 client area with a 3-pixel black pen.
    Canvas canvas(230, 100);
    Tools tools(canvas.dc(), CreatePen(PS_SOLID, 3, RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(canvas.dc(), 0, 0, 230, 100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(canvas.At(i, 50), kBlack);
        EXPECT_EQ(canvas.At(229 - i, 50), kBlack);
        EXPECT_EQ(canvas.At(115, i), kBlack);
        EXPECT_EQ(canvas.At(115, 99 - i), kBlack);
    }
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(226, 96), kRed);
}

TEST(LineTo, LeavesOutTheLastPixel) {
    struct Case {
        POINT from, to;
    };
    const Case cases[] = {
        {{1, 4}, {8, 4}}, {{8, 4}, {1, 4}}, {{4, 1}, {4, 8}}, {{4, 8}, {4, 1}},
        {{1, 1}, {8, 8}}, {{8, 1}, {1, 8}}, {{2, 0}, {5, 9}}, {{0, 7}, {9, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        Canvas canvas(10, 10);
        POINT previous{-1, -1};
        MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
        EXPECT_EQ(canvas.At(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(canvas.At(c.to.x, c.to.y), kWhite);
        int drawn = 0;
        for (uint32_t p : canvas.Pixels())
            drawn += p == kBlack;
        EXPECT_EQ(drawn, std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y)));
        // The line moved the current position to its end.
        MoveToEx(canvas.dc(), 0, 0, &previous);
        EXPECT_EQ(previous.x, c.to.x);
        EXPECT_EQ(previous.y, c.to.y);
    }
}

TEST(LineTo, ClosedPathDrawsEveryCornerOnce) {
    Canvas canvas(6, 5);
    MoveToEx(canvas.dc(), 1, 1, nullptr);
    LineTo(canvas.dc(), 4, 1);
    LineTo(canvas.dc(), 4, 3);
    LineTo(canvas.dc(), 1, 3);
    LineTo(canvas.dc(), 1, 1);
    const POINT points[] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}, {1, 1}};
    Canvas poly(6, 5);
    Polyline(poly.dc(), points, 5);
    // clang-format off
    const std::vector<std::string> expected{
        "......",
        ".####.",
        ".#..#.",
        ".####.",
        "......",
    };
    // clang-format on
    EXPECT_EQ(canvas.Picture(Legend()), expected);
    EXPECT_EQ(poly.Picture(Legend()), expected);
}

TEST(LineTo, WidePenAndNullPen) {
    Canvas canvas(8, 7);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), wide);
    MoveToEx(canvas.dc(), 1, 3, nullptr);
    LineTo(canvas.dc(), 6, 3);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    LineTo(canvas.dc(), 6, 6); // draws nothing, only moves
    SelectObject(canvas.dc(), old);
    DeleteObject(wide);
    // clang-format off
    EXPECT_EQ(canvas.Picture(Legend()), (std::vector<std::string>{
                                            "........",
                                            "........",
                                            "#######.",
                                            "#######.",
                                            "#######.",
                                            "........",
                                            "........",
                                        }));
    // clang-format on
}

TEST(LineTo, HugeCoordinatesDrawOnlyWhatShows) {
    Canvas canvas(10, 10);
    MoveToEx(canvas.dc(), -2000000000, 5, nullptr);
    ASSERT_TRUE(LineTo(canvas.dc(), 2000000000, 5));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(canvas.At(x, 5), kBlack) << x;
    EXPECT_EQ(canvas.Ink(), (RECT{0, 5, 10, 6}));
}

TEST(Clipping, DrawingStaysInsideTheClipAndRestoreDCBringsItBack) {
    Canvas canvas(10, 10);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT all{0, 0, 10, 10};
    const int saved = SaveDC(canvas.dc());
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 2, 3, 6, 8), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{2, 3, 6, 8}));
    MoveToEx(canvas.dc(), 0, 9, nullptr);
    LineTo(canvas.dc(), 10, 9);
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    TextOut(canvas.dc(), 0, 0, L"WWWW", 4);
    EXPECT_EQ(SetPixel(canvas.dc(), 0, 0, RGB(255, 0, 0)), CLR_INVALID);
    FillRect(canvas.dc(), &all, black);
    EXPECT_EQ(canvas.Ink(), (RECT{2, 3, 6, 8}));
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), CLR_INVALID);
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 7, 0, 9, 2), NULLREGION);

    ASSERT_TRUE(RestoreDC(canvas.dc(), saved));
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box, all);
    FillRect(canvas.dc(), &all, black);
    EXPECT_EQ(canvas.Ink(kBlack), RECT{});
}

TEST(Clipping, WindowDCDrawsAtItsOriginWithinItsClip) {
    // A child window at (3, 2) whose right part is covered: its DC is clipped to its visible part.
    Framebuffer fb(12, 8);
    fb.Fill(kWhite);
    HDC dc = CreateFramebufferDC(&fb, POINT{3, 2}, RECT{0, 0, 4, 5});
    const RECT everything{-100, -100, 100, 100};
    FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(fb.GetPixel(3, 2), kBlack);
    EXPECT_EQ(fb.GetPixel(6, 6), kBlack);
    EXPECT_EQ(fb.GetPixel(7, 2), kWhite);
    EXPECT_EQ(fb.GetPixel(2, 2), kWhite);
    EXPECT_EQ(fb.GetPixel(3, 7), kWhite);

    SetFramebufferDCClip(dc, RECT{0, 0, 9, 9}); // now uncovered: the framebuffer still bounds it
    FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(fb.GetPixel(11, 7), kGrey);
    EXPECT_EQ(fb.GetPixel(2, 7), kWhite);
    DeleteDC(dc);
}

TEST(Ellipse, IsSymmetricAndTouchesItsBoundsOnly) {
    for (const RECT r : {RECT{0, 0, 11, 11}, RECT{0, 0, 16, 9}, RECT{1, 2, 14, 7}}) {
        SCOPED_TRACE(::testing::Message() << r.right << "x" << r.bottom);
        Canvas canvas(18, 12);
        Tools tools(canvas.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(128, 128, 128)));
        Ellipse(canvas.dc(), r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(canvas.Ink(), r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = canvas.At(r.left + x, r.top + y);
                ASSERT_EQ(p, canvas.At(r.right - 1 - x, r.top + y)) << x << "," << y;
                ASSERT_EQ(p, canvas.At(r.left + x, r.bottom - 1 - y)) << x << "," << y;
            }
        EXPECT_EQ(canvas.At(r.left, r.top), kWhite);
        EXPECT_EQ(canvas.At((r.left + r.right) / 2, (r.top + r.bottom) / 2), kGrey);
    }
}

TEST(RoundRect, CornersAreRoundedAndSidesStraight) {
    Canvas canvas(20, 12);
    Tools tools(canvas.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(128, 128, 128)));
    RoundRect(canvas.dc(), 0, 0, 20, 12, 8, 8);
    EXPECT_EQ(canvas.Ink(), (RECT{0, 0, 20, 12}));
    for (POINT corner : {POINT{0, 0}, POINT{1, 0}, POINT{19, 0}, POINT{0, 11}, POINT{19, 11}})
        EXPECT_EQ(canvas.At(corner.x, corner.y), kWhite);
    for (int x = 4; x < 16; ++x) {
        EXPECT_EQ(canvas.At(x, 0), kBlack);
        EXPECT_EQ(canvas.At(x, 11), kBlack);
    }
    for (int y = 4; y < 8; ++y) {
        EXPECT_EQ(canvas.At(0, y), kBlack);
        EXPECT_EQ(canvas.At(19, y), kBlack);
    }
    EXPECT_EQ(canvas.At(10, 6), kGrey);
}

TEST(Polygon, FillsEvenOddAndOutlinesThroughTheVertices) {
    struct Case {
        const char* name;
        std::vector<POINT> points;
        bool pen;
        std::vector<std::string> picture;
    };
    // clang-format off
    const Case cases[] = {
        {"frame around a hole, traced as one polygon",
         {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}},
         false,
         {"oooooo..",
          "oooooo..",
          "oo..oo..",
          "oo..oo..",
          "oooooo..",
          "oooooo..",
          "........",
          "........"}},
        {"triangle with outline",
         {{2, 2}, {7, 2}, {7, 7}},
         true,
         {"........",
          "........",
          "..######",
          "...#ooo#",
          "....#oo#",
          ".....#o#",
          "......##",
          ".......#"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(8, 8);
        Tools tools(canvas.dc(), c.pen ? CreatePen(PS_SOLID, 1, 0) : CreatePen(PS_NULL, 1, 0),
                    CreateSolidBrush(RGB(128, 128, 128)));
        ASSERT_TRUE(Polygon(canvas.dc(), c.points.data(), int(c.points.size())));
        EXPECT_EQ(canvas.Picture(ShapeLegend()), c.picture);
    }
}

TEST(FocusRect, IsDottedAndDrawingItTwiceRemovesIt) {
    Canvas canvas(7, 5);
    const RECT r{0, 0, 7, 5};
    const std::vector<uint32_t> before = canvas.Pixels();
    DrawFocusRect(canvas.dc(), &r);
    // clang-format off
    EXPECT_EQ(canvas.Picture(Legend()), (std::vector<std::string>{
                                            "#.#.#.#",
                                            ".......",
                                            "#.....#",
                                            ".......",
                                            "#.#.#.#",
                                        }));
    // clang-format on
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.Pixels(), before);
}

TEST(DrawEdge, BordersInThreeDColours) {
    constexpr uint32_t kFace = 0xC0C0C0, kShadow = 0x808080;
    struct Case {
        UINT edge;
        uint32_t outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
    };
    const Case cases[] = {
        {EDGE_RAISED, kFace, kWhite, kShadow, kBlack},
        {EDGE_SUNKEN, kShadow, kBlack, kFace, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        Canvas canvas(8, 6, 0x123456);
        RECT r{0, 0, 8, 6};
        ASSERT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, BF_RECT | BF_MIDDLE | BF_ADJUST));
        EXPECT_EQ(r, (RECT{2, 2, 6, 4}));
        EXPECT_EQ(canvas.At(0, 0), c.outerTopLeft);
        EXPECT_EQ(canvas.At(0, 4), c.outerTopLeft);
        EXPECT_EQ(canvas.At(1, 1), c.innerTopLeft);
        EXPECT_EQ(canvas.At(6, 4), c.innerBottomRight);
        EXPECT_EQ(canvas.At(7, 5), c.outerBottomRight);
        EXPECT_EQ(canvas.At(7, 0), c.outerBottomRight); // the bottom-right sides take the corners they share
        EXPECT_EQ(canvas.At(0, 5), c.outerBottomRight);
        EXPECT_EQ(canvas.At(3, 3), kFace);
    }
}

TEST(FillRect, TakesSystemColourIndexesAndRefusesDeletedBrushes) {
    Canvas canvas(4, 4);
    const RECT r{0, 0, 2, 4};
    EXPECT_TRUE(FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(canvas.At(1, 3), 0x000080u);
    EXPECT_EQ(canvas.At(2, 0), kWhite);

    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    ASSERT_TRUE(DeleteObject(brush));
    const RECT all{0, 0, 4, 4};
    EXPECT_FALSE(FillRect(canvas.dc(), &all, brush));
    EXPECT_EQ(canvas.At(3, 3), kWhite);
}

TEST(Drawing, FarOffCoordinatesNeitherHangNorOverflow) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    Canvas canvas(8, 8);
    HDC dc = canvas.dc();
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const RECT huge{kMin, kMin, kMax, kMax};
    const POINT spike[] = {{kMin, 4}, {kMax, 5}, {3, kMax}};
    EXPECT_TRUE(Rectangle(dc, kMin, kMin, kMax, kMax));
    EXPECT_TRUE(Ellipse(dc, kMin, -10, kMax, 20));
    EXPECT_TRUE(RoundRect(dc, kMin, kMin, kMax, kMax, kMin, kMax));
    EXPECT_TRUE(Polygon(dc, spike, 3));
    EXPECT_TRUE(DrawFocusRect(dc, &huge));
    EXPECT_TRUE(FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))));
    EXPECT_TRUE(StretchBlt(dc, kMin, kMin, kMax, kMax, mem, 0, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dc, 0, 0, kMin, kMin, mem, 0, 0, kMax, kMax, SRCCOPY));
    HPEN wide = CreatePen(PS_SOLID, 40, RGB(0, 0, 0));
    SelectObject(dc, wide);
    MoveToEx(dc, kMax - 3, 0, nullptr);
    EXPECT_TRUE(LineTo(dc, kMax, 2));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    EXPECT_TRUE(TextOut(dc, kMax - 2, kMin, L"WWW", 3));
    RECT text = huge;
    DrawText(dc, L"W W W", -1, &text, DT_WORDBREAK | DT_CENTER | DT_VCENTER);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}
