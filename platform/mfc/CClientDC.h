// CClientDC: the DC of a window's client area for drawing outside WM_PAINT (GetDC / ReleaseDC).
#pragma once

#include "platform/mfc/CDC.h"

class CWnd;

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
