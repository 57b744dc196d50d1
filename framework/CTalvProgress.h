// CTalvProgress: a progress bar drawn as a black bar on white with the percentage over it in light grey. It
// subclasses a progress bar control of a dialog template ("msctls_progress32") and paints it itself; the owner
// sets m_fValue (percent) and m_lf (the font of the percentage, lfHeight in tenths of a point) and invalidates it.
// Messages: WM_PAINT (and WM_ERASEBKGND, which it leaves out because the paint covers everything).
// Left out on purpose: the control's own range and position (PBM_SETPOS has no effect on the drawing), clamping
// (a value outside 0 ... 100 is written as it is; the bar stays within the control).
#pragma once

#include "platform/mfc/CWnd.h"

class CTalvProgress : public CWnd {
    DECLARE_DYNAMIC(CTalvProgress)
public:
    // bVertical: the bar grows from the bottom up instead of from left to right.
    explicit CTalvProgress(BOOL bVertical = FALSE);

    BOOL m_bVertical = FALSE;
    LOGFONT m_lf{};
    float m_fValue = 0.0f;

    // The filled part of a bar of nSize pixels at fValue percent.
    static int FilledExtent(int nSize, float fValue);
    // Whether the bar at fValue would look as it does at m_fValue: the same filled extent and the same whole
    // percentage written over it (an owner that reports often need not repaint then).
    BOOL LooksTheSameAt(float fValue) const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
