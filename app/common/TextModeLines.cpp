// TextModeLines: the characters up to the next line end are taken in one go, within the room the read has left.
#include "app/common/TextModeLines.h"

#include <algorithm>
#include <cstring>

bool TextModeLines::Next(std::string& line) {
    if (m_pos >= m_bytes.size())
        return false;
    line.clear();
    while (m_pos < m_bytes.size() && line.size() < m_maxRead) {
        const size_t end = std::min(m_bytes.size(), m_pos + (m_maxRead - line.size()));
        const size_t stop = LineBreak(m_pos, end);
        line.append(m_bytes, m_pos, stop - m_pos);
        m_pos = stop;
        if (stop == end)
            continue; // the read is full or the file ends
        char c = m_bytes[m_pos++];
        if (c == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
            c = m_bytes[m_pos++]; // CR LF reads as LF
        line += c;
        if (c == '\n')
            break;
    }
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (const size_t nul = line.find('\0'); nul != std::string::npos)
        line.resize(nul);
    return true;
}

size_t TextModeLines::LineBreak(size_t from, size_t end) const {
    const char* begin = m_bytes.data() + from;
    const size_t length = end - from;
    const void* lf = std::memchr(begin, '\n', length);
    const size_t stop = lf ? size_t(static_cast<const char*>(lf) - begin) : length;
    const void* cr = std::memchr(begin, '\r', stop);
    return from + (cr ? size_t(static_cast<const char*>(cr) - begin) : stop);
}
