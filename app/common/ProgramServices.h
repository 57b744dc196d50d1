// ProgramServices: what a screen needs of the program around it: the other screens, named by their place in the
// program's screen table, and the program's message boxes. The application object implements it; the screens
// below the shell ask for it here and switch screens through the framework's switcher (CTalvMFCApp), so they need
// not know the application class.
#pragma once

#include "platform/core/CeTypes.h"

class CTalvBaseDlg;
class CWnd;

// The printed reports of a list.
enum class ProgramReport {
    Assortment, // the assortment distribution
    Tally,      // the tally record
};

// The program's fourteen screens, numbered in the order they are made.
enum class ProgramScreen {
    Info = 1,      // 150 progress box "Info"
    MainMenu,      // 102
    SystemInfo,    // 139
    Functions,     // 147 functions and settings
    Settings,      // 156 printer, caliper and transfer settings
    Configuration, // 158 company header, modem, FTP
    ListHeader,    // 159
    Tally,         // 164
    ListSelection, // 160
    Species,       // 171
    Totals,        // 173
    Region,        // 174 region and tariff assignment
    ListInfo,      // 175
    Cable,         // 177 cable settings
};

class ProgramServices {
public:
    // Answers of Ask and AskYesNo.
    static constexpr int ANSWER_YES = 6;
    static constexpr int ANSWER_NO = 7;

    // The screen; null when this build does not have it or it has not been made.
    virtual CTalvBaseDlg* Screen(ProgramScreen screen) const = 0;
    // "\Windows\exclam.wav", then the warning with the button "OK". Null lines show as empty lines.
    virtual void ShowWarning(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr, LPCTSTR pszLine3 = nullptr) = 0;
    // The same with a button text of the caller's (the box's caption is "Achtung!").
    virtual void ShowWarningButton(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton) = 0;
    // "\Windows\question.wav", then the question: 6 for the yes button, 7 for the no button.
    virtual int Ask(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszYes, LPCTSTR pszNo) = 0;
    // Ask with "JA" and "NEIN".
    virtual int AskYesNo(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr, LPCTSTR pszLine3 = nullptr) = 0;
    // The progress box "Info" over the active screen: shown in front with the lines (null: an empty line; its bar
    // as it was), its bar set to a percentage (0 ... 100), the bar hidden or shown again (a box that only says what
    // is going on), the box hidden.
    virtual void ShowInfo(LPCTSTR pszLine1, LPCTSTR pszLine2 = nullptr, LPCTSTR pszLine3 = nullptr) = 0;
    virtual void SetProgress(float fPercent) = 0;
    virtual void ShowProgressBar(BOOL bShow) = 0;
    virtual void HideInfo() = 0;
    // Shows the active screen full-screen again (after a progress box or a long operation).
    virtual void ReshowActiveScreen() = 0;
    // Prints the report of the current list for the screen pParent; nothing in a program without reports.
    virtual void PrintReport(ProgramReport report, CWnd* pParent) {
        (void)report;
        (void)pParent;
    }

protected:
    ~ProgramServices() = default;
};

// The application object's services; null without an application object that has them.
ProgramServices* GetProgramServices();
// The screen of the application object; null without one.
CTalvBaseDlg* FindProgramScreen(ProgramScreen screen);
