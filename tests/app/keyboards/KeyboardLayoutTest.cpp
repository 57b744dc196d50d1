// The keyboards as data: where each keyboard sits and how it pages, a sample of keys of every keyboard (position,
// size, text, action, style, bitmap), the bottom rows, and the properties every layout must have (keys on the
// screen, page slots complete, bitmaps and switch targets that exist, which table entries paging reaches).
#include "app/data/Configuration.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/Bitmaps.h"
#include "platform/mfc/CBitmap.h"
#include "platform/gfx/Gdi.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>

namespace {

std::string Narrow(LPCTSTR psz) {
    std::string s;
    for (; psz && *psz; ++psz)
        s += *psz < 0x80 ? char(*psz) : '?';
    return s;
}

int KeyCount(const CTalvKeyboard& kb) {
    int n = 0;
    while (!kb.m_pKeys[n].m_bEnd)
        ++n;
    return n;
}

// The key whose top left corner is (x, y), relative to the keyboard; null when there is none.
const CTalvKey* KeyAt(const CTalvKeyboard& kb, int x, int y) {
    for (int i = 0; !kb.m_pKeys[i].m_bEnd; ++i)
        if (kb.m_pKeys[i].m_nLeft == x && kb.m_pKeys[i].m_nTop == y)
            return &kb.m_pKeys[i];
    return nullptr;
}

bool SameText(LPCTSTR a, LPCTSTR b) {
    return a && b && std::wcscmp(a, b) == 0;
}

// ---- Keyboards ----

struct BoardCase {
    const char* name;
    CTalvKeyboard* kb;
    int left, top, width, height;
    int keysPerPage, pages, target;
    const LPCTSTR* labels; // page labels (null without pages)
    const LPCTSTR* texts;  // page texts
    int bottomY;
    BottomRowVariant variant;
};

const BoardCase kBoards[] = {
    {"BottomRow", &g_kbBottomRow, 0, 299, 240, 20, 0, 0, 0, nullptr, nullptr, 0, BottomRowVariant::A},
    {"MainMenu", &g_kbMainMenu, 0, 70, 240, 250, 0, 0, 0, nullptr, nullptr, 229, BottomRowVariant::B},
    {"Alpha", &g_kbAlpha, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"Symbol", &g_kbSymbol, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"Digit", &g_kbDigit, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"SettingsDigit", &g_kbSettingsDigit, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"Letter", &g_kbLetter, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"NumPad", &g_kbNumPad, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"Functions", &g_kbFunctions, 0, 70, 240, 250, 0, 0, 0, nullptr, nullptr, 229, BottomRowVariant::B},
    {"Configuration", &g_kbConfiguration, 0, 70, 240, 250, 0, 0, 0, nullptr, nullptr, 229, BottomRowVariant::B},
    {"PrinterTab", &g_kbPrinterTab, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"TransferTab", &g_kbTransferTab, 0, 133, 240, 250, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"ListTab1", &g_kbListTab1, 0, 230, 240, 90, 0, 0, 0, nullptr, nullptr, 69, BottomRowVariant::B},
    {"ListTab2", &g_kbListTab2, 0, 230, 240, 90, 0, 0, 0, nullptr, nullptr, 69, BottomRowVariant::B},
    {"ListTab3", &g_kbListTab3, 0, 230, 240, 90, 0, 0, 0, nullptr, nullptr, 69, BottomRowVariant::B},
    {"Totals", &g_kbTotals, 0, 230, 240, 90, 0, 0, 0, nullptr, nullptr, 69, BottomRowVariant::B},
    {"Tally", &g_kbTally, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"TallyNumeric", &g_kbTallyNumeric, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"TallyTariff", &g_kbTallyTariff, 0, 133, 240, 187, 8, 25, 1154, g_ktTariffChoices.Table(),
     g_ktTariffChoices.Table(), 166, BottomRowVariant::A},
    {"TallySpecies", &g_kbTallySpecies, 0, 133, 240, 187, 20, 3, 1159, g_ktSpecies.Table(), g_ktSpecies.Table(), 166,
     BottomRowVariant::A},
    {"TallyNA", &g_kbTallyNA, 0, 133, 240, 187, 4, 3, 1167, g_ktNaLong.Table(), g_ktNaShort.Table(), 166,
     BottomRowVariant::A},
    {"TallyKAL", &g_kbTallyKAL, 0, 133, 240, 187, 4, 3, 1169, g_ktKalLong.Table(), g_ktKalShort.Table(), 166,
     BottomRowVariant::A},
    {"Etc", &g_kbEtc, 0, 133, 240, 187, 0, 0, 0, nullptr, nullptr, 166, BottomRowVariant::A},
    {"SpeciesScreen", &g_kbSpeciesScreen, 0, 133, 240, 187, 8, 7, 1159, g_ktSpecies.Table(), g_ktSpecies.Table(), 166,
     BottomRowVariant::A},
    {"RegionChoice", &g_kbRegionChoice, 0, 133, 240, 187, 5, 10, 1105, g_ktRegions.Table(), g_ktRegions.Table(), 166,
     BottomRowVariant::A},
    {"HeaderChoice1", &g_kbHeaderChoice1, 0, 133, 240, 187, 5, 6, 1106, g_ktHeaderChoices1.Table(),
     g_ktHeaderChoices1.Table(), 166, BottomRowVariant::A},
    {"HeaderChoice2", &g_kbHeaderChoice2, 0, 133, 240, 187, 5, 6, 1107, g_ktHeaderChoices2.Table(),
     g_ktHeaderChoices2.Table(), 166, BottomRowVariant::A},
    {"RegionSpecies", &g_kbRegionSpecies, 0, 133, 240, 187, 20, 3, 1159, g_ktSpecies.Table(), g_ktSpecies.Table(), 166,
     BottomRowVariant::A},
    {"RegionTariff", &g_kbRegionTariff, 0, 133, 240, 187, 10, 20, 1160, g_ktTariffList.Table(), g_ktTariffList.Table(),
     166, BottomRowVariant::A},
};

TEST(KeyboardLayout, EveryKeyboardSitsWhereItsScreenExpectsItAndPagesItsTable) {
    EXPECT_EQ(std::size(kBoards), AllKeyboards().size()) << "a keyboard is missing from one of the two lists";
    for (const BoardCase& b : kBoards) {
        SCOPED_TRACE(b.name);
        const CTalvKeyboard& kb = *b.kb;
        EXPECT_EQ(kb.m_nLeft, b.left);
        EXPECT_EQ(kb.m_nTop, b.top);
        EXPECT_EQ(kb.m_nWidth, b.width);
        EXPECT_EQ(kb.m_nHeight, b.height);
        EXPECT_EQ(kb.m_nKeysPerPage, b.keysPerPage);
        EXPECT_EQ(kb.m_nLastPage, b.pages);
        EXPECT_EQ(kb.m_nCurPage, b.pages ? 1 : 0);
        EXPECT_EQ(kb.m_nPageTarget, b.target);
        EXPECT_EQ(kb.m_ppPageLabels, b.labels);
        EXPECT_EQ(kb.m_ppPageTexts, b.texts);
        EXPECT_EQ(kb.m_pPageValues, nullptr);
        EXPECT_EQ(kb.m_pNext, nullptr);
        EXPECT_FALSE(kb.m_bShift);
        EXPECT_EQ(kb.m_nPressedKey, -1);
    }
}

TEST(KeyboardLayout, EveryKeyboardEndsWithItsBottomRow) {
    for (const BoardCase& b : kBoards) {
        SCOPED_TRACE(b.name);
        const int n = KeyCount(*b.kb);
        ASSERT_GE(n, 6);
        for (int i = 0; i < 6; ++i) {
            const CTalvKey& key = b.kb->m_pKeys[n - 6 + i];
            const BottomRowKey& col = g_bottomRow[i];
            EXPECT_EQ(key.m_nLeft, 40 * i);
            EXPECT_EQ(key.m_nTop, b.bottomY);
            EXPECT_EQ(key.m_nWidth, 40);
            EXPECT_EQ(key.m_nHeight, 20);
            EXPECT_EQ(key.m_nStyle, TKS_NOFRAME);
            EXPECT_EQ(key.m_nBitmap, int(col.bitmap));
            EXPECT_EQ(key.m_nAction, b.variant == BottomRowVariant::A ? col.actionA : col.actionB);
            EXPECT_EQ(key.m_nFocusID, 0);
            EXPECT_EQ(key.m_nMessage, 0u);
            EXPECT_TRUE(SameText(key.m_pszLabel, L""));
        }
    }
}

TEST(KeyboardLayout, TheBottomRowsActAsTheirColumnsSay) {
    struct Column {
        int x;
        int actionA, actionB;
        UINT bitmap;
    };
    const Column expected[] = {
        {0, TKA_CANCEL, TKA_CANCEL, 132},   {40, 1009, TKA_TYPE, 129},      {80, TKA_TAB, TKA_TAB, 133},
        {120, TKA_DELETE, TKA_DELETE, 131}, {160, TKA_BACK, TKA_BACK, 130}, {200, TKA_OK, TKA_OK, 134},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g_bottomRow[i].x, expected[i].x);
        EXPECT_EQ(g_bottomRow[i].actionA, expected[i].actionA);
        EXPECT_EQ(g_bottomRow[i].actionB, expected[i].actionB);
        EXPECT_EQ(g_bottomRow[i].bitmap, expected[i].bitmap);
    }
    // The "Ziff" key of variant B has nothing to type: an empty label with no shifted text, no message.
    const std::vector<CTalvKey> b = BottomRow(BottomRowVariant::B, 229);
    EXPECT_TRUE(SameText(b[1].m_pszLabel, L""));
    EXPECT_TRUE(SameText(b[1].m_pszShiftLabel, L""));
    EXPECT_EQ(b[1].m_nFocusID, 0);
    EXPECT_EQ(b[1].m_nMessage, 0u);
}

