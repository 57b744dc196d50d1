// Transfer: choosing the carrier by the transfer mode and port.
#include "app/exchange/Transfer.h"

#include "app/data/ConfigStore.h"
#include "app/exchange/ActiveSync.h"
#include "app/exchange/CableTransfer.h"
#include "app/exchange/ExchangeUi.h"
#include "app/exchange/FtpTransfer.h"

namespace Transfer {

namespace {

constexpr int kActiveSyncPort = 10;

int Mode() {
    return ConfigStore::GetInt(ConfigStore::DUE, L"DueMode");
}
int Port() {
    return ConfigStore::GetInt(ConfigStore::DUE, L"Port");
}
bool IsSerialPort(int port) {
    return port >= 1 && port <= 9;
}

BOOL Unknown() {
    ExchangeUi::Warn(L"Fehler bei der Übertragung!");
    return FALSE;
}

} // namespace

BOOL Send() {
    switch (Mode()) {
    case 1:
        if (Port() == kActiveSyncPort)
            return ActiveSync::Send();
        return IsSerialPort(Port()) ? CableSend() : Unknown();
    case 2:
        return ModemSend();
    case 3:
        return FtpUpload();
    default:
        return Unknown();
    }
}

BOOL Receive() {
    if (Port() == kActiveSyncPort)
        return ActiveSync::Receive();
    return IsSerialPort(Port()) ? CableReceive() : Unknown();
}

} // namespace Transfer
