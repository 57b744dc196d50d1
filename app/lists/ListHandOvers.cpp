// ListHandOvers: the hand-overs of the list screens to tally, totals, reports and backup (those to the exchange
// are defined with the exchange, app/exchange/ListExchangeHandOvers.cpp).
#include "app/lists/ListHandOvers.h"

#include "app/common/ProgramServices.h"
#include "app/lists/ListScreens.h"

namespace ListHandOvers {

void OpenTally() {
    ListScreens::SwitchTo(ListScreens::Tally());
}

void OpenTotals() {
    ListScreens::SwitchTo(ListScreens::Totals());
}

void PrintAssortmentReport(CWnd* pParent) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->PrintReport(ProgramReport::Assortment, pParent);
}

void PrintTallyReport(CWnd* pParent) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->PrintReport(ProgramReport::Tally, pParent);
}

void (*g_pfnBackupDatabase)(BOOL bAutomatic) = nullptr;

void RunAutomaticBackup() {
    if (g_pfnBackupDatabase)
        g_pfnBackupDatabase(TRUE);
}

} // namespace ListHandOvers
