// MenuTemplates: the main menu and the system information screen as template data.
#include "app/resources/MenuTemplates.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kScreenStyle = WS_POPUP;
constexpr RECT kScreen{0, 0, 240, 320};
constexpr DWORD kText = WS_VISIBLE | SS_CENTER | SS_NOPREFIX;
constexpr DWORD kLine = kText | SS_CENTERIMAGE;
constexpr DWORD kPicture = WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE;
// The large keys click these; they are never shown.
constexpr DWORD kHiddenButton = BS_PUSHBUTTON;

const DialogTemplate& MainMenuTemplate() {
    using L = MainMenuLayout;
    static const DialogTemplate s_template{
        IDD_MAIN_MENU,
        L"Hauptmenü",
        kScreenStyle,
        0,
        kScreen,
        nullptr,
        0,
        {
            {WC_STATIC, IDC_CLOCK_TIME, L"", L::time, kLine, 0},
            {WC_STATIC, IDC_CLOCK_DATE, L"", L::date, kLine, 0},
            {WC_STATIC, IDC_MENU_LOGO_PRODUCT, L"", L::productLogo, kPicture, 0},
            {WC_STATIC, IDC_MENU_TITLE, L"", L::title, kLine, 0},
            {WC_STATIC, IDC_MENU_LOGO_BRAND, L"", L::brandLogo, kPicture, 0},
            {WC_BUTTON, IDC_MENU_NEW_LIST, L"Neue Liste anlegen", XYWH(5, 80, 115, 80), kHiddenButton, 0},
            {WC_BUTTON, IDC_MENU_SYSTEM_INFO, L"System-Info", XYWH(5, 185, 115, 80), kHiddenButton, 0},
            {WC_BUTTON, IDC_MENU_SELECT_LIST, L"Liste auswählen", XYWH(120, 80, 115, 80), kHiddenButton, 0},
            {WC_BUTTON, IDC_MENU_FUNCTIONS, L"Funktionen/Einstellungen", XYWH(120, 185, 115, 80), kHiddenButton, 0},
        }};
    return s_template;
}

const DialogTemplate& SystemInfoTemplate() {
    using L = SystemInfoLayout;
    static const DialogTemplate s_template{
        IDD_SYSTEM_INFO,
        L"Systeminfo",
        kScreenStyle,
        0,
        kScreen,
        nullptr,
        0,
        {
            {WC_STATIC, IDC_INFO_TITLE, L"Systeminfo", L::title, kLine, 0},
            {WC_STATIC, IDC_INFO_SOFTWARE, L"Software: Kernomobil", L::software, kLine, 0},
            {WC_STATIC, IDC_INFO_PROGRAM, L"", L::program, kLine, 0},
            {WC_STATIC, IDC_INFO_ABOUT1, L"", L::about1, kLine, 0},
            {WC_STATIC, IDC_INFO_HARDWARE, L"Hardware:", L::hardware, kLine, 0},
            {WC_STATIC, IDC_INFO_BATTERY_LABEL, L"Akkuzustand:", L::batteryLabel, kLine, 0},
            {PROGRESS_CLASS, IDC_INFO_BATTERY_BAR, L"", L::battery, WS_VISIBLE, 0},
            {WC_STATIC, IDC_INFO_BATTERY_TEXT, L"", L::battery, SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE, 0},
            {WC_STATIC, IDC_CLOCK_DATE, L"", L::date, kLine, 0},
            {WC_STATIC, IDC_CLOCK_TIME, L"", L::time, kLine, 0},
            {WC_STATIC, IDC_INFO_ABOUT2, L"", L::about2, kLine, 0},
        }};
    return s_template;
}

} // namespace

void RegisterMenuTemplates() {
    RegisterDialogTemplate(&MainMenuTemplate());
    RegisterDialogTemplate(&SystemInfoTemplate());
}
