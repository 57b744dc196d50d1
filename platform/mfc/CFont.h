// CFont: a font made from a LOGFONT; the point-size forms take tenths of a point and convert them to pixels at
// 96 dots per inch, rounded as the GDI rounds them (11 pt gives a character height of 15 pixels).
#pragma once

#include "platform/mfc/CGdiObject.h"

class CDC;

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* FromHandle(HFONT hFont) { return FromHandleAs<CFont>(hFont); }
    operator HFONT() const { return HFONT(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // nPointSize in tenths of a point ("110" is 11 pt).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    // lfHeight of the description in tenths of a point; every other field is taken as it is.
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const { return GetObject(int(sizeof(LOGFONT)), pLogFont); }

    // The pixel height (negative: character height) for a size in tenths of a point.
    static LONG PointsToHeight(LONG tenthsOfPoint);
};
