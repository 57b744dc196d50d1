// CQuestionDlg: the question box (template 151, "Frage"): up to three lines and a yes and a no button, over the
// current screen. The yes button ends it with 6, the no button with 7; Return and Esc do nothing. The focus starts
// on the yes button, except for "Zuordnen" (an assignment is not made by a careless tap on Return), where it
// starts on the no button. The long explanations that begin with "Hiermit werden" are shown in a smaller font.
// Left out on purpose: a sound of its own (the application's operations play it before the box opens).
#pragma once

#include "framework/CTalvBaseDlg.h"

class CQuestionDlg : public CTalvBaseDlg {
    DECLARE_DYNAMIC(CQuestionDlg)
public:
    // Null lines show as empty lines; null button texts show "JA" and "NEIN".
    CQuestionDlg(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszYes = nullptr,
                 LPCTSTR pszNo = nullptr, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Return and Esc end here: the question stays open.
    void OnCancel() override {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg void OnYes();
    afx_msg void OnNo();
    DECLARE_MESSAGE_MAP()

    CString m_strYes;
    CString m_strNo;
    CString m_strLine1;
    CString m_strLine2;
    CString m_strLine3;

private:
    void Answer(int nResult);
};
