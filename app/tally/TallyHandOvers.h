// TallyHandOvers: where the tally meets the rest of the program: the list it records into, the screens it hands
// over to, and the automatic backup after every 50th row. A screen that does not exist in this build is null, and
// the command that would show it does nothing.
#pragma once

#include "platform/core/CeTypes.h"

class CTalvBaseDlg;

// The current list number (set by the list selection), -1 for none.
LONG CurrentTallyList();
// The list selection screen (Esc leaves the tally for it), the species selection and the totals screen.
CTalvBaseDlg* TallyListScreen();
CTalvBaseDlg* TallySpeciesScreen();
CTalvBaseDlg* TallyTotalsScreen();

// The automatic database backup, run after every 50th tally row when "Backup" "Auto" is 1: the list screens'
// automatic backup. Null runs nothing.
extern void (*g_pfnAutomaticBackup)();