// ---- A sample of keys of every keyboard ----

enum class Text { Exact, Live }; // Live: the key must show this very buffer (a text that changes at run time)
struct KeyCase {
    CTalvKeyboard* kb;
    int x, y, w, h;
    LPCTSTR label;   // null for page slots
    LPCTSTR shifted; // null: the same as the label
    int action;
    int focus;
    int style;
    UINT bitmap;
    int slot;
    CTalvKeyboard* switchTo = nullptr;
    Text text = Text::Exact;
};

constexpr int V = TKS_BITMAPVCENTER;
constexpr int kLarge = 0x31;
constexpr int kHead = 0x03;

const KeyCase kKeys[] = {
    // Letters.
    {&g_kbAlpha, 1, 0, 34, 33, L"a", L"A", 0, 0, 0, 0, -1},
    {&g_kbAlpha, 205, 0, 34, 33, L"ß", L"ß", 0, 0, 0, 0, -1},
    {&g_kbAlpha, 171, 33, 34, 33, L"l", L"L", 0, 0, 0, 0, -1},
    {&g_kbAlpha, 205, 99, 34, 33, L"ä", L"Ä", 0, 0, 0, 0, -1},
    {&g_kbAlpha, 35, 132, 34, 32, L"z", L"Z", 0, 0, 0, 0, -1},
    {&g_kbAlpha, 69, 132, 68, 32, L" ", nullptr, 0, 0, 0, 0, -1},
    {&g_kbAlpha, 137, 132, 34, 32, L"", nullptr, 0, 0, V, 138, -1, &g_kbDigit},
    {&g_kbAlpha, 171, 132, 34, 32, L"", nullptr, 0, 0, V, 136, -1, &g_kbSymbol},
    {&g_kbAlpha, 205, 132, 34, 32, L"shift", L"shift", 0, 0, V, 135, -1},
    {&g_kbLetter, 103, 66, 34, 33, L"p", L"P", 0, 0, 0, 0, -1},
    {&g_kbLetter, 137, 132, 34, 32, L"-", nullptr, 0, 0, 0, 0, -1},
    {&g_kbLetter, 171, 132, 34, 32, L"", nullptr, 0, 0, V, 138, -1, &g_kbNumPad},
    {&g_kbLetter, 205, 132, 34, 32, L"shift", L"shift", 0, 0, V, 135, -1},
    // Symbols.
    {&g_kbSymbol, 41, 0, 40, 33, L"@", nullptr, 0, 0, 0, 0, -1},
    {&g_kbSymbol, 200, 0, 39, 33, L"^", nullptr, 0, 0, 0, 0, -1},
    {&g_kbSymbol, 1, 33, 40, 33, L"&&", nullptr, 0, 0, 0, 0, -1},
    {&g_kbSymbol, 161, 66, 39, 33, L"{", nullptr, 0, 0, 0, 0, -1},
    {&g_kbSymbol, 161, 99, 39, 33, L"\"", nullptr, 0, 0, 0, 0, -1},
    {&g_kbSymbol, 200, 99, 39, 33, L"\\", nullptr, 0, 0, 0, 0, -1},
    {&g_kbSymbol, 1, 132, 40, 32, L"'", nullptr, 0, 0, 0, 0, -1},
    {&g_kbSymbol, 121, 132, 40, 32, L" ", nullptr, 0, 0, 0, 0, -1},
    {&g_kbSymbol, 161, 132, 39, 32, L"", nullptr, 0, 0, V, 138, -1, &g_kbDigit},
    {&g_kbSymbol, 200, 132, 39, 32, L"", nullptr, 0, 0, V, 137, -1, &g_kbAlpha},
    // Digits.
    {&g_kbDigit, 1, 0, 79, 41, L"7", nullptr, 0, 0, 0, 0, -1},
    {&g_kbDigit, 159, 0, 80, 41, L"9", nullptr, 0, 0, 0, 0, -1},
    {&g_kbDigit, 80, 82, 79, 41, L"2", nullptr, 0, 0, 0, 0, -1},
    {&g_kbDigit, 80, 123, 79, 41, L".", nullptr, 0, 0, 0, 0, -1},
    {&g_kbDigit, 159, 123, 40, 41, L"", nullptr, 0, 0, V, 136, -1, &g_kbSymbol},
    {&g_kbDigit, 199, 123, 40, 41, L"", nullptr, 0, 0, V, 137, -1, &g_kbAlpha},
    {&g_kbNumPad, 1, 123, 79, 41, L"0", nullptr, 0, 0, 0, 0, -1},
    {&g_kbNumPad, 159, 123, 40, 41, L" ", nullptr, 0, 0, 0, 0, -1},
    {&g_kbNumPad, 199, 123, 40, 41, L"", nullptr, 0, 0, V, 137, -1, &g_kbLetter},
    {&g_kbSettingsDigit, 120, 48, 41, 29, L"7", nullptr, 0, 0, TKS_LARGEBOLD, 0, -1},
    {&g_kbSettingsDigit, 120, 135, 80, 29, L"0", nullptr, 0, 0, TKS_LARGEBOLD, 0, -1},
    {&g_kbSettingsDigit, 199, 135, 40, 29, L".", nullptr, 0, 0, TKS_LARGEBOLD, 0, -1},
    // Menus and settings.
    {&g_kbMainMenu, 5, 10, 115, 80, L"\n\nNeue Liste\nanlegen", nullptr, 1004, 0, kLarge, 144, -1},
    {&g_kbMainMenu, 120, 10, 115, 80, L"\n\nListe\nauswählen", nullptr, 1006, 0, kLarge, 142, -1},
    {&g_kbMainMenu, 5, 115, 115, 80, L"\n\nSystem-Info\n", nullptr, 1005, 0, kLarge, 141, -1},
    {&g_kbMainMenu, 120, 115, 115, 80, L"\n\nFunktionen/\nEinstellungen", nullptr, 1007, 0, kLarge, 143, -1},
    {&g_kbFunctions, 5, 5, 75, 70, L"\n\nKommuni-\nkation", nullptr, 1020, 0, kLarge, 155, -1},
    {&g_kbFunctions, 80, 5, 90, 70, L"\n\nDatenbank\ninitialisieren", nullptr, 1019, 0, kLarge, 153, -1},
    {&g_kbFunctions, 170, 5, 70, 70, L"\n\nReset", nullptr, 1045, 0, kLarge, 154, -1},
    {&g_kbFunctions, 20, 130, 200, 45, L"Daten wiederherstellen", nullptr, 1047, 0, 0, 0, -1},
    {&g_kbConfiguration, 5, 0, 230, 23, L"Allgemeine Konfiguration", nullptr, 0, 0, TKS_INVERTED, 0, -1},
    {&g_kbConfiguration, 5, 62, 115, 40, L"Tarif-Zuordnung", nullptr, 1037, 0, TKS_SMALLBOLD, 0, -1},
    {&g_kbConfiguration, 70, 112, 99, 80, L"\n\nKonfiguration\nladen", nullptr, 1030, 0, kLarge, 157, -1},
    {&g_kbPrinterTab, 1, 115, 238, 49, L"Testausdruck", nullptr, 1070, 0, 0, 0, -1},
    {&g_kbTransferTab, 5, 35, 110, 30, L"FTP", nullptr, 1079, 0, TKS_SMALLBOLD, 0, -1},
    {&g_kbTransferTab, 120, 35, 115, 30, L"Einstellungen", nullptr, 1080, 0, TKS_SMALLBOLD, 0, -1},
    // List selection and totals.
    {&g_kbListTab1, 0, 0, 70, 68, L"\n\nHolz-\naufnahme", nullptr, 1147, 0, kLarge, 142, -1},
    {&g_kbListTab1, 70, 0, 50, 55, L"\n\nModell", nullptr, 1156, 0, kLarge, 162, -1},
    {&g_kbListTab1, 160, 0, 40, 45, L"", nullptr, 1153, 0, TKS_NOFRAME, 153, -1},
    {&g_kbListTab1, 200, 0, 40, 45, L"", nullptr, 1004, 0, TKS_NOFRAME, 144, -1},
    {&g_kbListTab2, 0, 0, 70, 68, L"\n\nListen\nsenden", nullptr, 1150, 0, kLarge, 161, -1},
    {&g_kbListTab2, 160, 0, 80, 68, L"\n\nDÜ\nmarkieren", nullptr, 1146, 0, kLarge, 162, -1},
    {&g_kbListTab3, 0, 0, 80, 68, L"\n\nVorschau", nullptr, 1149, 0, kLarge, 163, -1},
    {&g_kbListTab3, 160, 0, 80, 68, L"\n\nAusdruck\nSortiment", nullptr, 1154, 0, kLarge, 172, -1},
    {&g_kbTotals, 0, 0, 70, 68, L"\n\nAusdruck\nAufnahme", nullptr, 1157, 0, kLarge, 172, -1},
    {&g_kbTotals, 80, 0, 70, 68, L"\n\nAusdruck\nSortiment", nullptr, 1154, 0, kLarge, 172, -1},
    // Tally.
    {&g_kbTally, 1, 0, 116, 24, L"Holzarten", nullptr, 0, 1159, kHead, 0, -1},
    {&g_kbTally, 121, 0, 36, 24, L"Gü", nullptr, 0, 1167, kHead, 0, -1},
    {&g_kbTally, 201, 0, 38, 24, L"Etc", nullptr, 1173, 0, kHead, 0, -1},
    {&g_kbTally, 1, 140, 238, 24, g_ktListTitle.Entry(0), nullptr, 1151, 0, 0x05, 0, -1, nullptr, Text::Live},
    {&g_kbTally, 1, 24, 40, 30, g_ktMainSpecies.Entry(0), nullptr, 1159, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbTally, 40, 53, 40, 30, g_ktMainSpecies.Entry(5), nullptr, 1159, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbTally, 79, 111, 40, 29, g_ktMainSpecies.Entry(11), nullptr, 1159, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbTally, 119, 53, 40, 30, g_ktNaShort.Entry(1), nullptr, 1167, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbTally, 159, 111, 40, 29, g_ktKalShort.Entry(3), nullptr, 1169, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbTally, 199, 24, 40, 30, L"Tarif", nullptr, 0, 1154, TKS_SMALLBOLD, 0, -1},
    {&g_kbTally, 199, 53, 40, 30, L"Stück", nullptr, 0, 1157, TKS_SMALLBOLD, 0, -1},
    {&g_kbTally, 199, 82, 40, 30, L"", nullptr, 1150, 0, 0xE0, 166, -1},
    {&g_kbTally, 199, 111, 40, 29, L"", nullptr, 1153, 0, V, 178, -1},
    {&g_kbTallyNumeric, 161, 0, 36, 24, L"Kal", nullptr, 0, 1169, kHead, 0, -1},
    {&g_kbTallyNumeric, 79, 24, 40, 30, g_ktMainSpecies.Entry(8), nullptr, 1159, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbTallyNumeric, 119, 111, 80, 29, L"0", nullptr, 0, 0, TKS_LARGEBOLD, 0, -1},
    {&g_kbTallyNumeric, 159, 82, 40, 29, L"2", nullptr, 0, 0, TKS_LARGEBOLD, 0, -1},
    {&g_kbTallyNumeric, 199, 111, 40, 29, L".", nullptr, 0, 0, TKS_LARGEBOLD, 0, -1},
    {&g_kbTallyTariff, 1, 24, 34, 58, L"page_up", L"page_up", 0, 0, V, 167, -1},
    {&g_kbTallyTariff, 1, 82, 34, 58, L"page_down", L"page_down", 0, 0, V, 168, -1},
    {&g_kbTallyTariff, 35, 111, 103, 29, nullptr, nullptr, 0, 0, TKS_LEFT, 0, 3},
    {&g_kbTallyTariff, 137, 24, 102, 30, nullptr, nullptr, 0, 0, TKS_LEFT, 0, 4},
    {&g_kbTallyTariff, 1, 140, 238, 24, g_ktListTitle.Entry(0), nullptr, 1151, 0, 0x05, 0, -1, nullptr, Text::Live},
    {&g_kbTallySpecies, 76, 24, 41, 30, nullptr, nullptr, 0, 0, 0, 0, 4},
    {&g_kbTallySpecies, 117, 53, 41, 30, nullptr, nullptr, 0, 0, 0, 0, 9},
    {&g_kbTallySpecies, 199, 111, 40, 29, nullptr, nullptr, 0, 0, 0, 0, 19},
    {&g_kbTallyNA, 35, 82, 204, 30, nullptr, nullptr, 0, 0, 0, 0, 2},
    {&g_kbTallyKAL, 35, 111, 204, 29, nullptr, nullptr, 0, 0, 0, 0, 3},
    {&g_kbTallyKAL, 1, 82, 34, 58, L"page_down", L"page_down", 0, 0, V, 168, -1},
    {&g_kbEtc, 5, 45, 75, 55, L"\n\nTastatur", nullptr, 1176, 0, kLarge, 143, -1},
    {&g_kbEtc, 90, 45, 60, 70, L"\n\nSatz\nlöschen", nullptr, 1153, 0, kLarge, 153, -1},
    {&g_kbEtc, 180, 25, 55, 55, L"\n\nAnfang", nullptr, 1177, 0, kLarge, 170, -1},
    {&g_kbEtc, 180, 85, 55, 55, L"\n\nEnde", nullptr, 1174, 0, kLarge, 169, -1},
    // Choosers.
    {&g_kbSpeciesScreen, 123, 0, 114, 24, L"Ziel", nullptr, 0, 0, kHead, 0, -1},
    {&g_kbSpeciesScreen, 2, 0, 109, 24, L"Holzarten", nullptr, 0, 0, kHead, 0, -1},
    {&g_kbSpeciesScreen, 121, 24, 40, 35, g_ktMainSpecies.Entry(0), nullptr, 1178, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbSpeciesScreen, 160, 59, 40, 35, g_ktMainSpecies.Entry(5), nullptr, 1183, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbSpeciesScreen, 199, 129, 40, 35, g_ktMainSpecies.Entry(11), nullptr, 1189, 0, 0, 0, -1, nullptr, Text::Live},
    {&g_kbSpeciesScreen, 1, 94, 34, 70, L"page_down", L"page_down", 0, 0, V, 168, -1},
    {&g_kbSpeciesScreen, 74, 24, 40, 35, nullptr, nullptr, 0, 0, 0, 0, 4},
    {&g_kbSpeciesScreen, 35, 129, 40, 35, nullptr, nullptr, 0, 0, 0, 0, 3},
    {&g_kbRegionChoice, 1, 0, 34, 68, L"page_up", L"page_up", 0, 0, V, 167, -1},
    {&g_kbRegionChoice, 35, 108, 215, 28, nullptr, nullptr, 0, 0, TKS_LEFT, 0, 4},
    {&g_kbRegionChoice, 0, 136, 240, 28, L"Umschaltung zur manuellen Eingabe", nullptr, 1010, 0, 0x82, 0, -1},
    {&g_kbHeaderChoice1, 35, 27, 215, 28, nullptr, nullptr, 0, 0, TKS_LEFT, 0, 1},
    {&g_kbHeaderChoice2, 0, 136, 240, 28, L"Umschaltung zur manuellen Eingabe", nullptr, 1010, 0, 0x82, 0, -1},
    {&g_kbRegionSpecies, 1, 82, 34, 82, L"page_down", L"page_down", 0, 0, V, 168, -1},
    {&g_kbRegionSpecies, 76, 0, 42, 42, nullptr, nullptr, 0, 0, 0, 0, 1},
    {&g_kbRegionSpecies, 35, 41, 42, 42, nullptr, nullptr, 0, 0, 0, 0, 5},
    {&g_kbRegionSpecies, 198, 123, 41, 41, nullptr, nullptr, 0, 0, 0, 0, 19},
    {&g_kbRegionTariff, 137, 0, 102, 34, nullptr, nullptr, 0, 0, TKS_LEFT, 0, 5},
    {&g_kbRegionTariff, 35, 132, 103, 32, nullptr, nullptr, 0, 0, TKS_LEFT, 0, 4},
    {&g_kbRegionTariff, 137, 132, 102, 32, nullptr, nullptr, 0, 0, TKS_LEFT, 0, 9},
};

