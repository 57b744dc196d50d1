// CableTemplates: the cable settings screen as template data.
#include "app/resources/CableTemplates.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kTitle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Placed by the screen.
constexpr RECT kUnplaced = XYWH(0, 0, 10, 10);

const DialogTemplate& CableTemplate() {
    static const DialogTemplate s_template{
        IDD_CABLE,
        L"Einstellungen - Kabel",
        WS_POPUP,
        0,
        RECT{0, 0, 240, 320},
        nullptr,
        0,
        {
            {WC_STATIC, IDC_CABLE_TITLE, L"Einstellungen - Kabel", kUnplaced, kTitle, 0},
            {WC_STATIC, IDC_CABLE_PORT_LABEL, L"Schnittstelle:", kUnplaced, kLabel, 0},
            {WC_COMBOBOX, IDC_CABLE_PORT, L"", kUnplaced, kCombo, 0},
            {WC_STATIC, IDC_CABLE_BAUD_LABEL, L"Baudrate:", kUnplaced, kLabel, 0},
            {WC_COMBOBOX, IDC_CABLE_BAUD, L"", kUnplaced, kCombo, 0},
            {WC_STATIC, IDC_CABLE_WORDLENGTH_LABEL, L"Wortlänge:", kUnplaced, kLabel, 0},
            {WC_COMBOBOX, IDC_CABLE_WORDLENGTH, L"", kUnplaced, kCombo, 0},
            {WC_STATIC, IDC_CABLE_STOPBITS_LABEL, L"Stopbits:", kUnplaced, kLabel, 0},
            {WC_COMBOBOX, IDC_CABLE_STOPBITS, L"", kUnplaced, kCombo, 0},
        }};
    return s_template;
}

} // namespace

void RegisterCableTemplates() {
    RegisterDialogTemplate(&CableTemplate());
}
