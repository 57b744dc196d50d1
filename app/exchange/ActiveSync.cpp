// ActiveSync: sending and receiving through marker files that the office PC answers.
#include "app/exchange/ActiveSync.h"

#include "app/exchange/DeviceWait.h"
#include "app/exchange/ExchangeFolders.h"
#include "app/exchange/ExchangeUi.h"
#include "platform/core/FileApi.h"

namespace ActiveSync {

namespace {

constexpr int kStartWaits = 60; // seconds for the PC to answer
constexpr int kEndWaits = 120;  // seconds for the PC to copy the files

// The PC's two answers in the folder: start, then end.
bool PcAnswered(LPCWSTR lpszFolder) {
    using namespace ExchangeFolders;
    if (!DeviceWait::ForFile(Join(lpszFolder, L"start.tmp"), kStartWaits))
        return false;
    ExchangeUi::Progress(L"ActiveSync", L"Datenübertragung läuft...");
    return DeviceWait::ForFile(Join(lpszFolder, L"end.tmp"), kEndWaits) != FALSE;
}

BOOL MarkerFailed() {
    ExchangeUi::Done();
    ExchangeUi::Warn(L"Datei kann nicht erzeugt werden!");
    return FALSE;
}

BOOL Failed(LPCWSTR lpszFolder) {
    ExchangeFolders::Empty(lpszFolder);
    ExchangeUi::Done();
    ExchangeUi::Warn(L"ActiveSync", L"Fehler bei der Übertragung!");
    return FALSE;
}

} // namespace

BOOL Send() {
    using namespace ExchangeFolders;
    ExchangeUi::Progress(L"ActiveSync", L"Warten auf Computeranfrage...");
    Ensure(EXPORT);
    if (!CreateEmpty(Join(EXPORT, L"export.tmp")))
        return MarkerFailed();
    if (!PcAnswered(EXPORT))
        return Failed(EXPORT);
    Empty(EXPORT);
    ExchangeUi::Done();
    return TRUE;
}

BOOL Receive() {
    using namespace ExchangeFolders;
    Ensure(IMPORT);
    Empty(IMPORT);
    ExchangeUi::Progress(L"ActiveSync", L"Warten auf Datenempfang...");
    if (!CreateEmpty(Join(IMPORT, L"import.tmp")))
        return MarkerFailed();
    if (!PcAnswered(IMPORT))
        return Failed(IMPORT);
    DeleteFile(Join(IMPORT, L"start.tmp"));
    DeleteFile(Join(IMPORT, L"end.tmp"));
    ExchangeUi::Done();
    return TRUE;
}

} // namespace ActiveSync
