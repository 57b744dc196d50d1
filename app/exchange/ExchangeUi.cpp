// ExchangeUi: the exchange's messages and progress, through the program's services.
#include "app/exchange/ExchangeUi.h"

#include "app/common/ProgramServices.h"
#include "platform/win/WinUser.h"

namespace ExchangeUi {

void Warn(LPCWSTR lpszLine1, LPCWSTR lpszLine2, LPCWSTR lpszLine3) {
    // The services are fetched anew at each call and tested for null, so no pointer is kept here
    // that could outlive the application object.
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowWarning(lpszLine1, lpszLine2, lpszLine3);
}

void Progress(LPCWSTR lpszLine1, LPCWSTR lpszLine2) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowInfo(lpszLine1, lpszLine2, L"");
}

void Bar(float fPercent) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->SetProgress(fPercent);
}

void Done() {
    if (ProgramServices* pProgram = GetProgramServices()) {
        // The box goes first, so that the screen shown next is not left behind it.
        pProgram->HideInfo();
        pProgram->ReshowActiveScreen();
    }
}

void KeepAwake() {
    constexpr BYTE kKeepAwakeKey = 10;
    keybd_event(kKeepAwakeKey, 0, KEYEVENTF_SILENT, 0);
    // The key-up follows at once so that the key does not count as held down; both events carry
    // the silent flag to avoid a key click.
    keybd_event(kKeepAwakeKey, 0, KEYEVENTF_SILENT | KEYEVENTF_KEYUP, 0);
}

} // namespace ExchangeUi
