// CWindowDC: GetWindowDC and ReleaseDC of a whole window.
#include "platform/mfc/CWindowDC.h"

#include "platform/mfc/CWnd.h"

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
    if (HDC h = Detach())
        ::ReleaseDC(m_hWnd, h);
}
