// TypingKeyboards: the keyboards that type into the focused control: letters (alphanumeric, and the list header's
// letter keyboard), symbols, digits (digit keyboard, numeric keypad, and the settings screen's digit block).
#include "app/keyboards/KeyHelpers.h"

#include "app/resources/Bitmaps.h"

using namespace keys;

namespace {

// A block of type keys: columns (x, width) by rows (y, height), each cell a label and its shifted label.
struct Cell {
    LPCTSTR label;
    LPCTSTR shifted;
};
template <size_t C, size_t R>
KeyArray TypeGrid(const Span (&columns)[C], const Span (&rows)[R], const Cell (&cells)[R][C], int style = 0) {
    KeyArray grid;
    for (size_t r = 0; r < R; ++r)
        for (size_t c = 0; c < C; ++c)
            grid.push_back(Type(columns[c].pos, rows[r].pos, columns[c].size, rows[r].size, cells[r][c].label,
                                cells[r][c].shifted, style));
    return grid;
}

// Letters: 34 x 33 keys in seven columns and four rows; the shifted label is the capital ("ß" has none).
constexpr Span kLetterColumns[] = {{1, 34}, {35, 34}, {69, 34}, {103, 34}, {137, 34}, {171, 34}, {205, 34}};
constexpr Span kLetterRows[] = {{0, 33}, {33, 33}, {66, 33}, {99, 33}};
constexpr Cell kLetters[4][7] = {
    {{L"a", L"A"}, {L"b", L"B"}, {L"c", L"C"}, {L"d", L"D"}, {L"e", L"E"}, {L"f", L"F"}, {L"ß", L"ß"}},
    {{L"g", L"G"}, {L"h", L"H"}, {L"i", L"I"}, {L"j", L"J"}, {L"k", L"K"}, {L"l", L"L"}, {L"ü", L"Ü"}},
    {{L"m", L"M"}, {L"n", L"N"}, {L"o", L"O"}, {L"p", L"P"}, {L"q", L"Q"}, {L"r", L"R"}, {L"ö", L"Ö"}},
    {{L"s", L"S"}, {L"t", L"T"}, {L"u", L"U"}, {L"v", L"V"}, {L"w", L"W"}, {L"x", L"X"}, {L"ä", L"Ä"}},
};
// The last letter row (y = 132, 32 high) begins with "y", "z" and a wide blank.
KeyArray LastLetterRow() {
    return {Type(1, 132, 34, 32, L"y", L"Y"), Type(35, 132, 34, 32, L"z", L"Z"), Type(69, 132, 68, 32, L" ")};
}

// Symbols: four 40-wide and two 39-wide columns.
constexpr Span kSymbolColumns[] = {{1, 40}, {41, 40}, {81, 40}, {121, 40}, {161, 39}, {200, 39}};
constexpr Span kSymbolRows[] = {{0, 33}, {33, 33}, {66, 33}, {99, 33}};
constexpr Cell kSymbols[4][6] = {
    {{L"!", L"!"}, {L"@", L"@"}, {L"#", L"#"}, {L"$", L"$"}, {L"%", L"%"}, {L"^", L"^"}},
    // "&&" draws one ampersand (a single "&" would underline the next character) and types "&".
    {{L"&&", L"&&"}, {L"*", L"*"}, {L"(", L"("}, {L")", L")"}, {L"=", L"="}, {L"?", L"?"}},
    {{L"+", L"+"}, {L"-", L"-"}, {L"[", L"["}, {L"]", L"]"}, {L"{", L"{"}, {L"}", L"}"}},
    {{L";", L";"}, {L",", L","}, {L".", L"."}, {L"_", L"_"}, {L"\"", L"\""}, {L"\\", L"\\"}},
};

// Digits: 79-, 79- and 80-wide columns of 41-high keys.
constexpr Span kDigitColumns[] = {{1, 79}, {80, 79}, {159, 80}};
constexpr Span kDigitRows[] = {{0, 41}, {41, 41}, {82, 41}};
constexpr Cell kDigits[3][3] = {
    {{L"7", L"7"}, {L"8", L"8"}, {L"9", L"9"}},
    {{L"4", L"4"}, {L"5", L"5"}, {L"6", L"6"}},
    {{L"1", L"1"}, {L"2", L"2"}, {L"3", L"3"}},
};
KeyArray LastDigitRow() {
    return {Type(1, 123, 79, 41, L"0"), Type(80, 123, 79, 41, L".")};
}

constexpr int kTypingLeft = 0, kTypingTop = 133, kTypingWidth = 240, kTypingHeight = 187;

} // namespace

