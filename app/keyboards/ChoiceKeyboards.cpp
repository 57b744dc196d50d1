// ChoiceKeyboards: the page keyboards that choose an entry of a list: the species screen (species and the twelve
// places of the main species), the growth regions and the two header fields' choices of the list header, and the
// species and tariffs of the region screen.
#include "app/keyboards/KeyHelpers.h"

#include "app/resources/Bitmaps.h"

using namespace keys;

namespace {

constexpr int kHeading = TKS_SMALLBOLD | TKS_INVERTED;

// The twelve places of the main species in three columns of four, each sending its own command 1178 ... 1189.
KeyArray PlaceKeys() {
    KeyArray keys;
    for (int place = 0; place < 12; ++place)
        keys.push_back(Control(121 + 39 * (place / 4), 24 + 35 * (place % 4), 40, 35, g_ktMainSpecies.Entry(place),
                               1178 + place, 0));
    return keys;
}

// A list of one column of five wide entries, with the key back to manual typing (the screen's "Alpha" button).
KeyArray ChoiceListKeys() {
    return Join({
        PageKeys(0, 68, 34, 68),
        SlotGrid({{35, 215}}, {{0, 28}, {27, 28}, {54, 28}, {81, 28}, {108, 28}}, SlotOrder::DownColumns, TKS_LEFT),
        {Control(0, 136, 240, 28, L"Umschaltung zur manuellen Eingabe", 1010, TKS_SMALL | TKS_INVERTED)},
        BottomRow(BottomRowVariant::A, 166),
    });
}

} // namespace

const KeyArray g_keysSpeciesScreen = Join({
    {
        Type(123, 0, 114, 24, L"Ziel", kHeading),
        Type(2, 0, 109, 24, L"Holzarten", kHeading),
    },
    PlaceKeys(),
    PageKeys(24, 94, 34, 70),
    SlotGrid({{35, 40}, {74, 40}}, {{24, 35}, {59, 35}, {94, 35}, {129, 35}}, SlotOrder::DownColumns, 0),
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysRegionChoice = ChoiceListKeys();
const KeyArray g_keysHeaderChoice1 = ChoiceListKeys();
const KeyArray g_keysHeaderChoice2 = ChoiceListKeys();

const KeyArray g_keysRegionSpecies = Join({
    PageKeys(0, 82, 34, 82),
    SlotGrid({{35, 42}, {76, 42}, {117, 42}, {158, 41}, {198, 41}}, {{0, 42}, {41, 42}, {82, 42}, {123, 41}},
             SlotOrder::AcrossRows, 0),
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysRegionTariff = Join({
    PageKeys(0, 82, 34, 82),
    SlotGrid({{35, 103}, {137, 102}}, {{0, 34}, {33, 34}, {66, 34}, {99, 34}, {132, 32}}, SlotOrder::DownColumns,
             TKS_LEFT),
    BottomRow(BottomRowVariant::A, 166),
});

// Eight species a page over seven pages: the species table's entries 57 ... 60 are beyond the last page.
CTalvKeyboard g_kbSpeciesScreen(0, 133, 240, 187, g_keysSpeciesScreen.data(), g_ktSpecies.Table(), g_ktSpecies.Table(),
                                1159, 8, 7);
CTalvKeyboard g_kbRegionChoice(0, 133, 240, 187, g_keysRegionChoice.data(), g_ktRegions.Table(), g_ktRegions.Table(),
                               1105, 5, 10);
CTalvKeyboard g_kbHeaderChoice1(0, 133, 240, 187, g_keysHeaderChoice1.data(), g_ktHeaderChoices1.Table(),
                                g_ktHeaderChoices1.Table(), 1106, 5, 6);
CTalvKeyboard g_kbHeaderChoice2(0, 133, 240, 187, g_keysHeaderChoice2.data(), g_ktHeaderChoices2.Table(),
                                g_ktHeaderChoices2.Table(), 1107, 5, 6);
CTalvKeyboard g_kbRegionSpecies(0, 133, 240, 187, g_keysRegionSpecies.data(), g_ktSpecies.Table(), g_ktSpecies.Table(),
                                1159, 20, 3);
CTalvKeyboard g_kbRegionTariff(0, 133, 240, 187, g_keysRegionTariff.data(), g_ktTariffList.Table(),
                               g_ktTariffList.Table(), 1160, 10, 20);
