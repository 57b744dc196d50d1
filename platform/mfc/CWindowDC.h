// CWindowDC: the DC of a whole window (GetWindowDC / ReleaseDC); a null window gives the screen.
#pragma once

#include "platform/mfc/CDC.h"

class CWnd;

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
