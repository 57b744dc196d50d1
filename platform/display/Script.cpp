// Parsing of scripts for scripted runs.
#include "platform/display/Script.h"

#include "platform/core/CString.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {
struct KeyName {
    const char* name;
    BYTE vk;
};
const KeyName kKeyNames[] = {
    {"RETURN", VK_RETURN},   {"ENTER", VK_RETURN},      {"ESCAPE", VK_ESCAPE},
    {"ESC", VK_ESCAPE},      {"TAB", VK_TAB},           {"BACK", VK_BACK},
    {"BACKSPACE", VK_BACK},  {"DELETE", VK_DELETE},     {"DEL", VK_DELETE},
    {"INSERT", VK_INSERT},   {"HOME", VK_HOME},         {"END", VK_END},
    {"UP", VK_UP},           {"DOWN", VK_DOWN},         {"LEFT", VK_LEFT},
    {"RIGHT", VK_RIGHT},     {"PRIOR", VK_PRIOR},       {"PAGEUP", VK_PRIOR},
    {"NEXT", VK_NEXT},       {"PAGEDOWN", VK_NEXT},     {"SHIFT", VK_SHIFT},
    {"CONTROL", VK_CONTROL}, {"CTRL", VK_CONTROL},      {"MENU", VK_MENU},
    {"ALT", VK_MENU},        {"SPACE", VK_SPACE},       {"DECIMAL", VK_DECIMAL},
    {"ADD", VK_ADD},         {"SUBTRACT", VK_SUBTRACT}, {"MULTIPLY", VK_MULTIPLY},
    {"DIVIDE", VK_DIVIDE},
};

std::string Upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

std::string TrimLeft(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return s.substr(i);
}

