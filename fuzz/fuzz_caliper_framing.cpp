// Fuzz target of the caliper line: any bytes as what the port delivers, cut into reads of varying sizes (taken from
// the first bytes). Every byte but CR and LF lands in exactly one reading, in order; no reading is empty, longer
// than a read, or holds a line end; a read shorter than asked for leaves nothing pending. Each reading goes through
// the hand-over to the screen (Pack, Unpack) and Parse, which must agree with what the reading holds.
#include "app/tally/CCaliper.h"
#include "app/tally/CaliperFraming.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void CheckHandOver(const std::string& reading) {
    const CCaliper::Reading r = CCaliper::Unpack(CCaliper::Pack(reading));
    if (r.length != int(reading.size() < 0xFF ? reading.size() : 0xFF))
        std::abort();
    for (size_t i = 0; i < 3 && i < reading.size(); ++i)
        if (r.text[i] != wchar_t(static_cast<unsigned char>(reading[i])))
            std::abort();
    wchar_t species = 0;
    LONG diameter = -1;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const bool valid = reading.size() >= 3 && digit(reading[1]) && digit(reading[2]);
    if (bool(CCaliper::Parse(r, species, diameter)) != valid)
        std::abort();
    if (valid && (species != wchar_t(static_cast<unsigned char>(reading[0])) ||
                  diameter != (reading[1] - '0') * 10 + (reading[2] - '0')))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first two bytes choose the read sizes, the rest is the line.
    uint32_t state = uint32_t(data[0]) << 8 | data[1];
    const std::string line(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<std::string> readings;
    CaliperFraming framing(CCaliper::READ_SIZE, [&](const std::string& r) { readings.push_back(r); });
    for (size_t at = 0; at < line.size();) {
        state = state * 1103515245u + 12345u;
        const size_t count = std::min<size_t>((state >> 16) % (CCaliper::READ_SIZE + 1), line.size() - at);
        framing.Take(line.data() + at, count);
        at += count;
        if (count < CCaliper::READ_SIZE) {
            const size_t before = readings.size();
            framing.Flush();
            if (readings.size() != before) // a short read hands over everything it holds
                std::abort();
        }
    }
    framing.Flush();
    std::string joined;
    for (const std::string& r : readings) {
        if (r.empty() || r.size() > CCaliper::READ_SIZE || r.find_first_of("\r\n") != std::string::npos)
            std::abort();
        joined += r;
        CheckHandOver(r);
    }
    std::string expected;
    for (char c : line)
        if (c != '\r' && c != '\n')
            expected += c;
    if (joined != expected)
        std::abort();
    return 0;
}
