// CButton: the MFC class of the button control ("Button"): push buttons, check boxes, radio buttons, group boxes.
// Left out on purpose: icons and cursors on buttons, owner drawing (DrawItem).
#pragma once

#include "platform/controls/Controls.h"
#include "platform/mfc/CWnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;

    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE.
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
    // The check state with BST_PUSHED and BST_FOCUS.
    UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
    // The pressed look (TRUE) or the normal one.
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, WPARAM(bHighlight)); }
    UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, LPARAM(bRedraw)); }
    HBITMAP SetBitmap(HBITMAP hBitmap) { return HBITMAP(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, LPARAM(hBitmap))); }
    HBITMAP GetBitmap() const { return HBITMAP(SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0)); }
};