// A whole number, decimal or 0x-hexadecimal.
bool ParseNumber(const std::string& word, long long lo, long long hi, long long& out) {
    if (word.empty())
        return false;
    size_t pos = 0;
    long long v = 0;
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    // Digits only (a minus before decimal ones): the conversion below would also skip white space and take a sign.
    const size_t first = hex ? 2 : word[0] == '-' ? 1 : 0;
    if (first >= word.size() || !std::all_of(word.begin() + long(first), word.end(), [hex](char c) {
            return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    try {
        v = std::stoll(hex ? word.substr(2) : word, &pos, hex ? 16 : 10);
        if (hex)
            pos += 2;
    } catch (...) {
        return false;
    }
    if (pos != word.size() || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// A shot name becomes a file in the shots folder: it must stay a plain file name there.
bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words of a line: runs of characters between blanks and tabs. Other control characters (a vertical tab, a form
// feed) belong to the word they stand in, so that a line of one of them alone is a bad line and not an empty one.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    for (size_t i = 0; i < s.size();) {
        while (i < s.size() && IsBlank(s[i]))
            ++i;
        const size_t start = i;
        while (i < s.size() && !IsBlank(s[i]))
            ++i;
        if (i > start)
            words.emplace_back(s, start, i - start);
    }
    return words;
}

// A message names the line as written; control characters in it are shown as \xNN so that the message stays one
// readable line.
std::string Printable(const std::string& s) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

// The text after the first `count` words of the line (one blank after the last word is taken off).
std::string RestAfterWords(const std::string& line, int count) {
    size_t i = 0;
    for (int n = 0; n < count; ++n) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
    }
    if (i < line.size())
        ++i;
    return i < line.size() ? line.substr(i) : std::string();
}
} // namespace

BYTE Script::VirtualKeyFromName(const std::string& nameIn) {
    std::string name = Upper(nameIn);
    if (name.rfind("VK_", 0) == 0)
        name = name.substr(3);
    for (const KeyName& k : kKeyNames)
        if (name == k.name)
            return k.vk;
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return BYTE(name[0]);
    long long n = 0;
    if (name.size() >= 2 && name[0] == 'F' && ParseNumber(name.substr(1), 1, 24, n))
        return BYTE(VK_F1 + n - 1);
    if (name.rfind("NUMPAD", 0) == 0 && ParseNumber(name.substr(6), 0, 9, n))
        return BYTE(VK_NUMPAD0 + n);
    if (name.rfind("0X", 0) == 0 && ParseNumber("0x" + name.substr(2), 1, 254, n))
        return BYTE(n);
    return 0;
}

bool Script::Parse(const std::string& text, const std::string& fileName, Script& out, std::string& error) {
    out = Script();
    out.fileName = fileName;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + Printable(what);
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = TrimRight(raw);
        const std::string trimmed = TrimLeft(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        const std::vector<std::string> w = Words(trimmed);
        ScriptCommand c;
        c.line = lineNo;
        c.source = trimmed;
        const std::string& verb = w[0];
        auto number = [&](size_t i, long long lo, long long hi, long long& v) {
            return i < w.size() && ParseNumber(w[i], lo, hi, v);
        };
        auto needWords = [&](size_t n) { return w.size() == n; };
        long long a = 0, b = 0;

        if (verb == "tap" || verb == "down" || verb == "up" || verb == "move") {
            if (!needWords(3) || !number(1, -32768, 32767, a) || !number(2, -32768, 32767, b))
                return fail(verb + " needs X and Y: \"" + trimmed + "\"");
            c.kind = verb == "tap"    ? ScriptCommand::Kind::Tap
                     : verb == "down" ? ScriptCommand::Kind::Down
                     : verb == "up"   ? ScriptCommand::Kind::Up
                                      : ScriptCommand::Kind::Move;
            c.x = int(a);
            c.y = int(b);
        } else if (verb == "key") {
            if (!needWords(2))
                return fail("key needs one key name: \"" + trimmed + "\"");
            std::string combo = w[1];
            size_t start = 0;
            while (true) {
                const size_t plus = combo.find('+', start);
                const std::string part = combo.substr(start, plus == std::string::npos ? plus : plus - start);
                const BYTE vk = VirtualKeyFromName(part);
                if (!vk)
                    return fail("unknown key \"" + part + "\"");
                c.keys.push_back(vk);
                if (plus == std::string::npos)
                    break;
                start = plus + 1;
            }
            c.kind = ScriptCommand::Kind::Key;
        } else if (verb == "type") {
            c.kind = ScriptCommand::Kind::Type;
            c.text = CString::FromUtf8(RestAfterWords(line, 1)).str();
        } else if (verb == "button") {
            if (!needWords(2) || !number(1, 1, 6, a))
                return fail("button needs a number from 1 to 6: \"" + trimmed + "\"");
            c.kind = ScriptCommand::Kind::Button;
            c.id = int(a);
        } else if (verb == "wakeup") {
            if (!needWords(1))
                return fail("wakeup takes nothing after it: \"" + trimmed + "\"");
            c.kind = ScriptCommand::Kind::WakeUp;
        } else if (verb == "wait") {
            if (!needWords(2) || !number(1, 0, 24LL * 3600 * 1000, a))
                return fail("wait needs milliseconds: \"" + trimmed + "\"");
            c.kind = ScriptCommand::Kind::Wait;
            c.ms = DWORD(a);
        } else if (verb == "shot") {
            if (!needWords(2) || !IsSafeFileName(w[1]))
                return fail("shot needs a plain file name (no folders): \"" + trimmed + "\"");
            c.kind = ScriptCommand::Kind::Shot;
            c.name = w[1];
            if (c.name.size() < 4 || Upper(c.name.substr(c.name.size() - 4)) != ".PNG")
                c.name += ".png";
        } else if (verb == "expect-text") {
            if (w.size() < 2 || !number(1, 0, 0xFFFF, a))
                return fail("expect-text needs a control id: \"" + trimmed + "\"");
            c.kind = ScriptCommand::Kind::ExpectText;
            c.id = int(a);
            std::string expected = RestAfterWords(line, 2);
            if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"')
                expected = expected.substr(1, expected.size() - 2);
            c.text = CString::FromUtf8(expected).str();
        } else if (verb == "expect-focus" || verb == "expect-screen") {
            if (!needWords(2) || !number(1, 0, 0xFFFF, a))
                return fail(verb + " needs an id: \"" + trimmed + "\"");
            c.kind = verb == "expect-focus" ? ScriptCommand::Kind::ExpectFocus : ScriptCommand::Kind::ExpectScreen;
            c.id = int(a);
        } else if (verb == "quit") {
            if (!needWords(1))
                return fail("quit takes nothing after it: \"" + trimmed + "\"");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

bool Script::Load(const std::string& hostPath, Script& out, std::string& error) {
    std::ifstream f(hostPath, std::ios::binary);
    if (!f) {
        error = hostPath + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    return Parse(text.str(), hostPath, out, error);
}
