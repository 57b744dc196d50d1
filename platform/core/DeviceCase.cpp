// DeviceCase: the fold table. See DeviceCase.h for the rule and its exceptions.
#include "platform/core/DeviceCase.h"

#include <array>

namespace {

// A run of lower-case letters whose capitals lie `delta` code points away; with a parity of 0 or 1 only the
// characters whose code has that parity are lower-case (upper and lower case alternate), -1 means all of them.
struct FoldRange {
    wchar_t first;
    wchar_t last;
    int delta;
    int parity;
};

constexpr std::array<FoldRange, 13> kFoldRanges = {{
    {L'a', L'z', -0x20, -1},
    {0x00E0, 0x00F6, -0x20, -1}, // à-ö
    {0x00F8, 0x00FE, -0x20, -1}, // ø-þ
    {0x00FF, 0x00FF, 0x79, -1},  // ÿ to Ÿ
    {0x0101, 0x012F, -1, 1},     // ā ... į (the dotless i after them stays)
    {0x0133, 0x0137, -1, 1},     // ĳ ... ķ
    {0x013A, 0x0148, -1, 0},     // ĺ ... ň
    {0x014B, 0x0177, -1, 1},     // ŋ ... ŷ
    {0x017A, 0x017E, -1, 0},     // ź ... ž
    {0x03B1, 0x03CB, -0x20, -1}, // α ... ϋ (final sigma is taken before, see Fold)
    {0x0430, 0x044F, -0x20, -1}, // а-я
    {0x0450, 0x045F, -0x50, -1}, // ѐ-џ
    {0x0461, 0x0481, -1, 1},     // ѡ ... ҁ
}};

constexpr wchar_t kFinalSigma = 0x03C2;
constexpr wchar_t kCapitalSigma = 0x03A3;

} // namespace

namespace DeviceCase {

wchar_t Fold(wchar_t ch) {
    if (ch < L'a')
        return ch;
    if (ch == kFinalSigma)
        return kCapitalSigma;
    for (const FoldRange& r : kFoldRanges) {
        if (ch < r.first || ch > r.last)
            continue;
        if (r.parity >= 0 && (int(ch) & 1) != r.parity)
            return ch;
        return wchar_t(int(ch) + r.delta);
    }
    return ch;
}

void AppendFold(std::wstring& out, std::wstring_view text) {
    for (wchar_t ch : text)
        out += Fold(ch);
}

std::wstring Fold(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    AppendFold(out, text);
    return out;
}

bool Equal(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

} // namespace DeviceCase
