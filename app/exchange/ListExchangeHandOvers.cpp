// The list selection's hand-overs to the exchange: writing, sending and confirming the marked lists, receiving
// and importing lists. They are declared with the list screens' other hand-overs (app/lists/ListHandOvers.h) and
// defined here, above the list screens, so that the lists need not know the exchange.
#include "app/exchange/ListExport.h"
#include "app/exchange/ListImport.h"
#include "app/exchange/Transfer.h"
#include "app/lists/ListHandOvers.h"

namespace ListHandOvers {

BOOL ExportMarkedLists() {
    return ListExport::WriteMarkedLists();
}

BOOL TransferLists() {
    return Transfer::Send();
}

void ConfirmTransfer() {
    ListExport::ConfirmTransfer();
}

BOOL ReceiveLists() {
    return Transfer::Receive();
}

void ImportReceivedLists() {
    ListImport::ImportAll();
}

} // namespace ListHandOvers
