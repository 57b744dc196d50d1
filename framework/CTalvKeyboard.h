// CTalvKeyboard: a block of on-screen keys at a position on the screen: the key array, optional page tables
// (labels shown on the page keys, and the numbers or texts a page key enters into the page target control),
// the current page, the shift state, which key is held, and the next keyboard of the same screen. A plain
// record; copies share the key array and the tables.
// Left out on purpose: painting and tap handling (CTalvKeybDlg); the keyboard owns nothing.
#pragma once

#include "framework/CTalvKey.h"

class CTalvKeyboard {
public:
    // Only shift, pressed and pressed key are set; the rest is filled by assignment before use.
    CTalvKeyboard() = default;
    // Without page tables; nKeysPerPage > 0 gives pages 1 .. nPageCount (for page_up/page_down keys).
    CTalvKeyboard(int nLeft, int nTop, int nWidth, int nHeight, const CTalvKey* pKeys, int nKeysPerPage, int nPageCount,
                  CTalvKeyboard* pNext = nullptr);
    // Page keys show ppPageLabels and enter the number of pPageValues into control nPageTarget.
    CTalvKeyboard(int nLeft, int nTop, int nWidth, int nHeight, const CTalvKey* pKeys, const LPCTSTR* ppPageLabels,
                  const LONG* pPageValues, int nPageTarget, int nKeysPerPage, int nPageCount,
                  CTalvKeyboard* pNext = nullptr);
    // Page keys show ppPageLabels and enter the text of ppPageTexts into control nPageTarget.
    CTalvKeyboard(int nLeft, int nTop, int nWidth, int nHeight, const CTalvKey* pKeys, const LPCTSTR* ppPageLabels,
                  const LPCTSTR* ppPageTexts, int nPageTarget, int nKeysPerPage, int nPageCount,
                  CTalvKeyboard* pNext = nullptr);

    CTalvKeyboard(const CTalvKeyboard&) = default;
    CTalvKeyboard& operator=(const CTalvKeyboard&) = default;

    // True when the keyboard has pages (a current page; page keys take their texts from the tables).
    BOOL HasPages() const { return m_nCurPage > 0; }
    // True when the key array is missing or starts with the end marker (such a keyboard shows nothing).
    BOOL IsEmpty() const { return !m_pKeys || m_pKeys[0].m_bEnd; }
    // Index of the entry for page slot nSlot on the current page.
    int PageIndex(int nSlot) const { return nSlot + m_nKeysPerPage * (m_nCurPage - 1); }
    // The key's rectangle on the screen.
    RECT KeyRect(int nKey) const { return m_pKeys[nKey].ScreenRect(m_nLeft, m_nTop); }
    // The keyboard's rectangle on the screen.
    RECT Rect() const { return RECT{m_nLeft, m_nTop, m_nLeft + m_nWidth, m_nTop + m_nHeight}; }

    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    const CTalvKey* m_pKeys = nullptr;
    const LPCTSTR* m_ppPageLabels = nullptr;
    const LONG* m_pPageValues = nullptr;
    const LPCTSTR* m_ppPageTexts = nullptr;
    int m_nCurPage = 0;  // 1-based; 0 without pages
    int m_nLastPage = 0; // number of pages; 0 without pages
    int m_nKeysPerPage = 0;
    int m_nPageTarget = 0; // control that receives page entries
    BOOL m_bShift = FALSE;
    BOOL m_bPressed = FALSE; // a key of this keyboard is held
    CTalvKeyboard* m_pNext = nullptr;
    int m_nPressedKey = -1; // index of the held key, -1 none
};
