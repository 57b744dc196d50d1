// ListHandOvers: the hand-overs of the list screens to tally, totals, reports, exchange and backup.
#include "app/lists/ListHandOvers.h"

#include "app/common/ProgramServices.h"
#include "app/data/Datasets.h"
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

BOOL ExportMarkedLists() {
    // The export files themselves are written by the exchange of lists; whether there is anything to send is
    // known here already.
    CTalvDBDataset& ds = g_dsKopfdaten;
    ds.Reset(L"");
    for (ds.MoveFirstDS(); !ds.Eof(); ds.MoveNextDS())
        if (ds.Load(L"DUE_MARK").ToLong() != 0)
            return TRUE;
    return FALSE;
}

BOOL TransferLists() {
    return FALSE;
}

BOOL ReceiveLists() {
    return FALSE;
}

void ImportReceivedLists() {}

void RunAutomaticBackup() {}

} // namespace ListHandOvers
