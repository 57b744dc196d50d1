// CDateTimeCtrl: the MFC class of the date/time picker ("SysDateTimePick32"): the value as a SYSTEMTIME and the
// display format.
// Left out on purpose: the month calendar, date ranges, the "no date" state, COleDateTime and CTime forms.
#pragma once

#include "platform/controls/CommCtrl.h"
#include "platform/mfc/CWnd.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID when the value was copied.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return DWORD(SendMessage(DTM_GETSYSTEMTIME, 0, LPARAM(pTimeDest))); }
    // FALSE for a time that is not a valid date and time.
    BOOL SetTime(const SYSTEMTIME* pTimeNew) {
        return BOOL(SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(pTimeNew)));
    }
    // "dd.MM.yyyy", "HH:mm:ss" and the like; null returns to the style's format.
    BOOL SetFormat(LPCTSTR pstrFormat) { return BOOL(SendMessage(DTM_SETFORMAT, 0, LPARAM(pstrFormat))); }
};
