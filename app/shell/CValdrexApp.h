// CValdrexApp: the program's application object, on the database "\Valdrex\Valdrex.cdb". It starts the program
// (InitInstance: the single-instance test, the device adjustments and the hardware buttons, the main menu, the
// restore offer after a loss of memory, the database structure, every screen once, the master-data import and the
// configuration load), owns the fourteen screens, and gives the device back at the end (ExitInstance).
// It also gives every screen the program's message operations: a warning with a sound, a quiet notice, a question
// with two answers (6 = yes, 7 = no), and the progress box for long operations. The boxes float over the active
// screen; each call returns when the box is closed. The screens below the shell reach the other screens and these
// boxes through ProgramServices, which the object implements.
// Its Print_LF and Print_FF are the page frame of the printed reports (app/reports/ReportFrame), which it starts
// for the screens (PrintReport).
#pragma once

#include "app/common/ProgramServices.h"
#include "app/shell/ButtonTakeover.h"
#include "app/shell/CInfoDlg.h"
#include "app/shell/CMainMenuDlg.h"
#include "dataaccess/CTalvADOCEApp.h"

class CValdrexApp : public CTalvADOCEApp, public ProgramServices {
    DECLARE_DYNAMIC(CValdrexApp)
public:
    CValdrexApp();
    ~CValdrexApp() override;

    // FALSE when the program already runs (it is brought to the front instead), the main window cannot be made, or
    // the database cannot be used (the user is told why, and the file is left as it is).
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The reports' page frame.
    void Print_LF() override;
    void Print_FF() override;
    // The report of the current list; pParent is the screen that asked (the messages float over it).
    void PrintReport(ProgramReport report, CWnd* pParent) override;

    // The screen members below, by their number.
    CTalvBaseDlg* Screen(ProgramScreen screen) const override;

    // "\Windows\exclam.wav", then the warning with the button "OK". Null lines show as empty lines.
    void ShowWarning(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr, LPCTSTR pszLine3 = nullptr) override;
    // The same with a button text of the caller's.
    void ShowWarningButton(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton) override;
    // The warning box without a sound.
    void ShowNotice(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton);
    // "\Windows\question.wav", then the question: 6 for the yes button, 7 for the no button.
    int Ask(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszYes, LPCTSTR pszNo) override;
    // Ask with "JA" and "NEIN".
    int AskYesNo(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr, LPCTSTR pszLine3 = nullptr) override;

    // The progress box (screen 1), made on first use.
    CInfoDlg* GetInfoDlg();
    // Shows the progress box with the lines, keeping its bar as it was.
    void ShowInfo(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr, LPCTSTR pszLine3 = nullptr) override;
    void SetProgress(float fPercent) override;
    void ShowProgressBar(BOOL bShow) override;
    void HideInfo() override;
    void ReshowActiveScreen() override;

    // Gives the configuration load and the master-data import (app/data) these operations for their messages
    // and their progress.
    void ConnectConfigUi();

    // ---- The screens, in the order they are made (the reverse of the order they are destroyed) ----
    // A screen that this build does not have stays null; switching to it is left to the caller, which does
    // nothing then. Screens 3 to 14 are made from the table in CValdrexApp.cpp.
    CInfoDlg* m_pDlgInfo = nullptr;              //  1  150 progress box "Info"
    CMainMenuDlg* m_pDlgMainMenu = nullptr;      //  2  102 main menu
    CTalvBaseDlg* m_pDlgSystemInfo = nullptr;    //  3  139 system information
    CTalvBaseDlg* m_pDlgFunctions = nullptr;     //  4  147 functions and settings
    CTalvBaseDlg* m_pDlgSettings = nullptr;      //  5  156 printer, caliper and transfer settings
    CTalvBaseDlg* m_pDlgConfiguration = nullptr; //  6  158 configuration (company header, modem, FTP)
    CTalvBaseDlg* m_pDlgListHeader = nullptr;    //  7  159 list header
    CTalvBaseDlg* m_pDlgTally = nullptr;         //  8  164 tally entry
    CTalvBaseDlg* m_pDlgListSelection = nullptr; //  9  160 list selection
    CTalvBaseDlg* m_pDlgSpecies = nullptr;       // 10  171 species selection
    CTalvBaseDlg* m_pDlgTotals = nullptr;        // 11  173 totals
    CTalvBaseDlg* m_pDlgRegion = nullptr;        // 12  174 region and tariff assignment
    CTalvBaseDlg* m_pDlgListInfo = nullptr;      // 13  175 list information
    CTalvBaseDlg* m_pDlgCable = nullptr;         // 14  177 cable settings

private:
    CWnd* BoxOwner();
    int RunQuestion(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszYes, LPCTSTR pszNo);
    void RunWarning(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton);

    // Steps of InitInstance.
    BOOL CreateMainWindow();
    BOOL AbandonStart();
    void ShowMainMenuFirst();
    void OpenListTables();
    void CreateLaterScreens();
    void CreateDataFolders();
    static void SwitchActiveSyncOff();
    // Destroys every screen, member 14 back to member 1.
    void DestroyScreens();

    ButtonTakeover m_buttons;
};

// The application object as a CValdrexApp, or null.
CValdrexApp* ValdrexGetApp();
