// SqlTokens: the tokens of a statement text (see the header).
#include "dataaccess/SqlTokens.h"

namespace SqlTokens {

namespace {

bool IsWordStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsWordChar(unsigned char c) {
    return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$';
}

} // namespace

bool Split(std::string_view s, std::vector<Token>& out) {
    int depth = 0;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t e = s.find("*/", i + 2);
            if (e == std::string_view::npos)
                return false;
            i = e + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : char(c);
            size_t j = i + 1;
            for (;;) {
                if (j >= n)
                    return false;
                if (s[j] == close) {
                    if (close != ']' && j + 1 < n && s[j + 1] == close) {
                        j += 2; // doubled quote inside
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.push_back({c == '\'' ? Kind::Literal : Kind::Quoted, i, j + 1, depth});
            i = j + 1;
        } else if (IsWordStart(c)) {
            size_t j = i + 1;
            while (j < n && IsWordChar(static_cast<unsigned char>(s[j])))
                ++j;
            out.push_back({Kind::Word, i, j, depth});
            i = j;
        } else if (c >= '0' && c <= '9') {
            size_t j = i + 1;
            while (j < n && (IsWordChar(static_cast<unsigned char>(s[j])) || s[j] == '.'))
                ++j;
            out.push_back({Kind::Number, i, j, depth});
            i = j;
        } else {
            if (c == ')')
                --depth;
            out.push_back({Kind::Punct, i, i + 1, depth});
            if (c == '(')
                ++depth;
            ++i;
        }
    }
    return depth == 0;
}

bool IsKeyword(std::string_view s, const Token& t, std::string_view keyword) {
    if (t.kind != Kind::Word || t.end - t.begin != keyword.size())
        return false;
    for (size_t k = 0; k < keyword.size(); ++k) {
        char c = s[t.begin + k];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != keyword[k])
            return false;
    }
    return true;
}

bool IsName(const Token& t) {
    return t.kind == Kind::Word || t.kind == Kind::Quoted;
}

bool IsPunct(std::string_view s, const Token& t, char c) {
    return t.kind == Kind::Punct && s[t.begin] == c;
}

} // namespace SqlTokens
