// CTalvProgress: paints the bar (black part, white part, each a rectangle with the black pen) and the percentage.
#include "framework/CTalvProgress.h"

#include "platform/mfc/CPaintDC.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

IMPLEMENT_DYNAMIC(CTalvProgress, CWnd)

BEGIN_MESSAGE_MAP(CTalvProgress, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr COLORREF kBar = 0x000000;
constexpr COLORREF kBackground = 0xFFFFFF;
constexpr COLORREF kPercentText = 0xC0C0C0;

// The value as whole percent; what is no number reads as 0.
int WholePercent(float fValue) {
    if (!std::isfinite(fValue))
        return 0;
    return int(std::clamp(fValue, -1.0e9f, 1.0e9f));
}
} // namespace

CTalvProgress::CTalvProgress(BOOL bVertical) : m_bVertical(bVertical) {
    // Until the owner chooses a font, the percentage is written in the framework's default font.
    m_lf.lfHeight = 110;
    m_lf.lfWeight = FW_NORMAL;
    m_lf.lfCharSet = 1;
    std::wcsncpy(m_lf.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
}

int CTalvProgress::FilledExtent(int nSize, float fValue) {
    if (!std::isfinite(fValue) || nSize <= 0)
        return 0;
    // On a thousand-fold scale, truncated to whole pixels; the bar never leaves the control.
    const float extent = float(nSize) * (fValue * 1000.0f / 100.0f) / 1000.0f;
    return int(std::clamp(extent, 0.0f, float(nSize)));
}

BOOL CTalvProgress::LooksTheSameAt(float fValue) const {
    if (fValue == m_fValue)
        return TRUE;
    if (!m_hWnd || WholePercent(fValue) != WholePercent(m_fValue))
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    const int size = m_bVertical ? rc.Height() : rc.Width();
    return FilledExtent(size, fValue) == FilledExtent(size, m_fValue);
}

BOOL CTalvProgress::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CTalvProgress::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int saved = dc.SaveDC();

    CBrush bar(kBar);
    CBrush background(kBackground);
    dc.SelectStockObject(BLACK_PEN);
    if (m_bVertical) {
        const int extent = FilledExtent(rc.Height(), m_fValue);
        dc.SelectObject(&bar);
        dc.Rectangle(rc.left, rc.bottom - extent, rc.right, rc.bottom);
        dc.SelectObject(&background);
        dc.Rectangle(rc.left, rc.top, rc.right, rc.bottom - extent);
    } else {
        const int extent = FilledExtent(rc.Width(), m_fValue);
        dc.SelectObject(&bar);
        dc.Rectangle(rc.left, rc.top, rc.left + extent, rc.bottom);
        dc.SelectObject(&background);
        dc.Rectangle(rc.left + extent, rc.top, rc.right, rc.bottom);
    }

    CFont font;
    font.CreatePointFontIndirect(&m_lf, &dc);
    if (font.m_hObject)
        dc.SelectObject(&font);
    CString text;
    text.Format(L"%3i%%", WholePercent(m_fValue));
    dc.SetTextColor(kPercentText);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    dc.RestoreDC(saved);
}
