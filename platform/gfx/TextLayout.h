// TextLayout: what DrawText does to a text before drawing it: the "&" prefix rule, lines at line breaks,
// word wrapping at blanks, tab expansion and the end ellipsis. Measuring is left to the caller, so the layout
// works on any font.
// Left out on purpose: underlining the prefixed character, path and word ellipses, hyphenation, right-to-left
// text.
#pragma once

#include "platform/core/CeTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TextLayout {
public:
    using Measure = std::function<int(std::wstring_view)>;
    struct Line {
        std::wstring text;
        int width = 0;
    };

    // "&&" becomes "&", "&x" becomes "x", a lone "&" at the end is dropped.
    static std::wstring StripPrefixes(std::wstring_view text);
    // The lines DrawText draws for a format (DT_NOPREFIX, DT_SINGLELINE, DT_WORDBREAK, DT_EXPANDTABS,
    // DT_END_ELLIPSIS) in a rectangle maxWidth pixels wide. A line break at the very end opens no new line;
    // with DT_WORDBREAK the blanks at a break are dropped and a word wider than the rectangle breaks between
    // characters (unless the rectangle has no width at all).
    static std::vector<Line> Layout(std::wstring_view text, UINT format, int maxWidth, const Measure& measure);
};
