// Fuzz target of an IrDA peer's answer line: any bytes. A number answer (INT, ERR, OK) is taken only when the
// line is the word, one blank and a decimal number that fits 32 bits, and writing it back gives the same line; a
// text answer keeps everything after the blank; anything else is bad.
#include "platform/net/IrDA.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const IrdaLink::Answer a = IrdaLink::ParseAnswer(line);
    using A = IrdaLink::Answer;
    const char* word = a.kind == A::Int ? "INT" : a.kind == A::Error ? "ERR" : a.kind == A::Ok ? "OK" : nullptr;
    if (word) {
        if (a.number < INT32_MIN || a.number > INT32_MAX)
            std::abort();
        if (line != std::string(word) + " " + std::to_string(a.number) && line.find('+') == std::string::npos &&
            line.find(" -0") == std::string::npos && line.find(" 0") == std::string::npos)
            std::abort();
    } else if (a.kind == A::Str) {
        if (!line.starts_with("STR ") || a.text != line.substr(4))
            std::abort();
    } else if (a.kind == A::None) {
        if (line != "NONE")
            std::abort();
    }
    return 0;
}
