// Utf8: encoder and decoder; see Utf8.h for the rules on what UTF-8 cannot carry and on broken input.
#include "platform/core/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The shape of a sequence by its lead byte: how many bytes follow, the bits the lead byte carries, and the range the
// second byte must lie in (narrower than a plain continuation where that excludes overlong forms, surrogates and
// values above U+10FFFF).
struct Lead {
    unsigned char first;
    unsigned char last;
    int extra;
    unsigned char bits;
    unsigned char secondLo;
    unsigned char secondHi;
};

constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 1, 0x1F, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0x0F, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x0F, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x0F, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x0F, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x07, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x07, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x07, 0x80, 0x8F},
};

const Lead* LeadOf(unsigned char b) {
    for (const Lead& l : kLeads)
        if (b >= l.first && b <= l.last)
            return &l;
    return nullptr;
}

// Decodes the sequence that starts at s[i] (not ASCII) and moves i past what it consumed.
char32_t DecodeOne(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    const Lead* lead = LeadOf(b0);
    if (!lead)
        return kReplacement;
    char32_t cp = b0 & lead->bits;
    for (int k = 0; k < lead->extra; ++k) {
        if (i >= s.size())
            return kReplacement;
        const auto b = static_cast<unsigned char>(s[i]);
        const bool ok = k == 0 ? (b >= lead->secondLo && b <= lead->secondHi) : IsContinuation(b);
        if (!ok)
            return kReplacement;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

} // namespace

namespace Utf8 {

void Append(std::string& out, wchar_t ch) {
    auto cp = static_cast<char32_t>(ch);
    if (ch < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

void Append(std::string& out, std::wstring_view text) {
    // Runs of ASCII (nearly every text of the program) are copied a character at a time without the encoder.
    out.reserve(out.size() + text.size());
    for (wchar_t ch : text) {
        if (ch >= 0 && ch < 0x80)
            out.push_back(char(ch));
        else
            Append(out, ch);
    }
}

std::string Encode(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    Append(out, text);
    return out;
}

void DecodeInto(std::wstring& out, std::string_view utf8) {
    out.clear();
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += wchar_t(b);
            ++i;
        } else {
            out += wchar_t(DecodeOne(utf8, i));
        }
    }
}

std::wstring Decode(std::string_view utf8) {
    std::wstring out;
    DecodeInto(out, utf8);
    return out;
}

} // namespace Utf8
