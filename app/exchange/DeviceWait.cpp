// DeviceWait: a wait that keeps the program's messages going, with the user's input dropped.
#include "app/exchange/DeviceWait.h"

#include "app/exchange/ExchangeFolders.h"
#include "platform/win/WinUser.h"

#include <vector>

namespace DeviceWait {

namespace {
bool IsUserInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}
} // namespace

BOOL Pause(DWORD nMilliseconds) {
    // Without a window the system picks the timer's id, and its WM_TIMER arrives with a null hwnd;
    // the loop tests both, so other timers are still dispatched.
    const UINT_PTR id = SetTimer(nullptr, 0, nMilliseconds, nullptr);
    if (!id)
        return FALSE;
    // Posting a close back inside the loop would make GetMessage fetch it again at once, so closes
    // wait here until the loop is over.
    std::vector<MSG> held; // closes asked for while waiting
    BOOL bEnded = FALSE;
    BOOL bQuit = FALSE;
    int nQuitCode = 0;
    MSG msg;
    while (!bEnded) {
        const BOOL r = GetMessage(&msg, nullptr, 0, 0);
        // GetMessage returns 0 for WM_QUIT and has then taken it off the queue; the exit code is
        // kept so the quit can be posted again for the outer message loop.
        if (r == 0) {
            bQuit = TRUE;
            nQuitCode = int(msg.wParam);
            break;
        }
        if (r < 0)
            continue;
        if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == id) {
            bEnded = TRUE;
        } else if (msg.message == WM_CLOSE) {
            held.push_back(msg);
        } else if (!IsUserInput(msg.message)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    KillTimer(nullptr, id);
    for (const MSG& m : held)
        PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
    if (bQuit)
        PostQuitMessage(nQuitCode);
    // A held close does not shorten the wait, but it makes the result FALSE, which ends ForFile
    // before its next look.
    return bQuit || !held.empty() ? FALSE : TRUE;
}

BOOL ForFile(LPCWSTR lpszPath, int nTimes) {
    for (int i = 0; i < nTimes; ++i) {
        // The pause comes before the look: with nTimes 3 the file is looked for after about 1, 2
        // and 3 seconds, and with 0 not at all.
        if (!Pause(1000))
            return FALSE;
        if (ExchangeFolders::Exists(lpszPath))
            return TRUE;
    }
    return FALSE;
}

} // namespace DeviceWait
