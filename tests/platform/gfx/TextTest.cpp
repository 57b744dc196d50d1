// Text: font choice and metrics, placement of DrawText in its rectangle, the prefix rule, backgrounds,
// clipping and colour blending.
#include "GfxTestSupport.h"

#include "platform/gfx/FontCache.h"

#include <filesystem>
#include <thread>

namespace {

constexpr uint32_t kRed = 0xFF0000;

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Draws a text with DrawText onto a fresh canvas and returns the canvas' pixels.
std::vector<uint32_t> Render(const wchar_t* text, UINT format, int width = 120, int height = 30) {
    Canvas canvas(width, height);
    RECT r{0, 0, width, height};
    DrawText(canvas.dc(), text, -1, &r, format);
    return canvas.Pixels();
}

int Centre2(const RECT& r, bool vertical) {
    return vertical ? r.top + r.bottom : r.left + r.right; // twice the centre, to stay in whole numbers
}

} // namespace

TEST(Fonts, FaceNamesMapToDejaVuFiles) {
    struct Case {
        const wchar_t* face;
        LONG weight;
        BYTE italic;
        BYTE pitch;
        const char* file;
    };
    const Case cases[] = {
        {L"Tahoma", FW_NORMAL, 0, 0, "DejaVuSansCondensed.ttf"},
        {L"TAHOMA", FW_BOLD, 0, 0, "DejaVuSansCondensed-Bold.ttf"},
        {L"Tahoma", FW_SEMIBOLD, 0, 0, "DejaVuSansCondensed-Bold.ttf"},
        {L"Tahoma", 599, 0, 0, "DejaVuSansCondensed.ttf"},
        {L"Tahoma", FW_NORMAL, 1, 0, "DejaVuSansCondensed-Oblique.ttf"},
        {L"Arial", FW_NORMAL, 0, 0, "DejaVuSans.ttf"},
        {L"Lucida Console", FW_NORMAL, 0, 0, "DejaVuSansMono.ttf"},
        {L"Courier New", FW_BOLD, 0, 0, "DejaVuSansMono-Bold.ttf"},
        {L"Frutiger", FW_NORMAL, 0, 0, "DejaVuSans.ttf"},
        {L"", FW_NORMAL, 0, FIXED_PITCH, "DejaVuSansMono.ttf"},
    };
    for (const Case& c : cases) {
        LOGFONTW lf = MakeLogFont(c.face, -11, c.weight);
        lf.lfItalic = c.italic;
        lf.lfPitchAndFamily = c.pitch;
        EXPECT_EQ(FileName(FontCache::ResolveFile(lf)), c.file) << ::testing::PrintToString(c.face) << c.weight;
    }
}

TEST(Fonts, PointSizesConvertAt96Dpi) {
    const std::pair<int, int> cases[] = {{80, 11},  {90, 12},  {100, 13}, {110, 15},
                                         {120, 16}, {200, 27}, {0, 0},    {-80, -11}};
    for (auto [tenths, pixels] : cases)
        EXPECT_EQ(PointsToPixels(tenths), pixels) << tenths;
}

TEST(Fonts, DefaultFontAndHeights) {
    Canvas canvas(10, 10);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm)); // no font selected: Tahoma 8 pt
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    EXPECT_GE(tm.tmHeight, 12);
    EXPECT_LE(tm.tmHeight, 14);

    // A positive height asks for the cell, a negative one for the character.
    for (LONG cell : {13, 20, 32}) {
        SelectedFont font(canvas.dc(), MakeLogFont(L"Tahoma", cell));
        ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
        EXPECT_NEAR(tm.tmHeight, cell, 1) << cell;
    }
    SelectedFont font(canvas.dc(), MakeLogFont(L"Tahoma", -20, FW_BOLD));
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
}

TEST(Fonts, MonospacedFacesHaveEqualAdvances) {
    Canvas canvas(10, 10);
    auto extent = [&](const wchar_t* s) {
        SIZE size;
        EXPECT_TRUE(GetTextExtentPoint32(canvas.dc(), s, int(std::wcslen(s)), &size));
        return size.cx;
    };
    {
        SelectedFont font(canvas.dc(), MakeLogFont(L"Courier New", -13));
        EXPECT_EQ(extent(L"iiii"), extent(L"WWWW"));
        EXPECT_EQ(extent(L"ab"), 2 * extent(L"a"));
    }
    EXPECT_LT(extent(L"iiii"), extent(L"WWWW"));

    // The extents after each character and how many fit.
    int fit = -1, dx[4] = {};
    SIZE size;
    ASSERT_TRUE(GetTextExtentExPoint(canvas.dc(), L"WiWi", 4, extent(L"WiW"), &fit, dx, &size));
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(dx[1], extent(L"Wi"));
    EXPECT_EQ(dx[3], size.cx);
}

