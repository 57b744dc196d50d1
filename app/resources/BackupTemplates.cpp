// BackupTemplates: the restore screen as template data.
#include "app/resources/BackupTemplates.h"

#include "platform/controls/Controls.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr DWORD kTitle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_CENTERIMAGE;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DialogTemplate& RestoreTemplate() {
    static const DialogTemplate s_template{
        IDD_RESTORE,
        L"Wiederherstellen",
        WS_POPUP,
        0,
        XYWH(0, 0, 240, 320),
        L"Tahoma",
        10,
        {
            {WC_STATIC, IDC_RESTORE_TITLE, L"Auswahl Datensicherung", XYWH(0, 0, 240, 24), kTitle, 0},
            {WC_LISTBOX, IDC_RESTORE_LIST, L"", XYWH(5, 30, 230, 240), kList, 0},
            {WC_BUTTON, IDC_RESTORE_OK, L"OK", XYWH(10, 280, 100, 32), kButton | WS_GROUP | WS_DISABLED, 0},
            {WC_BUTTON, IDC_RESTORE_CANCEL, L"Abbruch", XYWH(130, 280, 100, 32), kButton, 0},
        }};
    return s_template;
}

} // namespace

void RegisterBackupTemplates() {
    RegisterDialogTemplate(&RestoreTemplate());
}
