// Fuzz target of the scripted-run file: any bytes as a script. A bad line is refused with the file's name and the
// line's number in one line of text, never a crash; an accepted script has its commands in the order of their lines,
// every key command names at least one key, and every shot name stays a plain file name of the shots folder.
#include "platform/display/Script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A name that stays one entry of the shots folder on the host.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    if (!Script::Parse(text, "run.txt", script, error)) {
        if (error.rfind("run.txt:", 0) != 0 || error.find('\n') != std::string::npos)
            std::abort();
        if (!script.commands.empty() && error.empty())
            std::abort();
        return 0;
    }
    int line = 0;
    for (const ScriptCommand& c : script.commands) {
        if (c.line <= line)
            std::abort();
        line = c.line;
        if (c.kind == ScriptCommand::Kind::Key && c.keys.empty())
            std::abort();
        if (c.kind == ScriptCommand::Kind::Shot && !IsPlainFileName(c.name))
            std::abort();
    }
    Script::VirtualKeyFromName(text);
    return 0;
}
