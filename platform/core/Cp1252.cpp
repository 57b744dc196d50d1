// Code page 1252, the 8-bit code page of the files exchanged with the PC, in both directions.
// Bytes below 0x80 and from 0xA0 up are the Unicode characters of the same value; 0x80 to 0x9F carry the typographic
// characters of the table below. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 controls of the same value and back, so every byte survives a round trip. A character the code page cannot
// hold becomes '?'.
#include "platform/core/CString.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Bytes 0x80..0x9F.
constexpr std::array<wchar_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// The same table as (character, byte) sorted by character, for the way back.
constexpr auto kReverse = [] {
    std::array<std::pair<wchar_t, unsigned char>, 32> r{};
    for (size_t i = 0; i < kHighControls.size(); ++i)
        r[i] = {kHighControls[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(r.begin(), r.end());
    return r;
}();

} // namespace

wchar_t Cp1252ToWide(unsigned char b) {
    if (b >= 0x80 && b < 0xA0)
        return kHighControls[b - 0x80];
    return wchar_t(b);
}

char WideToCp1252(wchar_t ch) {
    if ((ch >= 0 && ch < 0x80) || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<char>(static_cast<unsigned char>(ch));
    auto it = std::lower_bound(kReverse.begin(), kReverse.end(), ch,
                               [](const auto& entry, wchar_t c) { return entry.first < c; });
    if (it != kReverse.end() && it->first == ch)
        return static_cast<char>(it->second);
    return '?';
}
