// FontFace: one font file opened with FreeType at one pixel size: the cell metrics GDI reports and a cache of
// rendered glyphs (hinted, 8-bit grayscale coverage). Glyph lookups are serialised per face (the ASCII ones, once
// rendered, are read without the lock), so two threads may draw with the same font.
// Left out on purpose: kerning (GDI does not kern either), ligatures and other shaping, synthetic bold or italic
// (the bold and oblique files are used instead), bitmap-only fonts.
#pragma once

#include "platform/core/CeTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

struct FontGlyph {
    int left = 0;  // ink offset from the pen position
    int top = 0;   // ink top above the baseline
    int width = 0; // ink size in pixels
    int height = 0;
    int advance = 0;               // pen advance in whole pixels
    std::vector<uint8_t> coverage; // width x height, 0 = none, 255 = full
};

struct FontMetrics {
    int em = 0;              // character height in pixels
    int ascent = 0;          // cell part above the baseline
    int descent = 0;         // cell part below the baseline
    int height = 0;          // ascent + descent
    int internalLeading = 0; // height - em
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePosition = 1; // rows below the baseline
    int underlineThickness = 1;
    int strikeoutPosition = 0; // rows above the baseline
    int strikeoutThickness = 1;
};

class FontFace {
public:
    static constexpr int kDefaultEm = 11; // the default font: 8 points at 96 dots per inch
    static constexpr int kMaxEm = 512;

    // Opens a font file at the size a LOGFONT asks for: lfHeight < 0 is the em size in pixels, > 0 the cell
    // height, 0 the default size. Null when FreeType cannot open the file as a scalable font.
    // FreeType's library is not safe for concurrent opening; the caller serialises calls on one library.
    static std::shared_ptr<FontFace> Open(FT_LibraryRec_* library, const std::string& path, LONG lfHeight);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontMetrics& Metrics() const { return m_metrics; }
    const std::string& Path() const { return m_path; }
    // The glyph of a character; control characters have neither ink nor advance, a character the font lacks
    // gives the font's missing-glyph box.
    const FontGlyph& Glyph(wchar_t ch);
    int Advance(wchar_t ch) { return Glyph(ch).advance; }

private:
    FontFace(FT_FaceRec_* face, std::string path);
    void Render(wchar_t ch, FontGlyph& glyph);

    FT_FaceRec_* m_face = nullptr;
    std::string m_path;
    FontMetrics m_metrics;
    std::mutex m_mutex;
    std::unordered_map<wchar_t, std::unique_ptr<FontGlyph>> m_glyphs;
    // The glyphs of the first 128 characters once rendered, read without the lock: nearly every text drawn or
    // measured is made of them. A glyph is never freed before the face, so a pointer published stays valid.
    std::array<std::atomic<const FontGlyph*>, 128> m_ascii{};
};
