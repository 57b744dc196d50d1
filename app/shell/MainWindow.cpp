// MainWindow: the main window's class, its creation and its one message.
#include "app/shell/MainWindow.h"

#include "app/common/CaliperRestart.h"
#include "app/shell/CValdrexApp.h"
#include "platform/gfx/Gdi.h"

UINT g_nTalvoMessage = 0;

namespace MainWindow {

namespace {
constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr DWORD kExStyle = 0x300;

// The active screen back in front, as the user left it.
void BringToFront() {
    CValdrexApp* pApp = ValdrexGetApp();
    CTalvBaseDlg* pScreen = pApp ? pApp->GetActiveDlg() : nullptr;
    if (!pScreen || !pScreen->m_hWnd)
        return;
    pScreen->SetForegroundWindow();
    pScreen->ShowFullScreen();
}
} // namespace

HWND FindRunning() {
    return ::FindWindow(FRAMEWORK_CLASS_NAME, nullptr);
}

BOOL RegisterWindowClass(HINSTANCE hInstance) {
    WNDCLASS existing;
    if (::GetClassInfo(hInstance, CLASS_NAME, &existing))
        return TRUE;
    WNDCLASS wc;
    wc.style = kClassStyle;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = CLASS_NAME;
    return ::RegisterFrameworkClass(&wc) != 0;
}

HWND Create(HINSTANCE hInstance) {
    return ::CreateWindowEx(kExStyle, CLASS_NAME, TITLE, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, hInstance, nullptr);
}

UINT RegisterMessage() {
    return ::RegisterWindowMessage(MESSAGE_NAME);
}

LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!g_nTalvoMessage || message != g_nTalvoMessage)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    if (lParam == TO_FRONT) {
        BringToFront();
        if (g_pfnRestartCaliperReader)
            g_pfnRestartCaliperReader();
    }
    return 0;
}

} // namespace MainWindow
