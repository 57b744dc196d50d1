// Keyboards: every on-screen keyboard of the program, its key array, and the process-wide texts the keys show.
// The keyboards are static objects, complete when the program has loaded (before the first screen is created)
// and never freed; a screen shows one with SetKeyboard(&g_kbAlpha) or a key posting WM_TALV_SETKEYBOARD. Their
// state (shift, held key, current page) belongs to the object, so a keyboard shared by several screens keeps its
// page and shift when the user moves between them.
//
// Texts that change while the program runs live in KeyTextTable buffers that the keys and page tables point at:
// the configuration load and the tally code write them (RefreshKeyboardTexts copies the tariff tables and the
// NA/KAL lists; the list header fills the two header choice lists; the tally screen sets the list title), and a
// key shows the current content the next time it is painted.
//
// Layout of the file group: KeyboardTexts.cpp (the texts), KeyArrays.cpp (bottom rows and the helpers the
// layouts are written with), TypingKeyboards.cpp (letters, symbols, digits), MenuKeyboards.cpp (main menu,
// functions, configuration, settings tabs, the plain bottom row), ListKeyboards.cpp (list selection tabs,
// totals), TallyKeyboards.cpp (the tally screen), ChoiceKeyboards.cpp (species screen, region and header choice
// lists, region species and tariffs).
#pragma once

#include "app/keyboards/KeyTextTable.h"
#include "framework/CTalvKeyboard.h"

#include <vector>

class Configuration;
class TariffTables;

// ---- Process-wide texts ----
// Page tables (labels and entered texts are the same table unless a pair is named).
extern constinit KeyTextTable<60> g_ktSpecies;        // species codes, positions 0 ... 59
extern constinit KeyTextTable<200> g_ktTariffChoices; // tariffs of the species on the tally screen
extern constinit KeyTextTable<200> g_ktTariffList;    // every tariff of the volume table
extern constinit KeyTextTable<50> g_ktRegions;        // growth regions, sorted
extern constinit KeyTextTable<30> g_ktHeaderChoices1; // choices of the first header field of the header page
extern constinit KeyTextTable<30> g_ktHeaderChoices2; // choices of the second header field of the header page
extern constinit KeyTextTable<12> g_ktNaLong;         // NA long names (shown) ...
extern constinit KeyTextTable<12> g_ktNaShort;        // ... and their short codes (entered, and on the tally keys)
extern constinit KeyTextTable<12> g_ktKalLong;        // KAL long names (shown) ...
extern constinit KeyTextTable<12> g_ktKalShort;       // ... and their short codes
// Texts of single keys.
extern constinit KeyTextTable<12> g_ktMainSpecies;  // the twelve main species of the tally and species keys
extern constinit KeyTextTable<1, 96> g_ktListTitle; // "Liste: ..." on the tally keyboards

// Copies the species, main species, tariff choices, tariff list and regions of the tariff tables into the tables
// above. The configuration load calls it after building the tariff tables, the tally screen after every species
// change (the choices change with the species).
void RefreshTariffTexts(const TariffTables& tables);
// Copies the NA and KAL code lists of the loaded configuration.
void RefreshCodeTexts(const Configuration& config);
// Both, from the program's g_tariffTables and g_configuration.
void RefreshKeyboardTexts();
// Sets the list title of the tally keyboards.
void SetListTitle(LPCTSTR pszTitle);

// ---- The bottom rows ----
// Six 40 x 20 keys without frame that show only their bitmap, at x = 0, 40, ... 200. Variant A's second key
// clicks the screen's "Ziff" button (1009); in variant B (screens without a digit keyboard) it does nothing.
enum class BottomRowVariant { A, B };
struct BottomRowKey {
    int x;
    int actionA;
    int actionB;
    UINT bitmap;
};
// The second key's action in variant B: a type key with an empty label, which types nothing.
constexpr int BOTTOM_ROW_NONE = 0;
extern const BottomRowKey g_bottomRow[6];
// The six keys of a variant at height y of a keyboard.
std::vector<CTalvKey> BottomRow(BottomRowVariant variant, int y);

