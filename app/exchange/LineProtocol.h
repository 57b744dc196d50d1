// LineProtocol: the framing of the cable line protocol, shared by the device's transfer and the office program.
// A line of a file travels as one record frame: SYN SYN SOH, the first 3 bytes of the line, the block digit
// ("0" + line number modulo 10), STX, the rest of the line, ETX, two upper-case hexadecimal digits of the checksum
// (SOH + every byte up to and including ETX, modulo 256), CR LF DEL NUL. The receiver answers ACK or NAK; EOT ends
// the transfer; the device sends ENQ to a peer that called it and the peer calls the device with SYN SYN ENQ.
// Plain bytes in, bytes out: no port, no user interface, so that both programs link it.
// Left out on purpose: the timing of the waits (each side has its own), file handling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LineProtocol {

constexpr char SOH = 1;
constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char EOT = 4;
constexpr char ENQ = 5;
constexpr char ACK = 6;
constexpr char NAK = 21;
constexpr char SYN = 22;
constexpr char DEL = 127;

// The record type: the first bytes of every record.
constexpr size_t kTypeLength = 3;
// The longest line a sender reads from a file at a time; a longer line goes on in the next record.
constexpr size_t kMaxLineBytes = 999;
// The record type of the first line of every file, which names the file.
constexpr std::string_view kHeaderType = "TD0";
// The length of a file name in a header line.
constexpr size_t kFileNameLength = 12;

// The block digit of a line ('0' ... '9'); lines count from 1 over a whole transfer.
char BlockDigit(unsigned long lineNumber);
// The digit that follows d.
char NextBlockDigit(char d);

// The record of a file line: its bytes up to the first line feed or the first byte 255.
std::string_view RecordOfLine(std::string_view line);
// The frame of one record. A record shorter than 3 bytes gets neither block digit nor STX.
std::string BuildFrame(std::string_view record, unsigned long lineNumber);
// The checksum of a frame's bytes from SOH through ETX, as two upper-case hexadecimal digits.
std::string Checksum(std::string_view sohThroughEtx);

// Splits file contents into the lines a sender reads: each up to and including its line feed, at most
// kMaxLineBytes bytes. Calls each(line) in order.
template <class F> void ForEachLine(std::string_view text, F&& each) {
    while (!text.empty()) {
        size_t n = text.find('\n');
        n = n == std::string_view::npos ? text.size() : n + 1;
        if (n > kMaxLineBytes)
            n = kMaxLineBytes;
        each(text.substr(0, n));
        text.remove_prefix(n);
    }
}

// ---- Checking a frame (the office program, which verifies what the device does not) ----

struct Frame {
    std::string record;             // the line's bytes: record type and rest, without block digit, STX and ETX
    std::optional<char> blockDigit; // absent for a record shorter than 3 bytes
    bool checksumOk = false;
    size_t consumed = 0; // bytes of the input up to the end of the frame (trailer included where present)
};
enum class FrameScan {
    Frame,      // *frame holds one frame
    Incomplete, // the input holds the beginning of a frame: read more
    None,       // no frame begins in the input (consumed: bytes that can be dropped)
};
// Looks for the first frame in bytes: from SOH to ETX and the two checksum digits, then the trailer CR LF DEL NUL
// where it has arrived. Bytes before SOH are skipped.
FrameScan ScanFrame(std::string_view bytes, Frame& frame);

// ---- The device's receiver ----

// What one read of the line held, as the device's receiver takes it apart.
struct ReceivedBlock {
    bool endOfTransfer = false; // an EOT byte anywhere
    char blockDigit = 0;        // the byte 4 places after SOH (0 when there is none)
    std::string record;         // the bytes up to ETX without SYN, SOH, STX, ETX, DEL and the block digit
};
ReceivedBlock ParseReceivedBlock(std::string_view bytes);
// The file name a header record ("TD0" + 12 characters) gives; nothing when the record is no header record.
// IsPlainFileName says whether that name may be used in the receiving folder.
std::optional<std::string> HeaderFileName(std::string_view record);
// A plain file name: not empty, no path separator ("\" or "/"), no drive colon, no "..", no control character,
// not "." alone.
bool IsPlainFileName(std::string_view name);

} // namespace LineProtocol
