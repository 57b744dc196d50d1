// CTotalsDlg: the totals screen (template 173, "Gesamtsumme"): for the current list one row per species with its
// corrected volume, its stems and the mean volume of a stem, then an empty row and the row of the whole list. Each
// showing sums the rows of Vald_Holzdaten as the caller left it (the current list's rows, ordered by species) with
// the list's correction factor (KOR_FAKTOR_N of Vald_Kopfdaten's current row). The key bar prints the tally record
// or the assortment distribution of the list (a list without rows: "Keine Daten vorhanden!"); Esc goes back to the
// screen before.
// A mean whose stem total is 0 has no value and stays blank.
// Left out on purpose: data of its own (every showing computes afresh, and nothing of it outlives the showing);
// writing to the database.
#pragma once

#include "framework/CAutoListCtrl.h"
#include "framework/CTalvKeybDlg.h"

class CTotalsDlg : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CTotalsDlg)
public:
    CTotalsDlg();
    ~CTotalsDlg() override;

    // Fonts and places of the title and the table.
    BOOL OnInitDialog() override;
    // Each showing: the table built again from the rows.
    void InitDialog() override;

    CAutoListCtrl& List() { return m_list; }

    // The texts of columns 1 to 3 of a row: volume in cubic metres, stems, mean volume of a stem (blank for no
    // stems).
    struct RowTexts {
        CString volume;
        CString stems;
        CString mean;
    };
    static RowTexts TextsOf(LONGLONG nStk, LONGLONG nKubatur);

    static constexpr DWORD LIST_EXSTYLE = LVS_EX_FULLROWSELECT;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnPrintAssortment();
    afx_msg void OnPrintTally();
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    // TRUE when the shown list has rows; otherwise "Keine Daten vorhanden!" and FALSE (no report starts).
    BOOL HasRows();
    void AppendRow(LPCTSTR pszSpecies, const RowTexts& texts);

    CAutoListCtrl m_list;
};
