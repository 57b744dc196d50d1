// MainWindowClose: WM_CLOSE to the application's main window.
#include "platform/display/MainWindowClose.h"

#include "platform/mfc/CWinApp.h"

namespace MainWindowClose {

bool Post() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd || !::IsWindow(main->m_hWnd))
        return false;
    return ::PostMessage(main->m_hWnd, WM_CLOSE, 0, 0) != FALSE;
}

} // namespace MainWindowClose
