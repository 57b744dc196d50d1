// ListKeyboards: the key bars of the list selection screen (one per tab) and of the totals screen, 240 x 90 at
// the bottom of the display.
#include "app/keyboards/KeyHelpers.h"

#include "app/resources/Bitmaps.h"

using namespace keys;

namespace {
constexpr int kLarge = TKS_SMALLBOLD | TKS_NOFRAME | TKS_WRAP;
} // namespace

// Tally, model list, information, delete, new.
const KeyArray g_keysListTab1 = Join({
    {
        Control(0, 0, 70, 68, L"\n\nHolz-\naufnahme", 1147, kLarge, IDB_FOLDER_OPEN),
        Control(70, 0, 50, 55, L"\n\nModell", 1156, kLarge, IDB_TICK),
        Control(120, 0, 40, 45, L"", 1151, TKS_NOFRAME, IDB_INFO),
        Control(160, 0, 40, 45, L"", 1153, TKS_NOFRAME, IDB_CROSS),
        Control(200, 0, 40, 45, L"", 1004, TKS_NOFRAME, IDB_PAGE_BLANK),
    },
    BottomRow(BottomRowVariant::B, 69),
});

// Send, receive, mark for transfer.
const KeyArray g_keysListTab2 = Join({
    {
        Control(0, 0, 70, 68, L"\n\nListen\nsenden", 1150, kLarge, IDB_HANDHELD_TO_PC),
        Control(70, 0, 80, 68, L"\n\nListen\nempfangen", 1152, kLarge, IDB_PC_TO_HANDHELD),
        Control(160, 0, 80, 68, L"\n\nDÜ\nmarkieren", 1146, kLarge, IDB_TICK),
    },
    BottomRow(BottomRowVariant::B, 69),
});

// Preview (totals), tally report, assortment report.
const KeyArray g_keysListTab3 = Join({
    {
        Control(0, 0, 80, 68, L"\n\nVorschau", 1149, kLarge, IDB_PREVIEW),
        Control(80, 0, 80, 68, L"\n\nAusdruck\nAufnahme", 1157, kLarge, IDB_PRINTER),
        Control(160, 0, 80, 68, L"\n\nAusdruck\nSortiment", 1154, kLarge, IDB_PRINTER),
    },
    BottomRow(BottomRowVariant::B, 69),
});

const KeyArray g_keysTotals = Join({
    {
        Control(0, 0, 70, 68, L"\n\nAusdruck\nAufnahme", 1157, kLarge, IDB_PRINTER),
        Control(80, 0, 70, 68, L"\n\nAusdruck\nSortiment", 1154, kLarge, IDB_PRINTER),
    },
    BottomRow(BottomRowVariant::B, 69),
});

CTalvKeyboard g_kbListTab1(0, 230, 240, 90, g_keysListTab1.data(), 0, 0);
CTalvKeyboard g_kbListTab2(0, 230, 240, 90, g_keysListTab2.data(), 0, 0);
CTalvKeyboard g_kbListTab3(0, 230, 240, 90, g_keysListTab3.data(), 0, 0);
CTalvKeyboard g_kbTotals(0, 230, 240, 90, g_keysTotals.data(), 0, 0);
