// CClientDC: GetDC and ReleaseDC of a window's client area.
#include "platform/mfc/CClientDC.h"

#include "platform/mfc/CWnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    if (HDC h = Detach())
        ::ReleaseDC(m_hWnd, h);
}
