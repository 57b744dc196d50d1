// FtpReply: the end of a reply is found by its code and the blank after it.
#include "platform/net/FtpReply.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The code a line begins with, 0 when it does not begin with three digits.
unsigned CodeOf(std::string_view line) {
    if (line.size() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2]))
        return 0;
    return unsigned(line[0] - '0') * 100 + unsigned(line[1] - '0') * 10 + unsigned(line[2] - '0');
}

// The character after the code: '-' opens a multi-line reply, anything else (a blank, the line end) is a last line.
char MarkOf(std::string_view line) {
    return line.size() > 3 ? line[3] : ' ';
}

} // namespace

void FtpReply::Feed(std::string_view line) {
    const unsigned code = CodeOf(line);
    if (m_currentCode == 0) {
        if (code == 0)
            return; // a stray line outside any reply
        m_current.clear();
        Append(line);
        if (MarkOf(line) == '-')
            m_currentCode = code;
        else
            Finish(code);
        return;
    }
    Append(line);
    // The open reply ends with the line of its own code and a blank; other lines inside it may begin with digits.
    if (code == m_currentCode && MarkOf(line) != '-')
        Finish(code);
}

void FtpReply::Reset() {
    m_current.clear();
    m_currentCode = 0;
}

void FtpReply::Append(std::string_view line) {
    if (m_current.size() < kMaxReply)
        m_current.append(line.substr(0, kMaxReply - m_current.size()));
}

void FtpReply::Finish(unsigned code) {
    m_last.swap(m_current);
    m_current.clear();
    m_lastCode = code;
    m_currentCode = 0;
}
