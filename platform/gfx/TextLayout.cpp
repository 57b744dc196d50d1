// TextLayout: prefixes, line breaks, wrapping and ellipsis for DrawText.
#include "platform/gfx/TextLayout.h"

#include "platform/gfx/Gdi.h"

namespace {

constexpr int kTabColumns = 8;

// The paragraphs between line breaks ("\r\n", "\n" or "\r"); a break at the end opens no new paragraph.
std::vector<std::wstring> Paragraphs(std::wstring_view text) {
    std::vector<std::wstring> result;
    std::wstring current;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch != L'\r' && ch != L'\n') {
            current += ch;
            continue;
        }
        if (ch == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        result.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty())
        result.push_back(std::move(current));
    return result;
}

std::wstring ExpandTabs(std::wstring_view text) {
    std::wstring out;
    for (wchar_t ch : text) {
        if (ch == L'\t')
            out.append(size_t(kTabColumns - int(out.size()) % kTabColumns), L' ');
        else
            out += ch;
    }
    return out;
}

size_t SkipBlanks(const std::wstring& s, size_t i) {
    while (i < s.size() && s[i] == L' ')
        ++i;
    return i;
}

// Greedy wrapping: as many whole words as fit on each line; a word that fits no line alone is cut where it
// overflows.
void Wrap(const std::wstring& paragraph, int maxWidth, const TextLayout::Measure& measure,
          std::vector<std::wstring>& lines) {
    if (paragraph.empty()) {
        lines.emplace_back();
        return;
    }
    auto width = [&](size_t from, size_t to) { return measure(std::wstring_view(paragraph).substr(from, to - from)); };
    size_t pos = 0;
    while (pos < paragraph.size()) {
        size_t fitEnd = pos; // end of the words that fit so far
        bool anyWord = false;
        for (size_t i = pos; i < paragraph.size();) {
            size_t wordEnd = paragraph.find(L' ', i);
            if (wordEnd == std::wstring::npos)
                wordEnd = paragraph.size();
            if (wordEnd > i && anyWord && width(pos, wordEnd) > maxWidth)
                break;
            if (wordEnd > i && !anyWord && width(pos, wordEnd) > maxWidth && maxWidth > 0) {
                // The first word alone is too wide: cut it after the last character that fits (at least one).
                size_t cut = pos + 1;
                while (cut < wordEnd && width(pos, cut + 1) <= maxWidth)
                    ++cut;
                fitEnd = cut;
                anyWord = true;
                break;
            }
            fitEnd = wordEnd;
            anyWord = anyWord || wordEnd > i;
            i = SkipBlanks(paragraph, wordEnd);
        }
        if (!anyWord) // only blanks left
            fitEnd = paragraph.size();
        lines.push_back(paragraph.substr(pos, fitEnd - pos));
        pos = SkipBlanks(paragraph, fitEnd);
    }
}

std::wstring Ellipsize(std::wstring line, int maxWidth, const TextLayout::Measure& measure) {
    if (measure(line) <= maxWidth)
        return line;
    while (!line.empty() && measure(line + L"...") > maxWidth)
        line.pop_back();
    return line + L"...";
}

} // namespace

std::wstring TextLayout::StripPrefixes(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            out += text[i];
        } else if (i + 1 < text.size()) {
            out += text[++i]; // "&&" gives "&", "&x" gives "x"
        }
    }
    return out;
}

std::vector<TextLayout::Line> TextLayout::Layout(std::wstring_view text, UINT format, int maxWidth,
                                                 const Measure& measure) {
    std::wstring prepared = (format & DT_NOPREFIX) ? std::wstring(text) : StripPrefixes(text);
    if (format & DT_EXPANDTABS)
        prepared = ExpandTabs(prepared);

    std::vector<std::wstring> lines;
    if (format & DT_SINGLELINE) {
        std::wstring single;
        for (wchar_t ch : prepared)
            if (ch != L'\r' && ch != L'\n')
                single += ch;
        if (!prepared.empty())
            lines.push_back(std::move(single));
    } else {
        for (const std::wstring& paragraph : Paragraphs(prepared)) {
            if (format & DT_WORDBREAK)
                Wrap(paragraph, maxWidth, measure, lines);
            else
                lines.push_back(paragraph);
        }
    }

    std::vector<Line> result;
    result.reserve(lines.size());
    for (std::wstring& text : lines) {
        if (format & DT_END_ELLIPSIS)
            text = Ellipsize(std::move(text), maxWidth, measure);
        const int width = measure(text);
        result.push_back(Line{std::move(text), width});
    }
    return result;
}
