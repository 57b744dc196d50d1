// FontCache: turns a LOGFONT into a font file and keeps one FontFace per file and size for the whole run, so
// that fonts created and deleted on every paint cost a lookup, not a file open.
// Faces: "Tahoma" (and the other proportional Windows faces) is DejaVu Sans, "Lucida Console" and "Courier New"
// are DejaVu Sans Mono; an unknown face is DejaVu Sans, or DejaVu Sans Mono when it asks for a fixed pitch.
// Weight 600 and more takes the bold file, lfItalic the oblique one. The files are looked for where Debian
// installs them, then through fontconfig.
// Left out on purpose: evicting faces (a program uses a handful of sizes), other font families.
#pragma once

#include "platform/gfx/Gdi.h"

#include <memory>
#include <string>

class FontFace;

class FontCache {
public:
    // The face for a font description; null when no font file can be found or opened.
    static std::shared_ptr<FontFace> Get(const LOGFONTW& logFont);
    // The font file that a font description maps to (empty when none is found).
    static std::string ResolveFile(const LOGFONTW& logFont);
};
