// Bitmaps: the program's bitmap resources, our own artwork kept as text images (one character per pixel, one
// shared palette) in BitmapImages.cpp, and registered by resource id so that CBitmap::LoadBitmap(id) and the
// keys of the on-screen keyboards find them. Every load makes a new bitmap from the image.
// The black-and-white glyphs of framed keys (shift, symbols, "abc", "123", the page arrows) are monochrome
// bitmaps: drawn onto a key they take the key's colours (black takes the text colour, white the background
// colour), so on a held key they turn white on black like its text. A colour icon keeps its colours; on a held
// key's black face it shows unchanged inside a white frame.
// Left out on purpose: transparency (an icon's white is the white of the key face it sits on).
#pragma once

#include "platform/core/CeTypes.h"

// Bottom row of the keyboards (38 x 20).
constexpr UINT IDB_ZIFF = 129;      // "123" on olive: the digit keyboard
constexpr UINT IDB_BACKSPACE = 130; // left arrow on yellow
constexpr UINT IDB_DELETE = 131;    // crossed box on yellow
constexpr UINT IDB_CANCEL = 132;    // return arrow, white on red
constexpr UINT IDB_TAB = 133;       // arrow to a bar on yellow
constexpr UINT IDB_OK = 134;        // return arrow, white on green
// Keys of the typing keyboards.
constexpr UINT IDB_SHIFT = 135;   // outlined up arrow (30 x 24)
constexpr UINT IDB_SYMBOLS = 136; // symbols (30 x 30)
constexpr UINT IDB_ABC = 137;     // "abc" (35 x 30)
constexpr UINT IDB_123 = 138;     // "123" (30 x 30)
// Large keys (48 x 35 unless stated).
constexpr UINT IDB_INFO = 141;
constexpr UINT IDB_FOLDER_OPEN = 142;
constexpr UINT IDB_FOLDER_TOOLS = 143;
constexpr UINT IDB_PAGE_BLANK = 144;
constexpr UINT IDB_LOGO_BRAND = 145;   // maker's logo of the main menu (140 x 32)
constexpr UINT IDB_LOGO_PRODUCT = 146; // product logo of the main menu (160 x 32)
constexpr UINT IDB_CROSS = 153;
constexpr UINT IDB_BURST = 154; // 45 x 35
constexpr UINT IDB_MODEM = 155;
constexpr UINT IDB_PC_TO_HANDHELD = 157;
constexpr UINT IDB_HANDHELD_TO_PC = 161;
constexpr UINT IDB_TICK = 162;
constexpr UINT IDB_PREVIEW = 163;       // magnifier over a page
constexpr UINT IDB_PREVIEW_SMALL = 166; // 24 x 18
constexpr UINT IDB_PAGE_BACK = 167;     // tall up arrow (27 x 48)
constexpr UINT IDB_PAGE_FORWARD = 168;  // tall down arrow (27 x 48)
constexpr UINT IDB_TO_END = 169;
constexpr UINT IDB_TO_START = 170;
constexpr UINT IDB_PRINTER = 172;
constexpr UINT IDB_CROSS_SMALL = 178; // 24 x 18

// One text image: rows of characters, each a pixel whose colour the palette gives. A monochrome image holds only
// "." (white) and "K" (black).
struct BitmapImage {
    UINT id = 0;
    int width = 0;
    int height = 0;
    const char* const* rows = nullptr;
    bool monochrome = false;
};

// Registers every bitmap of the program under its id; calling it again changes nothing.
void RegisterBitmaps();

// The images and the palette (for tests and tools).
const BitmapImage* BitmapImages(int* pCount);
// The colour (0x00RRGGBB) of a palette character; false for a character that the palette does not hold.
bool BitmapPaletteColour(char c, uint32_t* pColour);
// The image of a bitmap id, null when there is none.
const BitmapImage* FindBitmapImage(UINT id);
// A new bitmap made from image id, null when there is none.
HBITMAP CreateProgramBitmap(UINT id);
