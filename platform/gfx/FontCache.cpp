// FontCache: face names to DejaVu files, and the faces opened so far.
#include "platform/gfx/FontCache.h"

#include "platform/core/DeviceCase.h"
#include "platform/gfx/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_DRIVER_H

#include <array>
#include <map>
#include <mutex>
#include <tuple>
#include <sys/stat.h>

namespace {

// Tahoma, the device's face, is narrow: DejaVu Sans Condensed has nearly its widths, so key labels and list
// titles fit as laid out. Where the condensed files are missing, plain DejaVu Sans stands in.
enum class Family { Narrow, Sans, Mono };

struct FaceAlias {
    const wchar_t* name;
    Family family;
};

constexpr std::array<FaceAlias, 8> kAliases = {{
    {L"Tahoma", Family::Narrow},
    {L"MS Sans Serif", Family::Sans},
    {L"Arial", Family::Sans},
    {L"Helvetica", Family::Sans},
    {L"Lucida Console", Family::Mono},
    {L"Courier New", Family::Mono},
    {L"Courier", Family::Mono},
    {L"Fixedsys", Family::Mono},
}};

struct FaceFile {
    Family family;
    bool bold;
    bool italic;
    const char* file;
};

constexpr std::array<FaceFile, 12> kFiles = {{
    {Family::Narrow, false, false, "DejaVuSansCondensed.ttf"},
    {Family::Narrow, true, false, "DejaVuSansCondensed-Bold.ttf"},
    {Family::Narrow, false, true, "DejaVuSansCondensed-Oblique.ttf"},
    {Family::Narrow, true, true, "DejaVuSansCondensed-BoldOblique.ttf"},
    {Family::Sans, false, false, "DejaVuSans.ttf"},
    {Family::Sans, true, false, "DejaVuSans-Bold.ttf"},
    {Family::Sans, false, true, "DejaVuSans-Oblique.ttf"},
    {Family::Sans, true, true, "DejaVuSans-BoldOblique.ttf"},
    {Family::Mono, false, false, "DejaVuSansMono.ttf"},
    {Family::Mono, true, false, "DejaVuSansMono-Bold.ttf"},
    {Family::Mono, false, true, "DejaVuSansMono-Oblique.ttf"},
    {Family::Mono, true, true, "DejaVuSansMono-BoldOblique.ttf"},
}};

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

bool SameFaceName(const wchar_t* a, const wchar_t* b, size_t bLength) {
    size_t i = 0;
    for (; i < bLength && a[i]; ++i)
        if (DeviceCase::Fold(a[i]) != DeviceCase::Fold(b[i]))
            return false;
    return a[i] == 0 && i == bLength;
}

Family FamilyOf(const LOGFONTW& logFont) {
    size_t length = 0;
    while (length < LF_FACESIZE && logFont.lfFaceName[length])
        ++length;
    for (const FaceAlias& alias : kAliases)
        if (SameFaceName(alias.name, logFont.lfFaceName, length))
            return alias.family;
    return (logFont.lfPitchAndFamily & 0x3) == FIXED_PITCH ? Family::Mono : Family::Sans;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FontconfigFile(Family family, bool bold, bool italic) {
    std::string result;
    if (!FcInit())
        return result;
    FcPattern* pattern = FcPatternCreate();
    const char* name = family == Family::Mono ? "DejaVu Sans Mono" : "DejaVu Sans";
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult matchResult = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &matchResult)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

std::string FindFile(Family family, bool bold, bool italic) {
    for (const FaceFile& f : kFiles) {
        if (f.family == family && f.bold == bold && f.italic == italic) {
            std::string path = std::string(kFontDir) + f.file;
            if (FileExists(path))
                return path;
        }
    }
    if (family == Family::Narrow)
        return FindFile(Family::Sans, bold, italic);
    return FontconfigFile(family, bold, italic);
}

struct Cache {
    std::mutex mutex;
    FT_Library library = nullptr;
    bool initialised = false;
    std::map<std::pair<std::string, LONG>, std::shared_ptr<FontFace>> faces;
    std::map<std::tuple<Family, bool, bool>, std::string> files;
};

// Never destroyed: fonts may be used until the very end of the process.
Cache& TheCache() {
    static Cache& s_cache = *new Cache;
    return s_cache;
}

std::string ResolveLocked(Cache& cache, const LOGFONTW& logFont) {
    const auto key = std::make_tuple(FamilyOf(logFont), logFont.lfWeight >= FW_SEMIBOLD, logFont.lfItalic != 0);
    auto it = cache.files.find(key);
    if (it == cache.files.end())
        it = cache.files.emplace(key, FindFile(std::get<0>(key), std::get<1>(key), std::get<2>(key))).first;
    return it->second;
}

} // namespace

std::string FontCache::ResolveFile(const LOGFONTW& logFont) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    return ResolveLocked(cache, logFont);
}

std::shared_ptr<FontFace> FontCache::Get(const LOGFONTW& logFont) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (!cache.initialised) {
        cache.initialised = true;
        if (FT_Init_FreeType(&cache.library) == 0) {
            // Full TrueType hinting snaps stems to whole pixels, which keeps small text on the handheld's
            // screen crisp, as the device's own fonts were.
            FT_UInt version = TT_INTERPRETER_VERSION_35;
            FT_Property_Set(cache.library, "truetype", "interpreter-version", &version);
        } else {
            cache.library = nullptr;
        }
    }
    std::string path = ResolveLocked(cache, logFont);
    if (path.empty() || !cache.library)
        return nullptr;
    const LONG height = logFont.lfHeight == 0 ? -FontFace::kDefaultEm : logFont.lfHeight;
    auto key = std::make_pair(path, height);
    auto it = cache.faces.find(key);
    if (it != cache.faces.end())
        return it->second;
    auto face = FontFace::Open(cache.library, path, height);
    if (face)
        cache.faces.emplace(std::move(key), face);
    return face;
}
