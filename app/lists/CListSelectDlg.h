// CListSelectDlg: the list selection (template 160), the hub of the inventory lists. It shows every list header in
// ascending list number (name, transfer mark with the number of sends, additional text) with the current list
// selected, and three tabs whose keyboards send its commands: tally, model list, information, delete and new;
// send, receive and mark for transfer; totals and the two reports. Enter or a double tap opens the chosen list's
// header, the Delete key deletes the chosen list, Esc goes back to the main menu. After each command that stays on
// this screen the focus is back on the list.
// The rows of the list control are in the order of the header rows (the headings do not sort), so the selection
// mark says which header row is the chosen list.
// Left out on purpose: data of its own; the truth is Vald_Kopfdaten.
#pragma once

#include "framework/CAutoListCtrl.h"
#include "framework/CTalvKeybDlg.h"
#include "platform/mfc/CTabCtrl.h"

class CListSelectDlg : public CTalvKeybDlg {
    DECLARE_DYNAMIC(CListSelectDlg)
public:
    CListSelectDlg();
    ~CListSelectDlg() override;

    BOOL OnInitDialog() override;
    // Each showing: the automatic backup after a list was worked on, then the list filled again.
    void InitDialog() override;
    // Enter: the chosen list's header.
    void OnOK() override;
    // Esc: the main menu.
    void OnCancel() override;

    // Positions Vald_Kopfdaten on the chosen list (the selection mark's row, the first list without a mark), reads
    // it into the header fields and makes it the current list. FALSE (nothing done) when there are no lists.
    BOOL SelectChosenList();
    // Fills the list control from the header rows and selects the current list.
    void Fill();

    CAutoListCtrl& List() { return m_list; }
    CTabCtrl& Tabs() { return m_tabs; }

    static constexpr DWORD LIST_EXSTYLE = 0x10000028;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    // The commands of the keys.
    void OnNewList();
    void OnTally();
    void OnDeleteList();
    void OnEval();
    void OnPrintAssortment();
    void OnPrintTally();
    void OnToggleMark();
    void OnSend();
    void OnReceive();
    void OnInfo();
    void OnRegion();
    void OnModelList();

private:
    // The message map's entry for a command of the keys: runs it, and a command that stays on this screen gives
    // the focus back to the list.
    template <void (CListSelectDlg::*Run)()> void OnKeyCommand() {
        (this->*Run)();
        if (IsActive())
            FocusList();
    }

    void ShowTabKeyboard();
    // The chosen list's tally rows, ordered by species; FALSE (after "Keine Daten vorhanden!") when it has none.
    BOOL OpenChosenTallyRows();
    // The row of the list control that the chosen list is in.
    int ChosenRow() const;
    void FocusList();

    CAutoListCtrl m_list;
    CTabCtrl m_tabs;
};
