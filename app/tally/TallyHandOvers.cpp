// TallyHandOvers: the tally's ways to the list it records into and to the other screens.
#include "app/tally/TallyHandOvers.h"

#include "app/common/ProgramServices.h"
#include "app/lists/ListHandOvers.h"
#include "app/lists/ListStore.h"

// The same backup the list screens run after a list was worked on.
void (*g_pfnAutomaticBackup)() = &ListHandOvers::RunAutomaticBackup;

LONG CurrentTallyList() {
    return g_lCurrentList;
}

CTalvBaseDlg* TallyListScreen() {
    return FindProgramScreen(ProgramScreen::ListSelection);
}

CTalvBaseDlg* TallySpeciesScreen() {
    return FindProgramScreen(ProgramScreen::Species);
}

CTalvBaseDlg* TallyTotalsScreen() {
    return FindProgramScreen(ProgramScreen::Totals);
}
