// ClockText: formatting of the screens' clock.
#include "app/shell/ClockText.h"

#include "app/resources/MenuTemplates.h"
#include "platform/core/Clock.h"
#include "platform/mfc/CWnd.h"

CString ClockTimeText(const SYSTEMTIME& st) {
    CString s;
    s.Format(L"%02d:%02d:%02d", int(st.wHour), int(st.wMinute), int(st.wSecond));
    return s;
}

CString ClockDateText(const SYSTEMTIME& st) {
    CString s;
    s.Format(L"%02d.%02d.%4d", int(st.wDay), int(st.wMonth), int(st.wYear));
    return s;
}

void ShowClock(CWnd& screen) {
    if (!screen.m_hWnd)
        return;
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    screen.SetDlgItemText(int(IDC_CLOCK_TIME), ClockTimeText(st));
    screen.SetDlgItemText(int(IDC_CLOCK_DATE), ClockDateText(st));
}
