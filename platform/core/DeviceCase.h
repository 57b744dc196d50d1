// DeviceCase: "letter case does not count", as the device compares names of files, registry keys and values, window
// classes, properties, registered messages, list items, font faces and modules. Two names are equal when their folds
// are equal.
// The fold maps each character to its capital by the simple (one character to one character) upper-case mapping,
// over Latin (ASCII, Latin-1, Latin Extended-A), Greek and Cyrillic, with the exceptions the device makes:
// - dotless i (U+0131) and the long s (U+017F) stay as they are: no character outside ASCII folds onto an ASCII
//   letter, so "ı" is not "I" and "ſ" is not "S"; dotted capital I (U+0130) has no other case and stays too;
// - final sigma (U+03C2) folds with sigma (U+03C3) onto capital sigma (U+03A3);
// - sharp s (U+00DF) has no one-character capital and stays (it is not "SS").
// The registry file stores folded names, so this table is part of its format: a change of it must come with a
// conversion of the stored folds.
// Left out on purpose: locale-dependent rules (Turkish i), the Greek letters with tonos, scripts beyond those above.
#pragma once

#include <string>
#include <string_view>

namespace DeviceCase {

wchar_t Fold(wchar_t ch);
std::wstring Fold(std::wstring_view text);
// Appends the fold of text to out.
void AppendFold(std::wstring& out, std::wstring_view text);
bool Equal(std::wstring_view a, std::wstring_view b);

} // namespace DeviceCase