std::string NameOf(const CTalvKeyboard* kb) {
    for (const NamedKeyboard& n : AllKeyboards())
        if (n.keyboard == kb)
            return n.name;
    return "?";
}

TEST(KeyboardLayout, KeysSitWhereTheLayoutPutsThemAndDoWhatItSays) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(NameOf(c.kb) + " key at " + std::to_string(c.x) + "," + std::to_string(c.y) + " " +
                     Narrow(c.label));
        const CTalvKey* key = KeyAt(*c.kb, c.x, c.y);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->m_nWidth, c.w);
        EXPECT_EQ(key->m_nHeight, c.h);
        EXPECT_EQ(key->m_nStyle, c.style);
        EXPECT_EQ(key->m_nBitmap, int(c.bitmap));
        EXPECT_EQ(key->m_nPageSlot, c.slot);
        if (c.slot >= 0) {
            EXPECT_EQ(key->m_pszLabel, nullptr); // a slot shows its page entry
            continue;
        }
        if (c.text == Text::Live) {
            EXPECT_EQ(key->m_pszLabel, c.label) << "the key must show the run-time text itself";
        } else {
            EXPECT_TRUE(SameText(key->m_pszLabel, c.label)) << Narrow(key->m_pszLabel);
            EXPECT_TRUE(SameText(key->m_pszShiftLabel, c.shifted ? c.shifted : c.label));
        }
        if (c.switchTo) {
            EXPECT_EQ(key->m_nMessage, WM_TALV_SETKEYBOARD);
            EXPECT_EQ(key->m_lParam, reinterpret_cast<LPARAM>(c.switchTo));
        } else {
            EXPECT_EQ(key->m_nMessage, 0u);
            EXPECT_EQ(key->m_nAction, c.action);
            EXPECT_EQ(key->m_nFocusID, c.focus);
        }
    }
}

