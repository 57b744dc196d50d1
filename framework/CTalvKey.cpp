// CTalvKey: the constructors of the key record and its geometry.
#include "framework/CTalvKey.h"

CTalvKey::CTalvKey(int) : m_bEnd(TRUE) {}

CTalvKey::CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, int nPageSlot, int nStyle)
    : m_nLeft(nLeft), m_nTop(nTop), m_nWidth(nWidth), m_nHeight(nHeight), m_nPageSlot(nPageSlot), m_nStyle(nStyle) {}

CTalvKey::CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, LPCTSTR pszLabel, LPCTSTR pszShiftLabel, int nStyle,
                   int nBitmap)
    : m_nLeft(nLeft), m_nTop(nTop), m_nWidth(nWidth), m_nHeight(nHeight), m_pszLabel(pszLabel), m_nStyle(nStyle),
      m_nBitmap(nBitmap), m_pszShiftLabel(pszShiftLabel) {}

CTalvKey::CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, LPCTSTR pszLabel, int nAction, int nFocusID,
                   int nStyle, int nBitmap)
    : m_nLeft(nLeft), m_nTop(nTop), m_nWidth(nWidth), m_nHeight(nHeight), m_pszLabel(pszLabel), m_nAction(nAction),
      m_nFocusID(nFocusID), m_nStyle(nStyle), m_nBitmap(nBitmap), m_pszShiftLabel(pszLabel) {}

CTalvKey::CTalvKey(int nLeft, int nTop, int nWidth, int nHeight, LPCTSTR pszLabel, UINT nMessage, int nStyle,
                   int nBitmap, LPARAM lParam)
    : m_nLeft(nLeft), m_nTop(nTop), m_nWidth(nWidth), m_nHeight(nHeight), m_pszLabel(pszLabel), m_nStyle(nStyle),
      m_nBitmap(nBitmap), m_pszShiftLabel(pszLabel), m_nMessage(nMessage), m_lParam(lParam) {}

RECT CTalvKey::ScreenRect(int nOriginX, int nOriginY) const {
    const LONG left = nOriginX + m_nLeft;
    const LONG top = nOriginY + m_nTop;
    return RECT{left, top, left + m_nWidth, top + m_nHeight};
}

BOOL CTalvKey::HitTest(int nOriginX, int nOriginY, int x, int y) const {
    // Fingers are wide and keys touch each other: a touch on the shared edge belongs to the first key in the
    // array whose rectangle includes it, right and bottom edges included.
    const RECT r = ScreenRect(nOriginX, nOriginY);
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}
