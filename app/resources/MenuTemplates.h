// MenuTemplates: the dialog templates of the main menu (102) and the system information screen (139), with the
// identifiers of their controls. Both are full-screen keyboard screens; the screens set their fonts and move the
// controls into place when they are made, so the rectangles here are the same ones.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_MAIN_MENU = 102;
constexpr UINT IDD_SYSTEM_INFO = 139;

// Shared by both screens.
constexpr UINT IDC_CLOCK_TIME = 1000; // "hh:mm:ss"
constexpr UINT IDC_CLOCK_DATE = 1001; // "dd.mm.yyyy"

// Main menu.
constexpr UINT IDC_MENU_TITLE = 1002;
constexpr UINT IDC_MENU_LOGO_PRODUCT = 1003;
constexpr UINT IDC_MENU_NEW_LIST = 1004; // hidden buttons: the targets of the four large keys
constexpr UINT IDC_MENU_SYSTEM_INFO = 1005;
constexpr UINT IDC_MENU_SELECT_LIST = 1006;
constexpr UINT IDC_MENU_FUNCTIONS = 1007;
constexpr UINT IDC_MENU_LOGO_BRAND = 1008;

// System information.
constexpr UINT IDC_INFO_TITLE = 1010;
constexpr UINT IDC_INFO_SOFTWARE = 1011;
constexpr UINT IDC_INFO_PROGRAM = 1012;
constexpr UINT IDC_INFO_HARDWARE = 1013;
constexpr UINT IDC_INFO_BATTERY_BAR = 1015;
constexpr UINT IDC_INFO_BATTERY_LABEL = 1016;
constexpr UINT IDC_INFO_ABOUT2 = 1017;
constexpr UINT IDC_INFO_ABOUT1 = 1018;
constexpr UINT IDC_INFO_BATTERY_TEXT = 1193;

// Where the controls sit (x, y, width, height in screen pixels).
struct MainMenuLayout {
    static constexpr RECT time{0, 0, 80, 15};
    static constexpr RECT date{0, 15, 80, 30};
    static constexpr RECT productLogo{80, 0, 240, 32};
    static constexpr RECT title{0, 35, 240, 58};
    static constexpr RECT brandLogo{100, 262, 240, 294};
};

struct SystemInfoLayout {
    static constexpr RECT title{0, 0, 240, 20};
    static constexpr RECT software{0, 30, 240, 50};
    static constexpr RECT program{0, 50, 240, 70};
    static constexpr RECT about1{0, 70, 240, 90};
    static constexpr RECT hardware{0, 100, 240, 120};
    static constexpr RECT batteryLabel{0, 170, 240, 190};
    static constexpr RECT battery{1, 190, 239, 220}; // the bar and the driver's text share the place
    static constexpr RECT date{0, 225, 240, 245};
    static constexpr RECT time{0, 245, 240, 265};
    static constexpr RECT about2{0, 282, 240, 297};
};

// Registers both templates (again each time: cheap, and safe after a test removed them). The screens call it
// when they are constructed.
void RegisterMenuTemplates();
