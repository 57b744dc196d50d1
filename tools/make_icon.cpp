// make_icon: writes the program's icon, the fir of the product logo (its left 32 x 32 pixels), as a PNG scaled up
// by a whole factor, white made transparent. The package installs it as the desktop entry's icon.
//   make_icon OUT.png [SCALE]
#include "app/resources/Bitmaps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kSide = 32;
constexpr uint32_t kWhite = 0xFFFFFF;

// The columns the fir takes in the logo's first kSide columns (the first and one past the last that is not white).
std::pair<int, int> FirColumns(const BitmapImage& logo) {
    int first = kSide, end = 0;
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < kSide && logo.rows[y][x]; ++x) {
            uint32_t colour = kWhite;
            if (BitmapPaletteColour(logo.rows[y][x], &colour) && colour != kWhite) {
                first = std::min(first, x);
                end = std::max(end, x + 1);
            }
        }
    return first < end ? std::pair(first, end) : std::pair(0, kSide);
}

// RGBA rows of the fir, centred across, each source pixel a scale x scale block.
std::vector<png_byte> FirPixels(const BitmapImage& logo, int scale) {
    const int side = kSide * scale;
    const auto [first, end] = FirColumns(logo);
    const int shift = first - (kSide - (end - first)) / 2; // logo column = icon column + shift
    std::vector<png_byte> rgba(size_t(side) * size_t(side) * 4, 0);
    for (int y = 0; y < side; ++y) {
        const std::string row = y / scale < logo.height ? logo.rows[y / scale] : "";
        for (int x = 0; x < side; ++x) {
            const int sx = x / scale + shift;
            uint32_t colour = kWhite;
            if (sx >= first && sx < end && size_t(sx) < row.size())
                BitmapPaletteColour(row[size_t(sx)], &colour);
            png_byte* p = &rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
            p[0] = png_byte(colour >> 16);
            p[1] = png_byte(colour >> 8);
            p[2] = png_byte(colour);
            p[3] = colour == kWhite ? 0 : 255;
        }
    }
    return rgba;
}

bool WritePng(const char* path, const std::vector<png_byte>& rgba, int side) {
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(side), png_uint_32(side), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < side; ++y)
            png_write_row(png, &rgba[size_t(y) * size_t(side) * 4]);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_icon OUT.png [SCALE]\n");
        return 2;
    }
    const int scale = argc == 3 ? std::atoi(argv[2]) : 4;
    const BitmapImage* logo = FindBitmapImage(IDB_LOGO_PRODUCT);
    if (!logo || scale < 1 || scale > 16) {
        std::fprintf(stderr, "make_icon: no product logo, or a scale outside 1 to 16\n");
        return 1;
    }
    if (!WritePng(argv[1], FirPixels(*logo, scale), kSide * scale)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
