// CableTransfer: the serial line and the modem are not built yet: each reports the failed transfer.
#include "app/exchange/CableTransfer.h"

#include "app/exchange/ExchangeUi.h"

BOOL CableSend() {
    ExchangeUi::Warn(L"Fehler bei der Übertragung!");
    return FALSE;
}

BOOL ModemSend() {
    ExchangeUi::Warn(L"Fehler bei der Übertragung!");
    return FALSE;
}

BOOL CableReceive() {
    ExchangeUi::Warn(L"Fehler bei der Übertragung!");
    return FALSE;
}
