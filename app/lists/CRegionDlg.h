// CRegionDlg: the region and tariff assignment (template 174), bound to the region-tariff rows of the master data
// (Vald_Einstellungen, ID_TYPE 3): for a growth region and a species the tariff whose volumes apply. Four preview
// lines show the rows before the current one; the screen starts on a new row that keeps the region of the row
// before it, so several species of one region are entered one after the other. Return stores the row (a new
// region/species pair only once), Up and Down move through the rows (asking "Abspeichern?" for a changed row), the
// keyboard's delete key deletes the row shown.
// Two modes: general (from the functions screen) over all regions, and list mode (from a new list whose region the
// master data did not know) over the list's region only, with the region fixed. Leaving rebuilds the region list of
// the tariff tables.
// Codes are stored at the width of their columns, as the master-data import stores them, so the list mode's region
// filter and the comparisons of the tariff tables find the rows made here.
// Left out on purpose: editing other row kinds of the master data.
#pragma once

#include "dataaccess/CTalvDBDialog.h"
#include "dataaccess/CTalvDBEdit.h"
#include "platform/mfc/CPoint.h"

class CRegionDlg : public CTalvDBDialog {
    DECLARE_DYNAMIC(CRegionDlg)
public:
    CRegionDlg();
    ~CRegionDlg() override;

    // List mode: only the current list's region. Set by the screen that opens this one.
    void SetListMode(BOOL bListMode) { m_bListMode = bListMode; }
    BOOL GetListMode() const { return m_bListMode; }

    BOOL OnInitDialog() override;
    // Each showing: the rows of the mode, the previews, a new row.
    void InitDialog() override;
    CTalvDBEdit* Test() override;
    // Return: store the row.
    void OnOK() override;
    // Leaving: the region list is rebuilt, then back to the list header (list mode) or the screen before.
    void OnCancel() override;

    // Where the keyboard's delete key lies (the bottom row's fourth key), in screen pixels, edges included.
    static constexpr RECT DELETE_AREA{120, 299, 160, 319};

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void OnUp();
    void OnDown();
    void OnZiff();
    void OnAlpha();
    void DeleteRow();

    CString RowsStatement() const;
    // Fields for a new row after the cursor was placed past the end.
    void PrepareNewRow();
    // The row the cursor stands on (a new one past the end), with the previews of the rows before it.
    void ShowCurrentRow();
    void ShowPreviews();
    // A changed row is stored when the user wants it; FALSE when its checks failed (stay on it).
    BOOL SaveChangesIfWanted();
    // The codes at the widths of their columns.
    void PadCodes();
    BOOL PairExists();
    void PlacePastEnd();
    void FocusAfterDelete();
    static BOOL InDeleteArea(CPoint point);

    CTalvDBEdit m_region;
    CTalvDBEdit m_tariff;
    CTalvDBEdit m_species;
    BOOL m_bListMode = FALSE;
    LONG m_nNextId = 0;          // ID of the next new row
    BOOL m_bDeletePress = FALSE; // the stylus went down on the delete key
    CString m_strListRegion;     // the current list's region (formatted), in list mode
};
