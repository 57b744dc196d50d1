// ListHandOvers: where the list screens hand over to the parts of the program that tally, evaluate, print,
// exchange and back up lists. Each is one named function; those parts stand above the lists, so each is reached
// through what the application composes (ProgramServices, a function pointer) or defined by the part itself. Without
// an application nothing is done and nothing is reported as done, so no list is treated as sent when it was not.
// The hand-overs to the exchange are defined by the exchange itself (app/exchange), which stands above the lists.
// All of them expect Vald_Kopfdaten positioned on the current list and g_lCurrentList set (where they need a list).
#pragma once

#include "platform/core/CeTypes.h"

class CWnd;

namespace ListHandOvers {
// The tally screen for the current list.
void OpenTally();
// The totals screen; Vald_Holzdaten holds the list's rows ordered by species.
void OpenTotals();
// The assortment report and the tally report of the current list, for the calling screen pParent (the reports read
// the list's rows themselves).
void PrintAssortmentReport(CWnd* pParent);
void PrintTallyReport(CWnd* pParent);
// Writes an export file for every list marked for transfer. TRUE when a marked list was found.
BOOL ExportMarkedLists();
// Carries the export files to the office. TRUE when the transfer succeeded.
BOOL TransferLists();
// After a successful transfer: the lists sent lose their marks and count one send more.
void ConfirmTransfer();
// Receives import files from the office. TRUE when files were received.
BOOL ReceiveLists();
// Imports the received files into the lists.
void ImportReceivedLists();
// The automatic backup of the database, after a list was worked on (when "Backup" "Auto" is 1): the backup the
// application composed in (g_pfnBackupDatabase with TRUE).
void RunAutomaticBackup();
// The database backup; the application sets it when it is made (the backup sits above the list screens). Null,
// as without an application, backs nothing up.
extern void (*g_pfnBackupDatabase)(BOOL bAutomatic);
} // namespace ListHandOvers
