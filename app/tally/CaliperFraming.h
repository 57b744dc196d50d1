// CaliperFraming: cuts the bytes that the caliper's port delivers, read by read, into readings. Each CR or LF ends
// a reading (empty ones between CR and LF are none). What follows the last end of a read belongs to the next read,
// unless the read ended because the line fell quiet (it got fewer bytes than it asked for): then it is a reading of
// its own. A line without ends is cut every maxLength bytes, so a reading never grows without limit. Every byte
// other than CR and LF lands in exactly one reading, in the order it came.
// Left out on purpose: what a reading means (CCaliper::Parse), and any clock: the read's own time-outs decide
// where the line fell quiet.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class CaliperFraming {
public:
    using Sink = std::function<void(const std::string& reading)>;

    // readSize: the bytes one read asks for; also the longest reading.
    CaliperFraming(size_t readSize, Sink sink) : m_readSize(readSize ? readSize : 1), m_sink(std::move(sink)) {}

    // The bytes of one read (count of them, fewer than readSize when the line fell quiet).
    void Take(const char* bytes, size_t count);
    // Hands over the reading begun, if any: the line will bring no more (the port was closed).
    void Flush();

private:
    size_t m_readSize;
    Sink m_sink;
    std::string m_pending; // the part of a reading that came without its end yet
};
