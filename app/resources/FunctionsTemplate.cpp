// FunctionsTemplate: the functions and settings screen as template data.
#include "app/resources/FunctionsTemplate.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kTitle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kSlider = WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM;
constexpr DWORD kPicker = WS_VISIBLE | WS_TABSTOP | WS_BORDER | DTS_UPDOWN;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr RECT kNowhere = XYWH(0, 0, 1, 1);

// The column of settings: a label at the left, its control at the right.
constexpr int kLabelLeft = 4;
constexpr int kLabelWidth = 84;
constexpr int kControlLeft = 90;
constexpr int kControlWidth = 146;
RECT Label(int top) {
    return XYWH(kLabelLeft, top, kLabelWidth, 22);
}
RECT Row(int top, int height, int width = kControlWidth) {
    return XYWH(kControlLeft, top, width, height);
}

DialogItemTemplate Static(UINT id, LPCWSTR text, const RECT& rc, DWORD style = kLabel) {
    return {WC_STATIC, id, text, rc, style, 0};
}
DialogItemTemplate Hidden(UINT id, LPCWSTR text) {
    return {WC_BUTTON, id, text, kNowhere, BS_PUSHBUTTON, 0};
}

const DialogTemplate& FunctionsTemplate() {
    static const DialogTemplate s_template{
        IDD_FUNCTIONS,
        L"Funktionen",
        WS_POPUP,
        0,
        XYWH(0, 0, 240, 320),
        L"Tahoma",
        9,
        {
            Static(IDC_FUNC_TITLE, L"Funktionen / Einstellungen", XYWH(0, 0, 240, 20), kTitle),
            {WC_TABCONTROL, IDC_FUNC_TABS, L"", XYWH(0, 44, 240, 24), WS_VISIBLE, 0},
            // "Funktionen": the two check boxes below the keys.
            {WC_BUTTON, IDC_FUNC_AUTO_BACKUP, L"Automatische Sicherung", XYWH(20, 250, 210, 20), kCheck, 0},
            {WC_BUTTON, IDC_FUNC_USE_CARD, L"Speicherkarte verwenden", XYWH(20, 273, 210, 20), kCheck, 0},
            // "Einstellungen".
            Static(IDC_FUNC_DATE_LABEL, L"Datum:", Label(76)),
            {DATETIMEPICK_CLASS, IDC_FUNC_DATE, L"", Row(76, 22, 110), kPicker | DTS_SHORTDATEFORMAT, 0},
            Static(IDC_FUNC_TIME_LABEL, L"Uhrzeit:", Label(104)),
            {DATETIMEPICK_CLASS, IDC_FUNC_TIME, L"", Row(104, 22, 110), kPicker | DTS_TIMEFORMAT, 0},
            Static(IDC_FUNC_VOLUME_LABEL, L"Lautstärke:", Label(134)),
            {TRACKBAR_CLASS, IDC_FUNC_VOLUME, L"", Row(132, 28), kSlider, 0},
            Static(IDC_FUNC_POWER_OFF_LABEL, L"Ausschalten:", Label(168)),
            {WC_COMBOBOX, IDC_FUNC_POWER_OFF, L"", Row(168, 120), kList, 0},
            Static(IDC_FUNC_BACKLIGHT_LABEL, L"Beleuchtung:", Label(204)),
            {TRACKBAR_CLASS, IDC_FUNC_BACKLIGHT, L"", Row(202, 28), kSlider, 0},
            Static(IDC_FUNC_BATTERY_LABEL, L"(Akkubetrieb):", Label(238)),
            {TRACKBAR_CLASS, IDC_FUNC_BATTERY_LIGHT, L"", Row(236, 28), kSlider, 0},
            // Targets of the keys.
            Hidden(IDC_FUNC_COMMUNICATION, L"Kommunikation"),
            Hidden(IDC_FUNC_INIT_DB, L"Datenbank initialisieren"),
            Hidden(IDC_FUNC_RESET, L"Reset"),
            Hidden(IDC_FUNC_BACKUP, L"Daten sichern"),
            Hidden(IDC_FUNC_RESTORE, L"Daten wiederherstellen"),
            Hidden(IDC_FUNC_COMPANY_HEADER, L"Firmenkopf"),
            Hidden(IDC_FUNC_TARIFFS, L"Tarif-Zuordnung"),
            Hidden(IDC_FUNC_LOAD_CONFIG, L"Konfiguration laden"),
        }};
    return s_template;
}

} // namespace

void RegisterFunctionsTemplate() {
    RegisterDialogTemplate(&FunctionsTemplate());
}