const KeyArray g_keysAlpha = Join({
    TypeGrid(kLetterColumns, kLetterRows, kLetters),
    LastLetterRow(),
    {
        Switch(137, 132, 34, 32, &g_kbDigit, TKS_BITMAPVCENTER, IDB_123),
        Switch(171, 132, 34, 32, &g_kbSymbol, TKS_BITMAPVCENTER, IDB_SYMBOLS),
        Shift(205, 132, 34, 32, TKS_BITMAPVCENTER, IDB_SHIFT),
    },
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysLetter = Join({
    TypeGrid(kLetterColumns, kLetterRows, kLetters),
    LastLetterRow(),
    {
        Type(137, 132, 34, 32, L"-"),
        Switch(171, 132, 34, 32, &g_kbNumPad, TKS_BITMAPVCENTER, IDB_123),
        Shift(205, 132, 34, 32, TKS_BITMAPVCENTER, IDB_SHIFT),
    },
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysSymbol = Join({
    TypeGrid(kSymbolColumns, kSymbolRows, kSymbols),
    {
        Type(1, 132, 40, 32, L"'"),
        Type(41, 132, 40, 32, L"/"),
        Type(81, 132, 40, 32, L":"),
        Type(121, 132, 40, 32, L" "),
        Switch(161, 132, 39, 32, &g_kbDigit, TKS_BITMAPVCENTER, IDB_123),
        Switch(200, 132, 39, 32, &g_kbAlpha, TKS_BITMAPVCENTER, IDB_ABC),
    },
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysDigit = Join({
    TypeGrid(kDigitColumns, kDigitRows, kDigits),
    LastDigitRow(),
    {
        Switch(159, 123, 40, 41, &g_kbSymbol, TKS_BITMAPVCENTER, IDB_SYMBOLS),
        Switch(199, 123, 40, 41, &g_kbAlpha, TKS_BITMAPVCENTER, IDB_ABC),
    },
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysNumPad = Join({
    TypeGrid(kDigitColumns, kDigitRows, kDigits),
    LastDigitRow(),
    {
        Type(159, 123, 40, 41, L" "),
        Switch(199, 123, 40, 41, &g_kbLetter, TKS_BITMAPVCENTER, IDB_ABC),
    },
    BottomRow(BottomRowVariant::A, 166),
});

// The left part stays free for the settings screen's own controls.
const KeyArray g_keysSettingsDigit = Join({
    {
        Type(120, 48, 41, 29, L"7", TKS_LARGEBOLD),
        Type(120, 77, 41, 29, L"4", TKS_LARGEBOLD),
        Type(120, 106, 41, 29, L"1", TKS_LARGEBOLD),
        Type(120, 135, 80, 29, L"0", TKS_LARGEBOLD),
        Type(160, 48, 40, 29, L"8", TKS_LARGEBOLD),
        Type(160, 77, 40, 29, L"5", TKS_LARGEBOLD),
        Type(160, 106, 40, 29, L"2", TKS_LARGEBOLD),
        Type(199, 48, 40, 29, L"9", TKS_LARGEBOLD),
        Type(199, 77, 40, 29, L"6", TKS_LARGEBOLD),
        Type(199, 106, 40, 29, L"3", TKS_LARGEBOLD),
        Type(199, 135, 40, 29, L".", TKS_LARGEBOLD),
    },
    BottomRow(BottomRowVariant::A, 166),
});

CTalvKeyboard g_kbAlpha(kTypingLeft, kTypingTop, kTypingWidth, kTypingHeight, g_keysAlpha.data(), 0, 0);
CTalvKeyboard g_kbLetter(kTypingLeft, kTypingTop, kTypingWidth, kTypingHeight, g_keysLetter.data(), 0, 0);
CTalvKeyboard g_kbSymbol(kTypingLeft, kTypingTop, kTypingWidth, kTypingHeight, g_keysSymbol.data(), 0, 0);
CTalvKeyboard g_kbDigit(kTypingLeft, kTypingTop, kTypingWidth, kTypingHeight, g_keysDigit.data(), 0, 0);
CTalvKeyboard g_kbNumPad(kTypingLeft, kTypingTop, kTypingWidth, kTypingHeight, g_keysNumPad.data(), 0, 0);
CTalvKeyboard g_kbSettingsDigit(kTypingLeft, kTypingTop, kTypingWidth, kTypingHeight, g_keysSettingsDigit.data(), 0, 0);
