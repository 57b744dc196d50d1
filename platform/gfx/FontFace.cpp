// FontFace: FreeType faces at a pixel size, their metrics and their glyphs.
#include "platform/gfx/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int Scaled(double designUnits, double scale) {
    return int(std::lround(designUnits * scale));
}

bool IsControl(wchar_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

} // namespace

std::shared_ptr<FontFace> FontFace::Open(FT_LibraryRec_* library, const std::string& path, LONG lfHeight) {
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return nullptr;
    std::shared_ptr<FontFace> result(new FontFace(face, path));
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    // The cell is what Windows reports for TrueType fonts: the OS/2 table's Windows ascent and descent.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double upem = face->units_per_EM;
    const double designAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
    const double designDescent = os2 && os2->usWinDescent ? os2->usWinDescent : -face->descender;
    const double designCell = std::max(designAscent + designDescent, 1.0);

    int em = kDefaultEm;
    if (lfHeight < 0)
        em = lfHeight < -kMaxEm ? kMaxEm : int(-lfHeight);
    else if (lfHeight > 0)
        em = int(std::lround(std::min<double>(lfHeight, 2 * kMaxEm) * upem / designCell));
    em = std::clamp(em, 1, kMaxEm);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(em)) != 0)
        return nullptr;

    const double scale = em / upem;
    FontMetrics& m = result->m_metrics;
    m.em = em;
    m.ascent = Scaled(designAscent, scale);
    m.descent = Scaled(designDescent, scale);
    m.height = m.ascent + m.descent;
    m.internalLeading = m.height - em;
    m.maxCharWidth = Scaled(face->max_advance_width, scale);
    m.underlinePosition = std::max(1, Scaled(-face->underline_position, scale));
    m.underlineThickness = std::max(1, Scaled(face->underline_thickness, scale));
    m.strikeoutPosition = os2 ? Scaled(os2->yStrikeoutPosition, scale) : em / 3;
    m.strikeoutThickness = std::max(1, os2 ? Scaled(os2->yStrikeoutSize, scale) : 1);
    m.aveCharWidth = os2 && os2->xAvgCharWidth > 0 ? Scaled(os2->xAvgCharWidth, scale) : result->Advance(L'x');
    return result;
}

FontFace::FontFace(FT_FaceRec_* face, std::string path) : m_face(face), m_path(std::move(path)) {}

FontFace::~FontFace() {
    FT_Done_Face(m_face);
}

const FontGlyph& FontFace::Glyph(wchar_t ch) {
    const bool ascii = ch >= 0 && size_t(ch) < m_ascii.size();
    if (ascii)
        if (const FontGlyph* known = m_ascii[size_t(ch)].load(std::memory_order_acquire))
            return *known;
    std::lock_guard lock(m_mutex);
    auto it = m_glyphs.find(ch);
    if (it == m_glyphs.end()) {
        auto glyph = std::make_unique<FontGlyph>();
        if (!IsControl(ch))
            Render(ch, *glyph);
        it = m_glyphs.emplace(ch, std::move(glyph)).first;
    }
    if (ascii)
        m_ascii[size_t(ch)].store(it->second.get(), std::memory_order_release);
    return *it->second;
}

void FontFace::Render(wchar_t ch, FontGlyph& glyph) {
    const FT_UInt index = FT_Get_Char_Index(m_face, FT_ULong(ch));
    if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0)
        return;
    FT_GlyphSlot slot = m_face->glyph;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return;

    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.coverage.assign(size_t(glyph.width) * size_t(glyph.height), 0);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        uint8_t* out = glyph.coverage.data() + size_t(y) * size_t(glyph.width);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < glyph.width; ++x)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const int grays = std::max<int>(bitmap.num_grays, 2) - 1;
            for (int x = 0; x < glyph.width; ++x)
                out[x] = uint8_t(grays == 255 ? row[x] : row[x] * 255 / grays);
        }
    }
}