// ---- Key arrays (each ends with the end marker) ----
using KeyArray = std::vector<CTalvKey>;
extern const KeyArray g_keysBottomRow;
extern const KeyArray g_keysMainMenu;
extern const KeyArray g_keysAlpha;
extern const KeyArray g_keysSymbol;
extern const KeyArray g_keysDigit;
extern const KeyArray g_keysSettingsDigit;
extern const KeyArray g_keysLetter;
extern const KeyArray g_keysNumPad;
extern const KeyArray g_keysFunctions;
extern const KeyArray g_keysConfiguration;
extern const KeyArray g_keysPrinterTab;
extern const KeyArray g_keysTransferTab;
extern const KeyArray g_keysListTab1;
extern const KeyArray g_keysListTab2;
extern const KeyArray g_keysListTab3;
extern const KeyArray g_keysTally;
extern const KeyArray g_keysTallyNumeric;
extern const KeyArray g_keysTallyTariff;
extern const KeyArray g_keysTallySpecies;
extern const KeyArray g_keysTallyNA;
extern const KeyArray g_keysTallyKAL;
extern const KeyArray g_keysEtc;
extern const KeyArray g_keysSpeciesScreen;
extern const KeyArray g_keysRegionChoice;
extern const KeyArray g_keysHeaderChoice1;
extern const KeyArray g_keysHeaderChoice2;
extern const KeyArray g_keysTotals;
extern const KeyArray g_keysRegionSpecies;
extern const KeyArray g_keysRegionTariff;

// ---- Keyboards ----
// Screens: system information, list information, cable settings, a tab of the functions screen and of the
// printer and interface settings.
extern CTalvKeyboard g_kbBottomRow; // (0, 299) 240 x 20
extern CTalvKeyboard g_kbMainMenu;  // (0, 70) 240 x 250
// Typing keyboards at (0, 133) 240 x 187.
extern CTalvKeyboard g_kbAlpha;         // letters; configuration, list header, tally, region, settings
extern CTalvKeyboard g_kbSymbol;        // reached from the letters and digits
extern CTalvKeyboard g_kbDigit;         // configuration, list header, region
extern CTalvKeyboard g_kbSettingsDigit; // printer and interface settings (left part free)
extern CTalvKeyboard g_kbLetter;        // list header: letters with "-", switching to the numeric keypad
extern CTalvKeyboard g_kbNumPad;        // list header: digits with blank, switching to the letters
// Functions and settings (0, 70) 240 x 250.
extern CTalvKeyboard g_kbFunctions;
extern CTalvKeyboard g_kbConfiguration;
// Printer and interface settings.
extern CTalvKeyboard g_kbPrinterTab;  // (0, 133) 240 x 187
extern CTalvKeyboard g_kbTransferTab; // (0, 133) 240 x 250
// List selection, one per tab, and the totals screen: (0, 230) 240 x 90.
extern CTalvKeyboard g_kbListTab1;
extern CTalvKeyboard g_kbListTab2;
extern CTalvKeyboard g_kbListTab3;
extern CTalvKeyboard g_kbTotals;
// Tally screen, all at (0, 133) 240 x 187.
extern CTalvKeyboard g_kbTally;        // main tally keyboard (home)
extern CTalvKeyboard g_kbTallyNumeric; // main species and digits
extern CTalvKeyboard g_kbTallyTariff;  // 8 x 25 of g_ktTariffChoices into 1154
extern CTalvKeyboard g_kbTallySpecies; // 20 x 3 of g_ktSpecies into 1159
extern CTalvKeyboard g_kbTallyNA;      // 4 x 3 of g_ktNaLong / g_ktNaShort into 1167
extern CTalvKeyboard g_kbTallyKAL;     // 4 x 3 of g_ktKalLong / g_ktKalShort into 1169
extern CTalvKeyboard g_kbEtc;          // the tally screen's further commands
// Choice keyboards, all at (0, 133) 240 x 187.
extern CTalvKeyboard g_kbSpeciesScreen; // 8 x 7 of g_ktSpecies into 1159 (entries 57 ... 60 not reached)
extern CTalvKeyboard g_kbRegionChoice;  // 5 x 10 of g_ktRegions into 1105
extern CTalvKeyboard g_kbHeaderChoice1; // 5 x 6 of g_ktHeaderChoices1 into 1106 (the target is reset per page)
extern CTalvKeyboard g_kbHeaderChoice2; // 5 x 6 of g_ktHeaderChoices2 into 1107
extern CTalvKeyboard g_kbRegionSpecies; // 20 x 3 of g_ktSpecies into 1159
extern CTalvKeyboard g_kbRegionTariff;  // 10 x 20 of g_ktTariffList into 1160

// Every keyboard above with its name, for tools and tests that walk them all.
struct NamedKeyboard {
    const char* name;
    CTalvKeyboard* keyboard;
};
const std::vector<NamedKeyboard>& AllKeyboards();
