// SettingsTemplate: the printer, caliper and transfer settings screen as template data.
#include "app/resources/SettingsTemplate.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr RECT kNowhere = XYWH(0, 0, 1, 1);
// A drop-down list's rectangle includes its list.
constexpr int kListHeight = 130;

// Rows of a label at the left and its control at the right.
constexpr int kLabelLeft = 4;
constexpr int kControlLeft = 80;
constexpr int kControlWidth = 156;
constexpr int kRowHeight = 22;
RECT Label(int top, int width = kControlLeft - kLabelLeft - 2) {
    return XYWH(kLabelLeft, top, width, kRowHeight);
}
RECT Drop(int left, int top, int width) {
    return XYWH(left, top, width, kRowHeight + kListHeight);
}

DialogItemTemplate Static(UINT id, LPCWSTR text, const RECT& rc) {
    return {WC_STATIC, id, text, rc, kLabel, 0};
}
DialogItemTemplate Hidden(UINT id, LPCWSTR text) {
    return {WC_BUTTON, id, text, kNowhere, BS_PUSHBUTTON, 0};
}

const DialogTemplate& SettingsTemplate() {
    static const DialogTemplate s_template{
        IDD_SETTINGS,
        L"Einstellungen",
        WS_POPUP,
        0,
        XYWH(0, 0, 240, 320),
        L"Tahoma",
        9,
        {
            {WC_TABCONTROL, IDC_SET_TABS, L"", XYWH(0, 0, 240, 24), WS_VISIBLE, 0},
            // "Drucker".
            {WC_BUTTON, IDC_SET_FIELDSOFTWARE, L"FieldSoftware", XYWH(kLabelLeft, 28, 150, 20), kCheck, 0},
            Static(IDC_SET_TYPE_LABEL, L"Typ", Label(52)),
            {WC_COMBOBOX, IDC_SET_TYPE, L"", Drop(kControlLeft, 52, kControlWidth), kList, 0},
            Static(IDC_SET_PORT_LABEL, L"Schnittstelle:", Label(78)),
            {WC_COMBOBOX, IDC_SET_PORT, L"", Drop(kControlLeft, 78, kControlWidth), kList, 0},
            {WC_EDIT, IDC_SET_FOLDER, L"", XYWH(kControlLeft, 104, kControlWidth, kRowHeight), kEdit, 0},
            // Below y 133, in the printer keyboard's free area; the page length stays left of the digit keys.
            Static(IDC_SET_PAGE_LENGTH_LABEL, L"Seitenlänge:", Label(138)),
            {WC_EDIT, IDC_SET_PAGE_LENGTH, L"", XYWH(kControlLeft, 138, 36, kRowHeight), kEdit | ES_NUMBER, 0},
            {WC_COMBOBOX, IDC_SET_BAUD, L"", Drop(126, 138, 110), kList, 0},
            {WC_BUTTON, IDC_SET_PAGE_CHANGE, L"Meldung beim Seitenwechsel", XYWH(kLabelLeft, 164, 232, 16), kCheck, 0},
            // "Kluppe".
            {WC_BUTTON, IDC_SET_CALIPER_ACTIVE, L"Kluppe aktiv", XYWH(kLabelLeft, 32, 150, 20), kCheck, 0},
            Static(IDC_SET_CALIPER_PORT_LABEL, L"Schnittstelle:", Label(60)),
            {WC_COMBOBOX, IDC_SET_CALIPER_PORT, L"", Drop(kControlLeft, 60, 80), kList, 0},
            // Targets of the keys.
            Hidden(IDC_SET_TEST_PRINT, L"Testausdruck"),
            Hidden(IDC_SET_CABLE, L"Kabel"),
            Hidden(IDC_SET_CABLE_SETTINGS, L"Kabeleinstellungen"),
            Hidden(IDC_SET_FTP, L"FTP"),
            Hidden(IDC_SET_FTP_SETTINGS, L"FTP-Einstellungen"),
            Hidden(IDC_SET_MODEM_SETTINGS, L"Modemeinstellungen"),
            Hidden(IDC_SET_ZIFF, L"Ziff"),
        }};
    return s_template;
}

} // namespace

void RegisterSettingsTemplate() {
    RegisterDialogTemplate(&SettingsTemplate());
}
