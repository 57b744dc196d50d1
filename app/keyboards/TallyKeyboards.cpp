// TallyKeyboards: the seven keyboards of the tally screen. All begin with the same header keys (species, NA and
// KAL fields, "Etc", and the list title); the main tally keyboard adds the twelve main species, the first NA and
// KAL short codes and the tariff, count, totals and delete keys; the numeric one the main species and digits; the
// page keyboards choose a tariff, a species or a code; the Etc keyboard holds the screen's further commands.
#include "app/keyboards/KeyHelpers.h"

#include "app/resources/Bitmaps.h"

using namespace keys;

namespace {

constexpr int kHeading = TKS_SMALLBOLD | TKS_INVERTED;
constexpr int kLarge = TKS_SMALLBOLD | TKS_NOFRAME | TKS_WRAP;

KeyArray HeaderKeys() {
    return {
        Focus(1, 0, 116, 24, L"Holzarten", 1159, kHeading),
        Focus(121, 0, 36, 24, L"Gü", 1167, kHeading),
        Focus(161, 0, 36, 24, L"Kal", 1169, kHeading),
        Control(201, 0, 38, 24, L"Etc", 1173, kHeading),
        Control(1, 140, 238, 24, g_ktListTitle.Entry(0), 1151, TKS_SMALLBOLD | TKS_LEFT),
    };
}

// The rows of the quick keys: three 30-high rows and a 29-high one below the header.
constexpr Span kQuickRows[] = {{24, 30}, {53, 30}, {82, 30}, {111, 29}};

// A column of four keys, each showing entry first ... first + 3 of a text table and putting it into control id.
template <int N, int W> KeyArray TextColumn(int x, const KeyTextTable<N, W>& texts, int first, int id) {
    KeyArray column;
    for (int row = 0; row < 4; ++row)
        column.push_back(Control(x, kQuickRows[row].pos, 40, kQuickRows[row].size, texts.Entry(first + row), id, 0));
    return column;
}

// Main species 1 ... 12 in three columns at x = 1, 40, 79, into the species field.
KeyArray MainSpeciesKeys() {
    KeyArray keys;
    for (int column = 0; column < 3; ++column) {
        const KeyArray part = TextColumn(1 + 39 * column, g_ktMainSpecies, 4 * column, 1159);
        keys.insert(keys.end(), part.begin(), part.end());
    }
    return keys;
}

} // namespace

const KeyArray g_keysTally = Join({
    HeaderKeys(),
    MainSpeciesKeys(),
    TextColumn(119, g_ktNaShort, 0, 1167),
    TextColumn(159, g_ktKalShort, 0, 1169),
    {
        Focus(199, 24, 40, 30, L"Tarif", 1154, TKS_SMALLBOLD),
        Focus(199, 53, 40, 30, L"Stück", 1157, TKS_SMALLBOLD),
        Control(199, 82, 40, 30, L"", 1150, TKS_WRAP | TKS_BITMAPVCENTER | TKS_SMALL, IDB_PREVIEW_SMALL),
        Control(199, 111, 40, 29, L"", 1153, TKS_BITMAPVCENTER, IDB_CROSS_SMALL),
    },
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysTallyNumeric = Join({
    HeaderKeys(),
    MainSpeciesKeys(),
    {
        Type(119, 24, 41, 30, L"7", TKS_LARGEBOLD),
        Type(119, 53, 41, 30, L"4", TKS_LARGEBOLD),
        Type(119, 82, 41, 30, L"1", TKS_LARGEBOLD),
        Type(119, 111, 80, 29, L"0", TKS_LARGEBOLD),
        Type(159, 24, 40, 30, L"8", TKS_LARGEBOLD),
        Type(159, 53, 40, 30, L"5", TKS_LARGEBOLD),
        Type(159, 82, 40, 29, L"2", TKS_LARGEBOLD),
        Type(199, 24, 40, 30, L"9", TKS_LARGEBOLD),
        Type(199, 53, 40, 30, L"6", TKS_LARGEBOLD),
        Type(199, 82, 40, 30, L"3", TKS_LARGEBOLD),
        Type(199, 111, 40, 29, L".", TKS_LARGEBOLD),
    },
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysTallyTariff = Join({
    HeaderKeys(),
    PageKeys(24, 82, 34, 58),
    SlotGrid({{35, 103}, {137, 102}}, {{24, 30}, {53, 30}, {82, 30}, {111, 29}}, SlotOrder::DownColumns, TKS_LEFT),
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysTallySpecies = Join({
    HeaderKeys(),
    PageKeys(24, 82, 34, 58),
    SlotGrid({{35, 41}, {76, 41}, {117, 41}, {158, 41}, {199, 40}}, {{24, 30}, {53, 30}, {82, 30}, {111, 29}},
             SlotOrder::DownColumns, 0),
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysTallyNA = Join({
    HeaderKeys(),
    PageKeys(24, 82, 34, 58),
    SlotGrid({{35, 204}}, {{24, 30}, {53, 30}, {82, 30}, {111, 29}}, SlotOrder::DownColumns, 0),
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysTallyKAL = g_keysTallyNA;

const KeyArray g_keysEtc = Join({
    HeaderKeys(),
    {
        Control(5, 45, 75, 55, L"\n\nTastatur", 1176, kLarge, IDB_FOLDER_TOOLS),
        Control(90, 45, 60, 70, L"\n\nSatz\nlöschen", 1153, kLarge, IDB_CROSS),
        Control(180, 25, 55, 55, L"\n\nAnfang", 1177, kLarge, IDB_TO_START),
        Control(180, 85, 55, 55, L"\n\nEnde", 1174, kLarge, IDB_TO_END),
    },
    BottomRow(BottomRowVariant::A, 166),
});

CTalvKeyboard g_kbTally(0, 133, 240, 187, g_keysTally.data(), 0, 0);
CTalvKeyboard g_kbTallyNumeric(0, 133, 240, 187, g_keysTallyNumeric.data(), 0, 0);
CTalvKeyboard g_kbTallyTariff(0, 133, 240, 187, g_keysTallyTariff.data(), g_ktTariffChoices.Table(),
                              g_ktTariffChoices.Table(), 1154, 8, 25);
CTalvKeyboard g_kbTallySpecies(0, 133, 240, 187, g_keysTallySpecies.data(), g_ktSpecies.Table(), g_ktSpecies.Table(),
                               1159, 20, 3);
CTalvKeyboard g_kbTallyNA(0, 133, 240, 187, g_keysTallyNA.data(), g_ktNaLong.Table(), g_ktNaShort.Table(), 1167, 4, 3);
CTalvKeyboard g_kbTallyKAL(0, 133, 240, 187, g_keysTallyKAL.data(), g_ktKalLong.Table(), g_ktKalShort.Table(), 1169, 4,
                           3);
CTalvKeyboard g_kbEtc(0, 133, 240, 187, g_keysEtc.data(), 0, 0);
