// CListInfoDlg: the list information (template 175, "Listeninfo"): the sixteen header fields of the chosen list,
// read-only, eight to a page with their captions; Down shows the second page, Up the first, and at either end the
// key beeps. Esc (and OK) go back to the screen before. The values are those of the header dataset's fields, which
// the list selection read for the chosen list.
// Left out on purpose: editing (the list header does that).
#pragma once

#include "framework/CTalvKeybDlg.h"

class CListInfoDlg : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CListInfoDlg)
public:
    CListInfoDlg();
    ~CListInfoDlg() override;

    static constexpr int FIELDS_PER_PAGE = 8;

    BOOL OnInitDialog() override;
    // Each showing: captions and values of the chosen list, page 1.
    void InitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetPageNumber() const { return m_nPage; }
    void ShowInfoPage(int nPage);

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    int m_nPage = 1;
};
