// LineProtocol: frames, checksums and the receiver's reading of a block.
#include "app/exchange/LineProtocol.h"

#include <algorithm>

namespace LineProtocol {

namespace {
constexpr char kHex[] = "0123456789ABCDEF";
constexpr size_t kBlockDigitOffset = 4; // from SOH: SOH, three type bytes, then the digit
// The length is given because a view built from the bare literal would stop before the NUL.
constexpr std::string_view kTrailer{"\r\n\x7f\0", 4};

bool Skipped(char c) {
    return c == SYN || c == SOH || c == STX || c == DEL;
}
} // namespace

char BlockDigit(unsigned long lineNumber) {
    return char('0' + lineNumber % 10);
}

char NextBlockDigit(char d) {
    return d >= '9' || d < '0' ? '0' : char(d + 1);
}

// A carriage return stays in the record; ImportReceiver::Append adds back only the line feed.
std::string_view RecordOfLine(std::string_view line) {
    const size_t end = line.find_first_of(std::string_view("\n\xff", 2));
    return end == std::string_view::npos ? line : line.substr(0, end);
}

std::string Checksum(std::string_view sohThroughEtx) {
    unsigned sum = 0;
    for (char c : sohThroughEtx)
        sum += static_cast<unsigned char>(c);
    // Only the low eight bits count: SOH, 'A', ETX add up to 1 + 65 + 3 = 69, hexadecimal 45, so
    // the result is "45".
    return {kHex[(sum >> 4) & 0xF], kHex[sum & 0xF]};
}

std::string BuildFrame(std::string_view record, unsigned long lineNumber) {
    std::string body(1, SOH);
    if (record.size() < kTypeLength) {
        body += record;
    } else {
        body += record.substr(0, kTypeLength);
        body += BlockDigit(lineNumber);
        body += STX;
        body += record.substr(kTypeLength);
    }
    body += ETX;
    std::string frame(2, SYN);
    frame += body;
    frame += Checksum(body);
    frame += kTrailer;
    return frame;
}

FrameScan ScanFrame(std::string_view bytes, Frame& frame) {
    const size_t soh = bytes.find(SOH);
    if (soh == std::string_view::npos) {
        frame.consumed = bytes.size();
        return FrameScan::None;
    }
    const size_t etx = bytes.find(ETX, soh);
    // Both checksum digits must be there: with ETX at index 10 the input needs at least 13 bytes.
    // The caller's frame is left untouched until then.
    if (etx == std::string_view::npos || etx + 2 >= bytes.size())
        return FrameScan::Incomplete;
    const std::string_view body = bytes.substr(soh, etx + 1 - soh);
    const std::string_view sum = bytes.substr(etx + 1, 2);
    frame = Frame();
    frame.checksumOk = sum == Checksum(body);
    // Inside: type, then (for a full record) the block digit and STX, then the rest.
    const std::string_view inside = body.substr(1, body.size() - 2);
    if (inside.size() >= kTypeLength + 2 && inside[kTypeLength + 1] == STX) {
        frame.blockDigit = inside[kTypeLength];
        frame.record.assign(inside.substr(0, kTypeLength));
        frame.record.append(inside.substr(kTypeLength + 2));
    } else {
        frame.record.assign(inside);
    }
    // The trailer follows as far as it has arrived and matches; a frame never waits for it.
    size_t end = etx + 3;
    // Trailer bytes that arrive later do no harm: they stand before the next SOH, and the next
    // scan skips them.
    for (size_t i = 0; i < kTrailer.size() && end < bytes.size() && bytes[end] == kTrailer[i]; ++i)
        ++end;
    frame.consumed = end;
    return FrameScan::Frame;
}

ReceivedBlock ParseReceivedBlock(std::string_view bytes) {
    ReceivedBlock block;
    block.endOfTransfer = bytes.find(EOT) != std::string_view::npos;
    const size_t soh = bytes.find(SOH);
    const size_t digitAt = soh == std::string_view::npos ? std::string_view::npos : soh + kBlockDigitOffset;
    // Without SOH, or with too few bytes after it, the digit stays 0. ImportReceiver::Take expects
    // only '0' to '9', so it refuses such a block.
    if (digitAt < bytes.size())
        block.blockDigit = bytes[digitAt];
    for (size_t i = 0; i < bytes.size() && bytes[i] != ETX; ++i) {
        // The block digit is dropped by its position, not its value, since digits in the data must
        // stay.
        if (i != digitAt && !Skipped(bytes[i]))
            block.record += bytes[i];
    }
    return block;
}

std::optional<std::string> HeaderFileName(std::string_view record) {
    if (record.substr(0, 2) != kHeaderType.substr(0, 2))
        return std::nullopt;
    // substr throws when the start lies past the end, so a record of just "TD" is clamped to an
    // empty name, which IsPlainFileName refuses.
    std::string name(record.substr(std::min(record.size(), kHeaderType.size()), kFileNameLength));
    // A header shorter than the full name ends with the line's end, which belongs to no name.
    if (name.size() < kFileNameLength) {
        while (!name.empty() && (name.back() == '\r' || name.back() == '\n'))
            name.pop_back();
    }
    return name;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters, which would refuse names with umlauts.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || c == '\\' || c == '/' || c == ':';
    });
}

} // namespace LineProtocol
