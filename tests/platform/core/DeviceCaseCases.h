// The pairs of names on which the device's case rule is tested, by every layer that compares names: the characters
// where the file paths and the registry once disagreed (dotless i, dotted capital I, final sigma), sharp s, and a few
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters.
#pragma once

struct DeviceCasePair {
    const char* what;
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
};

inline constexpr DeviceCasePair kDeviceCasePairs[] = {
    {"ASCII letters", L"fichte", L"FICHTE", true},
    {"ASCII @ and ` are no letters", L"x@", L"x`", false},
    {"ASCII [ and { are no letters", L"x[", L"x{", false},
    {"umlauts", L"\u00e4\u00f6\u00fc", L"\u00c4\u00d6\u00dc", true},
    {"y with diaeresis and its capital outside Latin-1", L"\u00ff", L"\u0178", true},
    {"division and multiplication signs are no letters", L"\u00f7", L"\u00d7", false},
    {"micro sign is not Greek mu", L"\u00b5", L"\u039c", false},
    {"Latin Extended-A pairs", L"\u017e\u0133", L"\u017d\u0132", true},
    {"dotless i is not I", L"\u0131", L"I", false},
    {"dotless i is not i", L"\u0131", L"i", false},
    {"dotless i is not dotted capital I", L"\u0131", L"\u0130", false},
    {"dotted capital I is not i", L"\u0130", L"i", false},
    {"dotted capital I is not I", L"\u0130", L"I", false},
    {"long s is not S", L"\u017f", L"S", false},
    {"final sigma is sigma", L"\u03c2", L"\u03c3", true},
    {"final sigma is capital sigma", L"\u03c2", L"\u03a3", true},
    {"Greek with dialytika", L"\u03ca\u03cb", L"\u03aa\u03ab", true},
    {"sharp s is not SS", L"stra\u00dfe", L"STRASSE", false},
    {"sharp s is not capital sharp s", L"\u00df", L"\u1e9e", false},
    {"sharp s is itself in any case around it", L"stra\u00dfe", L"STRA\u00dfE", true},
    {"Cyrillic", L"\u044f\u0450\u0461", L"\u042f\u0400\u0460", true},
};
