// CTallyDlg: the tally screen (template 164), where the crew records trees into the list chosen on the list
// selection: one row of Vald_Holzdaten per entry. Eight edits show the row (tariff, species, the NA and KAL codes,
// count, diameter, class and volume; the class takes digits only, the volume is display only); class and volume
// are derived from the diameter, count and tariff as the fields change. Enter checks the row, stores it at once
// and durably, and opens the next row with the species, tariff and codes of the one before and the focus in the
// diameter, so the next tree needs no extra tap. Two preview lines show the two rows before the one in the form.
// Up and Down walk the rows (asking "Abspeichern?" for a changed row), "Anfang" and "Ende" jump, Delete removes
// the row shown; "Eval" and the icon key hand over to the totals, "Einstellung" to the species selection.
// The keyboards: the main tally keyboard or the numeric one ("Ziff") as the home keyboard, a chooser for the
// tariff, species, NA and KAL fields, the alphanumeric keyboard ("Alpha") and the Etc keyboard ("Etc"); Esc
// leaves a side keyboard before it leaves the screen.
// With the caliper switched on ("Kluppe" "Aktiv" 1) its port is open and its reader runs while the screen is
// shown; each reading fills species and diameter and is entered like Enter, one after the other in arrival order.
// Left out on purpose: saving the row shown when the screen is left (only Enter and the question of Up/Down
// store a row).
#pragma once

#include "app/tally/CCaliper.h"
#include "app/tally/CDigitDBEdit.h"
#include "dataaccess/CTalvDBDialog.h"
#include "dataaccess/CTalvDBEdit.h"

#include <deque>

class CTallyDlg : public CTalvDBDialog {
    DECLARE_DYNAMIC(CTallyDlg)
public:
    CTallyDlg();
    // The window goes before the edits: their last messages still reach a whole screen.
    ~CTallyDlg() override;

    BOOL OnInitDialog() override;
    // Each showing: the caliper, the list title, the list's rows, and a new row after the last one.
    void InitDialog() override;
    // Enter: check and store the row, then the next one.
    void OnOK() override;
    // Esc: leave a side keyboard, else leave the screen for the list selection.
    void OnCancel() override;

    CTalvDBEdit* Test() override;
    void Calc(LPCTSTR lpszField) override;
    void FieldEntered(LPCTSTR lpszField) override;

    // A reading of the caliper (on this thread): species and diameter into the form, then Enter. A reading that
    // is too short or whose diameter is not two digits is refused with a beep and changes nothing.
    void CaliperEntry(const CCaliper::Reading& reading);

    // The keyboard edits without a chooser of their own show: the main or the numeric tally keyboard, or Etc.
    CTalvKeyboard* GetHomeKeyboard() const { return m_pHomeKeyboard; }

    // Warnings of the validation, in the order they are checked.
    static constexpr const wchar_t* NO_SPECIES = L"Holzart fehlt !!!";
    static constexpr const wchar_t* NO_TARIFF = L"Tarif fehlt !!!";
    static constexpr const wchar_t* NO_INPUT = L"Eingabe fehlt !!!";
    static constexpr const wchar_t* NO_VOLUME1 = L"Keine Kubatur vorhanden,";
    static constexpr const wchar_t* NO_VOLUME2 = L"bitte Stammdaten korrigieren!";
    // Every row whose ID is a multiple of this is followed by the automatic backup (when it is switched on).
    static constexpr LONG BACKUP_EVERY = 50;
    // Posted to itself when readings wait for a command to end.
    static constexpr UINT WM_DRAIN_READINGS = WM_APP + 0x165;

protected:
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnFirst();
    afx_msg void OnLast();
    afx_msg void OnDelete();
    afx_msg void OnEval();
    afx_msg void OnTotals();
    afx_msg void OnSpecies();
    afx_msg void OnEtc();
    afx_msg void OnZiff();
    afx_msg void OnAlpha();
    afx_msg LRESULT OnCaliperReading(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDrainReadings(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    class Busy;
    friend class Busy;

    // The rows and the form.
    void StartNewRow();
    void ReadRowIntoForm();
    void GoToEnd();
    BOOL SaveRow();
    BOOL SaveChangesFirst();
    BOOL ListHasRows();
    void ReopenList();
    void SpeciesChanged(BOOL bResetTariff);
    // The keys' species and tariff texts from the tariff tables, when these changed since the keys got them.
    void RefreshTariffKeys();
    void ClaimFields();
    void FormatListTitle();
    // The previews.
    CString PreviewText();
    void SetPreview(int nID, LPCTSTR pszText);
    CString ShownPreview(int nID);
    void ShiftPreviewsDown();
    void ShiftPreviewsUp();
    // Focus and keyboards.
    CTalvDBEdit* FocusedEdit();
    void FocusDiameter();
    void Refocus(CTalvDBEdit* pEdit);
    void SetHome(CTalvKeyboard* pKeyboard);
    // Leaves for another screen (stopping the caliper first); nothing when that screen does not exist.
    void LeaveTo(CTalvBaseDlg* pScreen);
    void DrainReadings();
    void Warn(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr);

    CTalvDBEdit m_editTarif;
    CTalvDBEdit m_editSpecies;
    CTalvDBEdit m_editNA;
    CTalvDBEdit m_editKA;
    CTalvDBEdit m_editCount;
    CTalvDBEdit m_editDiameter;
    CDigitDBEdit m_editClass;
    CTalvDBEdit m_editVolume;

    CTalvKeyboard* m_pHomeKeyboard = nullptr;
    CTalvDBEdit* m_pLastEdit = nullptr;       // the edit entered last
    std::deque<CCaliper::Reading> m_readings; // readings waiting for the screen to be free
    int m_nBusy = 0;                          // a command runs (it may be waiting in a message box)
    BOOL m_bDrainPosted = FALSE;
    unsigned long long m_tariffKeysRevision = 0; // the tables' texts revision the keys show; 0: none yet
    // What each preview shows, as SetPreview set it, so that it need not be read back from the control for every
    // row; valid for the preview window it names (a screen made again has new ones).
    struct Preview {
        HWND hWnd = nullptr;
        CString text;
    };
    Preview m_previews[2];
};
