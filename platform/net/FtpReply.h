// FtpReply: collects the FTP server's replies from the lines libcurl hands over (each line as received, with its
// line end) and keeps the last complete one, for InternetGetLastResponseInfo. A reply is one line "NNN text", or
// lines from "NNN-text" up to the line that begins with the same code and a blank (lines outside a reply
// are dropped); a reply that grows beyond
// kMaxReply bytes is cut there (the rest of it is dropped), so a server cannot make the client hold any amount.
// Left out on purpose: checking the codes against the commands sent (libcurl does that).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class FtpReply {
public:
    static constexpr size_t kMaxReply = 4096;

    void Feed(std::string_view line);
    void Reset();
    // The last complete reply (its lines as received, possibly cut), empty before the first one.
    const std::string& Last() const { return m_last; }
    // Its three-digit code, 0 before the first reply.
    unsigned LastCode() const { return m_lastCode; }

private:
    void Append(std::string_view line);
    void Finish(unsigned code);

    std::string m_current;
    unsigned m_currentCode = 0; // the code of an open multi-line reply
    std::string m_last;
    unsigned m_lastCode = 0;
};
