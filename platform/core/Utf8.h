// Utf8: the one conversion between the system's wide text and UTF-8, used by the string class, the registry file,
// the database values and the host file names.
// Encoding: a code point that UTF-8 cannot carry (a lone surrogate, a value above U+10FFFF) is written as U+FFFD.
// Decoding: an invalid or cut-off sequence becomes one U+FFFD for the longest start of it that could have begun a
// valid sequence (at least one byte), and decoding resumes at the byte that broke it; overlong forms and encoded
// surrogates are invalid.
#pragma once

#include <string>
#include <string_view>

namespace Utf8 {

// Appends the UTF-8 form of one character or of a text to out.
void Append(std::string& out, wchar_t ch);
void Append(std::string& out, std::wstring_view text);
std::string Encode(std::wstring_view text);

// Replaces out with the wide text of the UTF-8 bytes (reusing its buffer).
void DecodeInto(std::wstring& out, std::string_view utf8);
std::wstring Decode(std::string_view utf8);

} // namespace Utf8
