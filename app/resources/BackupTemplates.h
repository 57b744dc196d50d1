// BackupTemplates: the dialog template of the restore screen (179, "Wiederherstellen") and the identifiers of
// its controls: the title line "Auswahl Datensicherung" across the top, the sorted list of backups below it and
// the buttons "OK" (disabled until a backup is listed) and "Abbruch" at the bottom, on the 240 x 320 screen.
#pragma once

#include "platform/core/CeTypes.h"

constexpr UINT IDD_RESTORE = 179;

constexpr UINT IDC_RESTORE_TITLE = 1210;
constexpr UINT IDC_RESTORE_LIST = 1211;
constexpr UINT IDC_RESTORE_OK = 1053;
constexpr UINT IDC_RESTORE_CANCEL = 1054;

// Registers the template (again each time: cheap, and safe after a test removed it).
void RegisterBackupTemplates();
