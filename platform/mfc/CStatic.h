// CStatic: the MFC class of the static control ("Static"): texts and bitmaps.
// Left out on purpose: icons, cursors and enhanced metafiles in statics.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/mfc/CWnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;

    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

    // The bitmap shown by an SS_BITMAP static (it stays the caller's); returns the one shown before.
    HBITMAP SetBitmap(HBITMAP hBitmap) { return HBITMAP(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, LPARAM(hBitmap))); }
    HBITMAP GetBitmap() const { return HBITMAP(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0)); }
};
