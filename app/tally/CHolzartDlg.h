// CHolzartDlg: the species selection screen (template 171, "* Einstellung der Holzart *"). The crew decides which
// species sits on which of the twelve places of the main species (the quick keys of the tally keyboard, and the
// caliper's keys 1 ... 7): pick a species from the paged species list, then tap the place it is to take. Each
// assignment is stored in the configuration store at once ("HA_HAUPT" "Holzart%02d") and shown on the place key
// straight away; a place tapped without a species only beeps.
// The species edit is the tally row's species field, filled only by the species keys (typing is refused). Esc
// returns to the tally screen.
// Left out on purpose: assigning without a chosen species; places 8 ... 12 are still set here, though only the
// tally keyboard reaches them.
#pragma once

#include "dataaccess/CTalvDBDialog.h"
#include "dataaccess/CTalvDBEdit.h"

class CHolzartDlg : public CTalvDBDialog {
    DECLARE_DYNAMIC(CHolzartDlg)
public:
    CHolzartDlg();
    // The window goes before the edit.
    ~CHolzartDlg() override;

    BOOL OnInitDialog() override;
    // Each showing: the focus on the screen, the species emptied, the species keyboard.
    void InitDialog() override;

    // Assigns the species shown to place k (0 ... 11): main species k, its value in the configuration store and
    // its key; then the species is emptied for the next one. Without a species it only beeps.
    void AssignPlace(int k);

protected:
    afx_msg void OnPlace(UINT nID);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CTalvDBEdit m_editSpecies;
};
