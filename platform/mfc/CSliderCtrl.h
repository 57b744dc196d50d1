// CSliderCtrl: the MFC class of the trackbar ("msctls_trackbar32"): range, position, page and line sizes, ticks.
// Left out on purpose: selection ranges, buddy windows, tool tips.
#pragma once

#include "platform/controls/CommCtrl.h"
#include "platform/mfc/CWnd.h"

// Wraps a trackbar window so that its state is read and changed through typed calls. Nothing is
// cached here: each getter and setter sends one TBM_ message, or calls a method that does, and
// casts the answer, so the control itself holds the range, position and ticks. The window must
// therefore exist, through Create or by attaching the object, before the values mean anything.
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    // Changes one end and leaves the other to the control. With bRedraw FALSE, several changes can
    // be made before one that repaints.
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, WPARAM(bRedraw), LPARAM(nMin)); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, WPARAM(bRedraw), LPARAM(nMax)); }
    int GetPos() const { return int(SendMessage(TBM_GETPOS)); }
    // The TRUE asks the control to repaint with the thumb at its new place.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, LPARAM(nPos)); }
    int GetPageSize() const { return int(SendMessage(TBM_GETPAGESIZE)); }
    // Returns the page size that was in force before, so a caller can restore it later.
    int SetPageSize(int nSize) { return int(SendMessage(TBM_SETPAGESIZE, 0, LPARAM(nSize))); }
    int GetLineSize() const { return int(SendMessage(TBM_GETLINESIZE)); }
    int SetLineSize(int nSize) { return int(SendMessage(TBM_SETLINESIZE, 0, LPARAM(nSize))); }
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, WPARAM(nFreq)); }
    BOOL SetTic(int nTic) { return BOOL(SendMessage(TBM_SETTIC, 0, LPARAM(nTic))); }
    void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, WPARAM(bRedraw)); }
    UINT GetNumTics() const { return UINT(SendMessage(TBM_GETNUMTICS)); }
    void GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, LPARAM(lprc)); }
    void GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, LPARAM(lprc)); }
};
