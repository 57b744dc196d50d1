// TallyHandOvers: the tally's ways to the list it records into and to the other screens.
#include "app/tally/TallyHandOvers.h"

#include "app/lists/ListHandOvers.h"
#include "app/lists/ListStore.h"
#include "app/shell/CValdrexApp.h"

// The same backup the list screens run after a list was worked on.
void (*g_pfnAutomaticBackup)() = &ListHandOvers::RunAutomaticBackup;

LONG CurrentTallyList() {
    return g_lCurrentList;
}

CTalvBaseDlg* TallyListScreen() {
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? pApp->m_pDlgListSelection : nullptr;
}

CTalvBaseDlg* TallySpeciesScreen() {
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? pApp->m_pDlgSpecies : nullptr;
}

CTalvBaseDlg* TallyTotalsScreen() {
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? pApp->m_pDlgTotals : nullptr;
}