TEST(KeyboardLayout, AllTallyKeyboardsBeginWithTheSameHeaderKeys) {
    CTalvKeyboard* const tally[] = {&g_kbTally,   &g_kbTallyNumeric, &g_kbTallyTariff, &g_kbTallySpecies,
                                    &g_kbTallyNA, &g_kbTallyKAL,     &g_kbEtc};
    for (CTalvKeyboard* kb : tally) {
        SCOPED_TRACE(NameOf(kb));
        for (int i = 0; i < 5; ++i) {
            const CTalvKey& a = g_kbTally.m_pKeys[i];
            const CTalvKey& b = kb->m_pKeys[i];
            EXPECT_EQ(b.m_nLeft, a.m_nLeft);
            EXPECT_EQ(b.m_nTop, a.m_nTop);
            EXPECT_EQ(b.m_nWidth, a.m_nWidth);
            EXPECT_EQ(b.m_pszLabel, a.m_pszLabel);
            EXPECT_EQ(b.m_nAction, a.m_nAction);
            EXPECT_EQ(b.m_nFocusID, a.m_nFocusID);
            EXPECT_EQ(b.m_nStyle, a.m_nStyle);
        }
    }
}

// ---- What every layout must have ----

TEST(KeyboardLayout, EveryKeyIsOnTheScreenAndEveryBitmapAndSwitchTargetExists) {
    std::set<const CTalvKeyboard*> boards;
    for (const NamedKeyboard& n : AllKeyboards())
        boards.insert(n.keyboard);
    const std::set<const CTalvKeyboard*> choiceLists = {&g_kbRegionChoice, &g_kbHeaderChoice1, &g_kbHeaderChoice2};
    for (const NamedKeyboard& n : AllKeyboards()) {
        SCOPED_TRACE(n.name);
        const CTalvKeyboard& kb = *n.keyboard;
        ASSERT_FALSE(kb.IsEmpty());
        for (int i = 0; !kb.m_pKeys[i].m_bEnd; ++i) {
            SCOPED_TRACE("key " + std::to_string(i));
            const CTalvKey& key = kb.m_pKeys[i];
            const RECT r = kb.KeyRect(i);
            EXPECT_GT(key.m_nWidth, 0);
            EXPECT_GT(key.m_nHeight, 0);
            EXPECT_GE(r.left, kb.m_nLeft);
            EXPECT_GE(r.top, kb.m_nTop);
            // The entries of the choice lists are 215 wide from x = 35 and end 10 pixels past the display's edge;
            // their text is left-aligned, so what they show is on the display.
            const bool choiceEntry = key.m_nPageSlot >= 0 && choiceLists.count(n.keyboard);
            EXPECT_LE(r.right, choiceEntry ? 250 : 240);
            EXPECT_LE(r.bottom, 320);
            if (key.m_nBitmap) {
                const HBITMAP h = LoadBitmapResource(UINT(key.m_nBitmap));
                EXPECT_NE(h, nullptr) << "bitmap " << key.m_nBitmap;
                ::DeleteObject(h);
            }
            if (key.m_nMessage == WM_TALV_SETKEYBOARD) {
                EXPECT_TRUE(boards.count(reinterpret_cast<const CTalvKeyboard*>(key.m_lParam)));
            }
            // The engine needs a label to post a key's message.
            if (key.m_nMessage) {
                EXPECT_NE(key.m_pszLabel, nullptr);
            }
        }
    }
}

