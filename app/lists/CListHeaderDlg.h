// CListHeaderDlg: the list header (template 159), bound to Vald_Kopfdaten. It makes a new list or edits one, page by
// page: page 1 holds the list data (name, additional text, date, correction factor, growth region), pages 2 ... 9
// hold the sixteen header fields in pairs, with the captions, choice lists and mandatory flags of the configuration.
// Enter validates and stores the page and goes on (after page 9 back to the list selection); Up and Down move between
// the header pages without storing; Esc goes back unless a mandatory header field is still empty in the stored row.
// A new list may be pre-filled from the model list (text, header fields, factor and its tariff assignments); a new
// list whose growth region the master data do not know leads to the region and tariff assignment, which comes back
// here on page 2.
// A list name becomes an export file name later, so it may hold neither a path separator nor a control character.
// Left out on purpose: a way back to page 1 of a stored list other than opening it again (Up stops at page 2).
#pragma once

#include "dataaccess/CTalvDBDialog.h"
#include "dataaccess/CTalvDBEdit.h"

#include <array>
#include <memory>

class CListHeaderDlg : public CTalvDBDialog {
    DECLARE_DYNAMIC(CListHeaderDlg)
public:
    CListHeaderDlg();
    ~CListHeaderDlg() override;

    static constexpr int PAGES = 9;

    BOOL OnInitDialog() override;
    // Each showing: the list to edit (the current list) or a new one, on page 1 (page 2 when coming back from the
    // region and tariff assignment).
    void InitDialog() override;
    // The checks of the shown page, in their order; the first that fails shows its message and names the edit.
    CTalvDBEdit* Test() override;
    // Entering a field starts its first letter as a capital.
    void FieldEntered(LPCTSTR lpszField) override;
    // Enter: store the page and go on.
    void OnOK() override;
    // Esc.
    void OnCancel() override;

    int GetPageNumber() const { return m_nPage; }
    // The edit of header field n (1 ... 16).
    CTalvDBEdit& HeaderEdit(int n) { return *m_fields[size_t(n - 1)]; }

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void OnUp();
    void OnDown();
    void OnZiff();
    void OnAlpha();

    void ShowCaptions();
    void OpenExistingList();
    void OpenNewList();
    // Shows page p with its choice keyboards and focuses its first field.
    void GoToPage(int nPage);
    void PrepareChoiceKeyboards(int nPage);
    // SaveDS with the checks; the answer "abandon" to the missing name goes back to the list selection.
    BOOL Store();
    void CopyModelAssignments();
    void AssignTariffs();
    void GoToListSelection();

    CTalvDBEdit* TestListData();
    CTalvDBEdit* TestHeaderPage();
    BOOL NameTaken();
    // Leaves Vald_Kopfdaten on the row being edited, or past the last row for a list not stored yet.
    void PositionOnEditedRow();
    BOOL IsModelList();
    BOOL MandatoryFieldMissingInStoredRow();

    CTalvDBEdit* FocusedEdit() const;
    // The edit shows its own keyboard again (through a new arrival of the focus).
    void Refocus(CTalvDBEdit* pEdit);
    void CommitFocusedEdit();
    LONG ListId();

    CTalvDBEdit m_name;
    CTalvDBEdit m_extra;
    CTalvDBEdit m_date;
    CTalvDBEdit m_factor;
    CTalvDBEdit m_region;
    std::array<std::unique_ptr<CTalvDBEdit>, 16> m_fields;
    int m_nPage = 1;
    BOOL m_bAbandon = FALSE; // the user gave up a list without a name
};
