// ListHandOvers: the hand-overs of the list screens to tally, totals, reports and backup (those to the exchange
// are defined with the exchange, app/exchange/ListExchangeHandOvers.cpp).
#include "app/lists/ListHandOvers.h"

#include "app/lists/ListScreens.h"

namespace ListHandOvers {

void OpenTally() {
    ListScreens::SwitchTo(ListScreens::Tally());
}

void OpenTotals() {
    ListScreens::SwitchTo(ListScreens::Totals());
}

void PrintAssortmentReport() {}

void PrintTallyReport() {}

void (*g_pfnBackupDatabase)(BOOL bAutomatic) = nullptr;

void RunAutomaticBackup() {
    if (g_pfnBackupDatabase)
        g_pfnBackupDatabase(TRUE);
}

} // namespace ListHandOvers
