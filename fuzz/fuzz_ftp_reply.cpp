// Fuzz target of the FTP server's replies: any bytes as what the server sends, cut into lines at each line feed
// (as libcurl hands them over). The kept reply never grows beyond its limit, and when there is one it begins with
// its three-digit code.
#include "platform/net/FtpReply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FtpReply reply;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        reply.Feed(bytes.substr(at, end - at));
        at = end;
        const std::string& last = reply.Last();
        if (last.size() > FtpReply::kMaxReply)
            std::abort();
        if (last.empty() != (reply.LastCode() == 0))
            std::abort();
        if (last.empty())
            continue;
        if (last.size() < 3)
            std::abort();
        const unsigned code = unsigned(last[0] - '0') * 100 + unsigned(last[1] - '0') * 10 + unsigned(last[2] - '0');
        if (code != reply.LastCode())
            std::abort();
    }
    return 0;
}
