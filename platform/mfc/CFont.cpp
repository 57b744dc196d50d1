// CFont: fonts from descriptions, with point sizes in tenths of a point at 96 dots per inch.
#include "platform/mfc/CFont.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

LONG CFont::PointsToHeight(LONG tenthsOfPoint) {
    const int pixels = PointsToPixels(int(tenthsOfPoint));
    return -(pixels < 0 ? -pixels : pixels);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
    return lpLogFont ? Attach(::CreateFontIndirect(lpLogFont)) : FALSE;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
    LOGFONT lf;
    lf.lfHeight = nPointSize;
    lf.lfCharSet = 1; // default character set
    if (lpszFaceName) {
        size_t i = 0;
        for (; i + 1 < LF_FACESIZE && lpszFaceName[i]; ++i)
            lf.lfFaceName[i] = lpszFaceName[i];
        lf.lfFaceName[i] = 0;
    }
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC*) {
    if (!lpLogFont)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    lf.lfHeight = PointsToHeight(lf.lfHeight);
    return CreateFontIndirect(&lf);
}
