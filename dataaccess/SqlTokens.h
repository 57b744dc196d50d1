// SqlTokens: splits a statement text into words, quoted names, literals, numbers and punctuation, with the
// bracket depth of each, so that the statement can be looked at without a keyword inside a literal ever counting.
// Comments are skipped. Left out on purpose: everything a parser does beyond that (grammar, expressions).
#pragma once

#include <string_view>
#include <vector>

namespace SqlTokens {

enum class Kind { Word, Quoted, Literal, Number, Punct };

struct Token {
    Kind kind;
    size_t begin, end; // byte range in the text
    int depth;         // bracket depth at the token
};

// False when a literal, a quoted name, a comment or a bracket is not closed.
bool Split(std::string_view sql, std::vector<Token>& out);

// The token is the keyword (given in upper case), in any case.
bool IsKeyword(std::string_view sql, const Token& t, std::string_view keyword);
bool IsName(const Token& t);
bool IsPunct(std::string_view sql, const Token& t, char c);

} // namespace SqlTokens