TEST(KeyboardLayout, PageKeyboardsHaveEachSlotOnceAndBothPageKeys) {
    for (const NamedKeyboard& n : AllKeyboards()) {
        SCOPED_TRACE(n.name);
        const CTalvKeyboard& kb = *n.keyboard;
        std::multiset<int> slots;
        int pageKeys = 0;
        for (int i = 0; !kb.m_pKeys[i].m_bEnd; ++i) {
            if (kb.m_pKeys[i].m_nPageSlot >= 0)
                slots.insert(kb.m_pKeys[i].m_nPageSlot);
            const LPCTSTR label = kb.m_pKeys[i].m_pszLabel;
            pageKeys += SameText(label, L"page_up") + SameText(label, L"page_down");
        }
        std::multiset<int> expected;
        for (int s = 0; s < kb.m_nKeysPerPage; ++s)
            expected.insert(s);
        EXPECT_EQ(slots, expected);
        EXPECT_EQ(pageKeys, kb.HasPages() ? 2 : 0);
    }
}

// Which entries of its table a page keyboard reaches by paging from the first page to the last.
TEST(KeyboardLayout, PagingReachesTheWholeTableExceptOnTheSpeciesScreen) {
    struct Case {
        CTalvKeyboard* kb;
        int tableSize;
        int reached; // entries 0 .. reached-1, every one of them
    };
    const Case cases[] = {
        {&g_kbSpeciesScreen, 60, 56}, // 8 x 7: entries 57 ... 60 are out of reach
        {&g_kbTallySpecies, 60, 60},   {&g_kbRegionSpecies, 60, 60}, {&g_kbTallyTariff, 200, 200},
        {&g_kbRegionTariff, 200, 200}, {&g_kbRegionChoice, 50, 50},  {&g_kbHeaderChoice1, 30, 30},
        {&g_kbHeaderChoice2, 30, 30},  {&g_kbTallyNA, 12, 12},       {&g_kbTallyKAL, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.kb));
        CTalvKeyboard kb = *c.kb; // a copy pages without touching the program's keyboard
        std::set<int> reached;
        for (kb.m_nCurPage = 1; kb.m_nCurPage <= kb.m_nLastPage; ++kb.m_nCurPage)
            for (int i = 0; !kb.m_pKeys[i].m_bEnd; ++i)
                if (kb.m_pKeys[i].m_nPageSlot >= 0)
                    reached.insert(kb.PageIndex(kb.m_pKeys[i].m_nPageSlot));
        ASSERT_FALSE(reached.empty());
        EXPECT_EQ(*reached.begin(), 0);
        EXPECT_EQ(*reached.rbegin(), c.reached - 1);
        EXPECT_EQ(int(reached.size()), c.reached);
        EXPECT_LE(c.reached, c.tableSize);
    }
}