TEST(DrawText, PlacesTheInkWhereTheFormatSays) {
    // The key rectangles of the keyboards: a text centred both ways, or at the bottom under a bitmap.
    const RECT box{10, 6, 110, 46};
    struct Case {
        UINT format;
        const wchar_t* text;
    };
    const Case cases[] = {
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, L"HEH"},
        {DT_CENTER | DT_VCENTER, L"OK"},
        {DT_CENTER | DT_BOTTOM, L"Zurück"},
        {DT_RIGHT | DT_TOP, L"Menü"},
        {DT_LEFT | DT_BOTTOM | DT_SINGLELINE, L"Info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.format);
        Canvas canvas(120, 52);
        SelectedFont font(canvas.dc(), MakeLogFont(L"Tahoma", -PointsToPixels(100), FW_BOLD));
        TEXTMETRIC tm;
        GetTextMetrics(canvas.dc(), &tm);
        RECT r = box;
        const int height = DrawText(canvas.dc(), c.text, -1, &r, c.format);
        const RECT ink = canvas.Ink();
        ASSERT_FALSE(IsRectEmpty(&ink));
        EXPECT_GE(ink.left, box.left);
        EXPECT_LE(ink.right, box.right);
        if (c.format & DT_CENTER)
            EXPECT_NEAR(Centre2(ink, false), Centre2(box, false), 3);
        else if (c.format & DT_RIGHT)
            EXPECT_NEAR(ink.right, box.right, 2);
        else
            EXPECT_NEAR(ink.left, box.left, 2);
        if (c.format & DT_VCENTER) {
            EXPECT_NEAR(Centre2(ink, true), Centre2(box, true), 4); // capitals: within two pixels
            EXPECT_EQ(height, (box.bottom - box.top + tm.tmHeight) / 2);
        } else if (c.format & DT_BOTTOM) {
            EXPECT_LE(ink.bottom, box.bottom);
            EXPECT_GE(ink.bottom, box.bottom - tm.tmDescent - 1);
            EXPECT_EQ(height, box.bottom - box.top);
        } else {
            EXPECT_LE(ink.top, box.top + tm.tmInternalLeading + 1);
            EXPECT_EQ(height, tm.tmHeight);
        }
    }
}

TEST(DrawText, WordBreakWrapsIntoTheRectangle) {
    Canvas canvas(80, 110);
    TEXTMETRIC tm;
    GetTextMetrics(canvas.dc(), &tm);
    const wchar_t* text = L"Liste auswählen und Baumartenschlüsselnummer";
    RECT calc{5, 5, 55, 5};
    const int needed = DrawText(canvas.dc(), text, -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(canvas.Ink(), RECT{}) << "DT_CALCRECT draws nothing";
    EXPECT_EQ(needed % tm.tmHeight, 0);
    EXPECT_GE(needed / tm.tmHeight, 3);
    EXPECT_EQ(calc.bottom - calc.top, needed);
    EXPECT_LE(calc.right, 55);

    RECT r{5, 5, 55, 105};
    EXPECT_EQ(DrawText(canvas.dc(), text, -1, &r, DT_WORDBREAK | DT_CENTER), needed);
    const RECT ink = canvas.Ink();
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right, 55);
    EXPECT_GT(ink.bottom - ink.top, 2 * tm.tmHeight);

    // Each line is centred on its own: the rows of ink form bands separated by blank rows.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < 110; ++y) {
        bool any = false;
        for (int x = 0; x < 80; ++x)
            any = any || canvas.At(x, y) != kWhite;
        bands += any && !inBand;
        inBand = any;
    }
    EXPECT_EQ(bands, needed / tm.tmHeight);
}

