// CInfoDlg: the progress box (template 150, "Info"): up to three lines and a progress bar, shown over the current
// screen while a long operation runs. It is made once at start-up and hidden between uses; its texts and its
// progress value stay until the next ShowInfo and SetProgress. Callers hide it with ShowWindow(SW_HIDE).
// Left out on purpose: a cancel button (long operations cannot be stopped from the box).
#pragma once

#include "framework/CTalvBaseDlg.h"
#include "framework/CTalvProgress.h"

class CInfoDlg : public CTalvBaseDlg {
    DECLARE_DYNAMIC(CInfoDlg)
public:
    explicit CInfoDlg(CWnd* pParent = nullptr);

    // Brings the box to the front in its place with the three lines (null shows an empty line) and shows it with
    // nCmdShow (SW_SHOW). Makes the window first if it does not exist yet.
    void ShowInfo(int nCmdShow, LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3);
    // Sets the bar to fPercent (0 ... 100) and repaints the box now.
    void SetProgress(float fPercent);
    float GetProgress() const { return m_ctlProgress.m_fValue; }
    // Hides the bar (the box then only says what is going on) or shows it again.
    void ShowBar(BOOL bShow);

    BOOL OnInitDialog() override;
    // Keys do not close the box.
    void OnCancel() override {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CTalvProgress m_ctlProgress;
    CString m_strLine2;
    CString m_strLine1;
    CString m_strLine3;
};