// ---- The texts ----

TEST(KeyboardTexts, EntriesKeepTheirPlaceAndAreCutToTheirCapacity) {
    KeyTextTable<3, 6> t = {L"one", L"two"};
    const LPCTSTR before = t.Entry(1);
    EXPECT_EQ(t.Table()[1], before);
    t.Set(1, L"a much longer text");
    EXPECT_EQ(t.Entry(1), before) << "a key that points at the entry sees the new text";
    EXPECT_STREQ(t.Get(1), L"a muc");
    t.Set(0, nullptr);
    EXPECT_STREQ(t.Get(0), L"");
    t.Set(3, L"outside");
    t.Set(-1, L"outside");
    EXPECT_STREQ(t.Get(2), L"");
    EXPECT_STREQ(t.Get(7), L"");
    t.Clear();
    EXPECT_STREQ(t.Get(1), L"");
    EXPECT_STREQ(g_ktListTitle.Get(0), L"Liste: 12345678 - W1234567 - 1.00");
}

TEST(KeyboardTexts, TheCodeListsGoToTheirOwnTables) {
    Configuration config;
    for (int i = 0; i < Configuration::CODES; ++i) {
        config.m_strNaLong[i].Format(L"NA lang %d", i + 1);
        config.m_strNaShort[i].Format(L"N%d", i + 1);
        config.m_strKalLong[i].Format(L"KAL lang %d", i + 1);
        config.m_strKalShort[i].Format(L"K%d", i + 1);
    }
    RefreshCodeTexts(config);
    EXPECT_STREQ(g_ktNaLong.Get(0), L"NA lang 1");
    EXPECT_STREQ(g_ktNaShort.Get(11), L"N12");
    EXPECT_STREQ(g_ktKalLong.Get(5), L"KAL lang 6");
    EXPECT_STREQ(g_ktKalShort.Get(0), L"K1");
    RefreshCodeTexts(Configuration());
    EXPECT_STREQ(g_ktNaShort.Get(0), L"");
}

} // namespace
