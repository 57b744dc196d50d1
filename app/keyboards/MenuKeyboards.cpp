// MenuKeyboards: the plain bottom-row keyboard, the main menu, the functions and configuration keyboards of the
// functions and settings screen, and the printer and transfer tabs of the printer and interface settings.
#include "app/keyboards/KeyHelpers.h"

#include "app/resources/Bitmaps.h"

using namespace keys;

namespace {
// Large keys: small bold text, wrapped, below a bitmap at the top edge, without frame.
constexpr int kLarge = TKS_SMALLBOLD | TKS_NOFRAME | TKS_WRAP;
} // namespace

const KeyArray g_keysBottomRow = Join({BottomRow(BottomRowVariant::A, 0)});

const KeyArray g_keysMainMenu = Join({
    {
        Control(5, 10, 115, 80, L"\n\nNeue Liste\nanlegen", 1004, kLarge, IDB_PAGE_BLANK),
        Control(120, 10, 115, 80, L"\n\nListe\nauswählen", 1006, kLarge, IDB_FOLDER_OPEN),
        Control(5, 115, 115, 80, L"\n\nSystem-Info\n", 1005, kLarge, IDB_INFO),
        Control(120, 115, 115, 80, L"\n\nFunktionen/\nEinstellungen", 1007, kLarge, IDB_FOLDER_TOOLS),
    },
    BottomRow(BottomRowVariant::B, 229),
});

const KeyArray g_keysFunctions = Join({
    {
        Control(5, 5, 75, 70, L"\n\nKommuni-\nkation", 1020, kLarge, IDB_MODEM),
        Control(80, 5, 90, 70, L"\n\nDatenbank\ninitialisieren", 1019, kLarge, IDB_CROSS),
        Control(170, 5, 70, 70, L"\n\nReset", 1045, kLarge, IDB_BURST),
        Control(20, 80, 200, 45, L"Daten sichern", 1046, 0),
        Control(20, 130, 200, 45, L"Daten wiederherstellen", 1047, 0),
    },
    BottomRow(BottomRowVariant::B, 229),
});

const KeyArray g_keysConfiguration = Join({
    {
        Type(5, 0, 230, 23, L"Allgemeine Konfiguration", TKS_INVERTED),
        Control(5, 22, 115, 40, L"Firmenkopf", 1036, TKS_SMALLBOLD),
        Control(5, 62, 115, 40, L"Tarif-Zuordnung", 1037, TKS_SMALLBOLD),
        Control(70, 112, 99, 80, L"\n\nKonfiguration\nladen", 1030, kLarge, IDB_PC_TO_HANDHELD),
    },
    BottomRow(BottomRowVariant::B, 229),
});

const KeyArray g_keysPrinterTab = Join({
    {Control(1, 115, 238, 49, L"Testausdruck", 1070, 0)},
    BottomRow(BottomRowVariant::A, 166),
});

const KeyArray g_keysTransferTab = Join({
    {
        Control(5, 0, 110, 30, L"Kabel", 1077, TKS_SMALLBOLD),
        Control(120, 0, 115, 30, L"Einstellungen", 1078, TKS_SMALLBOLD),
        Control(5, 35, 110, 30, L"FTP", 1079, TKS_SMALLBOLD),
        Control(120, 35, 115, 30, L"Einstellungen", 1080, TKS_SMALLBOLD),
    },
    BottomRow(BottomRowVariant::A, 166),
});

CTalvKeyboard g_kbBottomRow(0, 299, 240, 20, g_keysBottomRow.data(), 0, 0);
CTalvKeyboard g_kbMainMenu(0, 70, 240, 250, g_keysMainMenu.data(), 0, 0);
CTalvKeyboard g_kbFunctions(0, 70, 240, 250, g_keysFunctions.data(), 0, 0);
CTalvKeyboard g_kbConfiguration(0, 70, 240, 250, g_keysConfiguration.data(), 0, 0);
CTalvKeyboard g_kbPrinterTab(0, 133, 240, 187, g_keysPrinterTab.data(), 0, 0);
// 250 high like the settings screen's other keyboards, although only 187 of it are on the display.
CTalvKeyboard g_kbTransferTab(0, 133, 240, 250, g_keysTransferTab.data(), 0, 0);