TEST(DrawText, PrefixRuleAsDrawn) {
    // Each text draws exactly like its plain twin drawn without prefix processing.
    constexpr UINT kPlain = DT_SINGLELINE | DT_NOPREFIX;
    struct Case {
        const wchar_t* text;
        UINT format;
        const wchar_t* plain;
    };
    const Case cases[] = {
        {L"A&&B", DT_SINGLELINE, L"A&B"},
        {L"&Datei", DT_SINGLELINE, L"Datei"},
        {L"Speichern && &Ende", DT_SINGLELINE, L"Speichern & Ende"},
        {L"A&&B", kPlain, L"A&&B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Render(c.text, c.format), Render(c.plain, kPlain)) << ::testing::PrintToString(c.text);
    EXPECT_NE(Render(L"A&B", kPlain), Render(L"AB", kPlain));
}

TEST(DrawText, EndEllipsisKeepsTheTextInside) {
    Canvas canvas(60, 20);
    RECT r{0, 0, 40, 20};
    DrawText(canvas.dc(), L"Speicherkarte nicht gefunden", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(r.right, 40);
    EXPECT_GT(r.right, 20);
    RECT full{0, 0, 40, 20};
    DrawText(canvas.dc(), L"Speicherkarte nicht gefunden", -1, &full, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_GT(full.right, 40);
}

TEST(TextOut, BackgroundModesAndClipping) {
    Canvas canvas(80, 30);
    HDC dc = canvas.dc();
    SetBkColor(dc, RGB(255, 0, 0));
    SIZE size;
    GetTextExtentPoint32(dc, L"Abc", 3, &size);

    ASSERT_TRUE(TextOut(dc, 2, 3, L"Abc", 3)); // OPAQUE by default: the whole cell is the background colour
    EXPECT_EQ(canvas.At(2, 3), kRed);
    EXPECT_EQ(canvas.At(2 + size.cx - 1, 3 + size.cy - 1), kRed);
    EXPECT_EQ(canvas.At(2 + size.cx, 3), kWhite);
    EXPECT_EQ(canvas.At(2, 3 + size.cy), kWhite);
    EXPECT_EQ(canvas.Ink(), (RECT{2, 3, 2 + size.cx, 3 + size.cy}));

    Canvas clear(80, 30);
    SetBkMode(clear.dc(), TRANSPARENT);
    SetBkColor(clear.dc(), RGB(255, 0, 0));
    TextOut(clear.dc(), 2, 3, L"Abc", 3);
    for (uint32_t p : clear.Pixels())
        ASSERT_NE(p, kRed);

    // ETO_OPAQUE fills the rectangle, ETO_CLIPPED keeps the text inside it.
    Canvas clipped(80, 30);
    const RECT r{10, 5, 20, 25};
    SetBkColor(clipped.dc(), RGB(255, 0, 0));
    ASSERT_TRUE(ExtTextOut(clipped.dc(), 5, 8, ETO_OPAQUE | ETO_CLIPPED, &r, L"WWWWW", 5, nullptr));
    EXPECT_EQ(clipped.Ink(), r);
    EXPECT_EQ(clipped.At(10, 5), kRed);
}

TEST(TextOut, GlyphsBlendBetweenBackgroundAndTextColour) {
    Canvas canvas(60, 20, 0x0000FF);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    SelectedFont font(canvas.dc(), MakeLogFont(L"Tahoma", -14, FW_BOLD));
    TextOut(canvas.dc(), 1, 1, L"Waldo", 5);
    bool full = false, partial = false;
    for (uint32_t p : canvas.Pixels()) {
        const uint32_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
        ASSERT_EQ(g, 0u) << std::hex << p;
        ASSERT_EQ(r + b, 255u) << std::hex << p; // every pixel on the line from blue to red
        full = full || p == kRed;
        partial = partial || (r > 0 && b > 0);
    }
    EXPECT_TRUE(full);
    EXPECT_TRUE(partial);
}

TEST(TextOut, UnderlineRunsUnderTheWholeText) {
    Canvas canvas(60, 20);
    LOGFONTW lf = MakeLogFont(L"Tahoma", -11);
    lf.lfUnderline = 1;
    SelectedFont font(canvas.dc(), lf);
    SIZE size;
    GetTextExtentPoint32(canvas.dc(), L"a b", 3, &size);
    TextOut(canvas.dc(), 0, 0, L"a b", 3);
    int fullRows = 0;
    for (int y = 0; y < size.cy; ++y) {
        bool all = true;
        for (int x = 0; x < size.cx; ++x)
            all = all && canvas.At(x, y) == kBlack;
        fullRows += all;
    }
    EXPECT_GE(fullRows, 1);
}

TEST(TextOut, TwoThreadsShareOneFont) {
    // A worker thread (the printer test page) may draw while the user-interface thread paints.
    std::wstring text;
    for (wchar_t c = 0x21; c < 0x17F; ++c)
        text += c;
    auto draw = [&text](std::vector<uint32_t>* out) {
        Canvas canvas(1200, 20);
        SelectedFont font(canvas.dc(), MakeLogFont(L"Courier New", -17, FW_BOLD));
        for (size_t i = 0; i < text.size(); i += 40)
            TextOut(canvas.dc(), int(i) * 10, 2, text.c_str() + i, int(std::min<size_t>(40, text.size() - i)));
        *out = canvas.Pixels();
    };
    std::vector<uint32_t> a, b;
    std::thread first(draw, &a), second(draw, &b);
    first.join();
    second.join();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, std::vector<uint32_t>(a.size(), kWhite));
}
