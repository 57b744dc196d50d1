// Fuzz target of the office program's frame check: any bytes as what the line delivered, taken apart frame by frame
// as the office receiver does (a frame is taken and dropped from the buffer, bytes that begin no frame are dropped,
// an incomplete frame waits for more). Whatever the bytes, every step consumes what lies within the buffer and makes
// progress, a frame's record is never longer than the bytes it came from, and a file name the receiver would accept
// is a plain name (no path separator, no "..", no control character).
#include "app/exchange/LineProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace LP = LineProtocol;

namespace {

void CheckName(const std::string& record) {
    const std::optional<std::string> name = LP::HeaderFileName(record);
    if (!name || !LP::IsPlainFileName(*name))
        return;
    if (name->find('/') != std::string::npos || name->find('\\') != std::string::npos ||
        name->find("..") != std::string::npos)
        std::abort();
    for (unsigned char c : *name)
        if (c < 0x20 || c == 0x7F)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string buffer(reinterpret_cast<const char*>(data), size);
    while (!buffer.empty()) {
        LP::Frame frame;
        const LP::FrameScan scan = LP::ScanFrame(buffer, frame);
        if (scan == LP::FrameScan::Incomplete)
            break;
        if (frame.consumed > buffer.size())
            std::abort();
        if (scan == LP::FrameScan::None)
            break;
        if (frame.consumed == 0 || frame.record.size() > frame.consumed)
            std::abort();
        CheckName(frame.record);
        buffer.erase(0, frame.consumed);
    }
    return 0;
}
