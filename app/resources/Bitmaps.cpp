// Bitmaps: the palette of the text images, their registration as bitmap resources, and the making of a bitmap
// from an image.
#include "app/resources/Bitmaps.h"

#include "app/resources/BitmapImageTable.h"
#include "platform/gfx/Gdi.h"
#include "platform/mfc/CBitmap.h"

#include <utility>
#include <vector>

namespace {

struct PaletteEntry {
    char c;
    uint32_t rgb;
};
constexpr PaletteEntry kPalette[] = {
    {'.', 0xFFFFFF}, // white
    {'K', 0x000000}, // black
    {'D', 0x404040}, // dark grey
    {'g', 0x808080}, // grey
    {'L', 0xC0C0C0}, // light grey
    {'R', 0xE00000}, // red
    {'r', 0x800000}, // dark red
    {'G', 0x00B000}, // green
    {'n', 0x006000}, // dark green
    {'Y', 0xFFE000}, // yellow
    {'y', 0xB09000}, // dark yellow
    {'O', 0x808000}, // olive
    {'B', 0x0050D0}, // blue
    {'b', 0x000080}, // navy
    {'c', 0x80C0FF}, // light blue
    {'t', 0x906010}, // brown
    {'s', 0x90C890}, // display green
};

// The resource factories take no argument, so there is one per position in the image table.
template <int I> HBITMAP LoadImageAt() {
    return CreateProgramBitmap(g_bitmapImages[I].id);
}

template <int... I> constexpr AfxBitmapFactory Factory(int i, std::integer_sequence<int, I...>) {
    constexpr AfxBitmapFactory factories[] = {&LoadImageAt<I>...};
    return factories[i];
}

} // namespace

bool BitmapPaletteColour(char c, uint32_t* pColour) {
    for (const PaletteEntry& e : kPalette)
        if (e.c == c) {
            if (pColour)
                *pColour = e.rgb;
            return true;
        }
    return false;
}

const BitmapImage* BitmapImages(int* pCount) {
    if (pCount)
        *pCount = BITMAP_IMAGE_COUNT;
    return g_bitmapImages;
}

const BitmapImage* FindBitmapImage(UINT id) {
    for (int i = 0; i < BITMAP_IMAGE_COUNT; ++i)
        if (g_bitmapImages[i].id == id)
            return &g_bitmapImages[i];
    return nullptr;
}

namespace {
// Rows of whole 16-bit words, the leftmost pixel in the top bit, 1 for white.
HBITMAP CreateMonochrome(const BitmapImage& image) {
    const size_t stride = size_t(image.width + 15) / 16 * 2;
    std::vector<uint8_t> bits(stride * size_t(image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        const char* row = image.rows[y];
        for (int x = 0; x < image.width && row[x]; ++x)
            if (row[x] != 'K')
                bits[size_t(y) * stride + size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7));
    }
    return CreateBitmap(image.width, image.height, 1, 1, bits.data());
}
} // namespace

HBITMAP CreateProgramBitmap(UINT id) {
    const BitmapImage* image = FindBitmapImage(id);
    if (!image)
        return nullptr;
    if (image->monochrome)
        return CreateMonochrome(*image);
    std::vector<uint32_t> pixels(size_t(image->width) * size_t(image->height), 0xFFFFFF);
    for (int y = 0; y < image->height; ++y) {
        const char* row = image->rows[y];
        // A row shorter than the image stays white; a character outside the palette is white too.
        for (int x = 0; x < image->width && row[x]; ++x)
            BitmapPaletteColour(row[x], &pixels[size_t(y) * size_t(image->width) + size_t(x)]);
    }
    return CreateBitmapFromPixels(image->width, image->height, pixels.data());
}

void RegisterBitmaps() {
    for (int i = 0; i < BITMAP_IMAGE_COUNT; ++i)
        RegisterBitmapResource(g_bitmapImages[i].id, Factory(i, std::make_integer_sequence<int, BITMAP_IMAGE_COUNT>{}));
}
