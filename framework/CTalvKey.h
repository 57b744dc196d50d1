// CTalvKey: one on-screen key of a keyboard: its rectangle relative to the keyboard, label and shifted label,
// style bits, bitmap, and what it does when released (type, move the focus, cancel, a special key, a control
// identifier, or a message to post). A plain record: arrays of keys are static data of the screens' layouts and
// end with an element whose end marker is set. Labels are not owned.
// Left out on purpose: keys are not windows and hold no state of their own; pressing and paging are kept by
// the keyboard (CTalvKeyboard) and handled by the screen (CTalvKeybDlg).
#pragma once

#include "framework/KeyboardMessages.h"
#include "platform/core/CeTypes.h"

class CTalvKey {
public:
    // An unfilled element; arrays made of these are filled by assignment before use.
    CTalvKey() = default;
    // The element after the last key of an array (the argument is ignored).
    explicit CTalvKey(int nEndMarker);
    // A page key: its text comes from the keyboard's page tables at index nPageSlot of the current page.
    CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, int nPageSlot, int nStyle);
    // A typing key with its own shifted label.
    CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, LPCTSTR pszLabel, LPCTSTR pszShiftLabel, int nStyle,
             int nBitmap);
    // A key with an action (TKA_..., or a control identifier) and an optional control to focus.
    CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, LPCTSTR pszLabel, int nAction, int nFocusID, int nStyle,
             int nBitmap);
    // A key that posts nMessage with lParam to its screen (pass the message as UINT, e.g. WM_TALV_SETKEYBOARD,
    // so that this form is chosen over the action form).
    CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, LPCTSTR pszLabel, UINT nMessage, int nStyle, int nBitmap,
             LPARAM lParam);
    // The same with a plain integer parameter.
    CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, LPCTSTR pszLabel, UINT nMessage, int nStyle, int nBitmap,
             int lParam)
        : CTalvKey(nLeft, nTop, nWidth, nHeight, pszLabel, nMessage, nStyle, nBitmap, LPARAM(lParam)) {}

    CTalvKey(const CTalvKey&) = default;
    CTalvKey& operator=(const CTalvKey&) = default;

    // The key's rectangle on the screen for a keyboard at (nOriginX, nOriginY).
    RECT ScreenRect(int nOriginX, int nOriginY) const;
    // True when (x, y) lies in the rectangle; the right and bottom edges count as inside.
    BOOL HitTest(int nOriginX, int nOriginY, int x, int y) const;
    // The label shown while shift is off / on (null when the key has none).
    LPCTSTR Label(BOOL bShift) const { return bShift ? m_pszShiftLabel : m_pszLabel; }

    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    LPCTSTR m_pszLabel = nullptr;
    int m_nPageSlot = -1; // -1: not a page key
    int m_nAction = TKA_TYPE;
    int m_nFocusID = 0; // for TKA_TYPE: control to focus, 0 = the key types
    int m_nStyle = 0;   // TKS_... bits
    int m_nBitmap = 0;  // bitmap resource id, 0 = none
    LPCTSTR m_pszShiftLabel = nullptr;
    BOOL m_bEnd = FALSE; // the element after the last key
    UINT m_nMessage = 0; // posted to the screen on release, 0 = none
    LPARAM m_lParam = 0;
};
