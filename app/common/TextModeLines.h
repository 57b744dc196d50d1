// TextModeLines: the lines of an office file as reading it in text mode gives them: CR LF is one line end, at most
// nMaxRead characters per read (the line feed among them), so a longer line comes in parts; the line feed is
// dropped and the text ends at a NUL byte, as a C string does. The list import (499 characters) and the
// master-data import (999) read their files this way.
#pragma once

#include <cstddef>
#include <string>

class TextModeLines {
public:
    TextModeLines(const std::string& bytes, size_t nMaxRead) : m_bytes(bytes), m_maxRead(nMaxRead) {}

    // The next line (or part of a line); false at the end of the bytes.
    bool Next(std::string& line);

private:
    // The position of the first CR or LF in [from, end), or end.
    size_t LineBreak(size_t from, size_t end) const;

    const std::string& m_bytes;
    const size_t m_maxRead;
    size_t m_pos = 0;
};
