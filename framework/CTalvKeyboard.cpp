// CTalvKeyboard: the constructors of the keyboard record. Every one starts idle (no shift, no key held); with
// pages the current page is the first.
#include "framework/CTalvKeyboard.h"

CTalvKeyboard::CTalvKeyboard(int nLeft, int nTop, int nWidth, int nHeight, const CTalvKey* pKeys, int nKeysPerPage,
                             int nPageCount, CTalvKeyboard* pNext)
    : m_nLeft(nLeft), m_nTop(nTop), m_nWidth(nWidth), m_nHeight(nHeight), m_pKeys(pKeys),
      m_nCurPage(nKeysPerPage > 0 ? 1 : 0), m_nLastPage(nKeysPerPage > 0 ? nPageCount : 0),
      m_nKeysPerPage(nKeysPerPage), m_pNext(pNext) {}

CTalvKeyboard::CTalvKeyboard(int nLeft, int nTop, int nWidth, int nHeight, const CTalvKey* pKeys,
                             const LPCTSTR* ppPageLabels, const LONG* pPageValues, int nPageTarget, int nKeysPerPage,
                             int nPageCount, CTalvKeyboard* pNext)
    : CTalvKeyboard(nLeft, nTop, nWidth, nHeight, pKeys, nKeysPerPage, nPageCount, pNext) {
    m_ppPageLabels = ppPageLabels;
    m_pPageValues = pPageValues;
    m_nPageTarget = nPageTarget;
}

CTalvKeyboard::CTalvKeyboard(int nLeft, int nTop, int nWidth, int nHeight, const CTalvKey* pKeys,
                             const LPCTSTR* ppPageLabels, const LPCTSTR* ppPageTexts, int nPageTarget, int nKeysPerPage,
                             int nPageCount, CTalvKeyboard* pNext)
    : CTalvKeyboard(nLeft, nTop, nWidth, nHeight, pKeys, nKeysPerPage, nPageCount, pNext) {
    m_ppPageLabels = ppPageLabels;
    m_ppPageTexts = ppPageTexts;
    m_nPageTarget = nPageTarget;
}
