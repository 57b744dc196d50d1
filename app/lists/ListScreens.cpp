// ListScreens: the program's screens, as the list screens need them.
#include "app/lists/ListScreens.h"

#include "app/common/ProgramServices.h"
#include "app/lists/CListHeaderDlg.h"
#include "app/lists/CListInfoDlg.h"
#include "app/lists/CListSelectDlg.h"
#include "app/lists/CRegionDlg.h"
#include "framework/CTalvMFCApp.h"

namespace ListScreens {

namespace {
template <class T> T* Find(ProgramScreen screen) {
    return dynamic_cast<T*>(FindProgramScreen(screen));
}
} // namespace

CTalvBaseDlg* MainMenu() {
    return FindProgramScreen(ProgramScreen::MainMenu);
}

CListSelectDlg* ListSelection() {
    return Find<CListSelectDlg>(ProgramScreen::ListSelection);
}

CListHeaderDlg* ListHeader() {
    return Find<CListHeaderDlg>(ProgramScreen::ListHeader);
}

CListInfoDlg* ListInfo() {
    return Find<CListInfoDlg>(ProgramScreen::ListInfo);
}

CRegionDlg* Region() {
    return Find<CRegionDlg>(ProgramScreen::Region);
}

CTalvBaseDlg* Tally() {
    return FindProgramScreen(ProgramScreen::Tally);
}

CTalvBaseDlg* Totals() {
    return FindProgramScreen(ProgramScreen::Totals);
}

void SwitchTo(CTalvBaseDlg* pScreen) {
    CTalvMFCApp* pApp = TalvGetApp();
    if (pApp && pScreen)
        pApp->SwitchToDialog(pScreen, 0);
}

bool Is(const CTalvBaseDlg* pScreen, const CTalvBaseDlg* pKnown) {
    return pScreen && pScreen == pKnown;
}

void Warn(const wchar_t* pszLine1, const wchar_t* pszLine2, const wchar_t* pszLine3) {
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowWarning(pszLine1, pszLine2, pszLine3);
}

bool AskYesNo(const wchar_t* pszLine1, const wchar_t* pszLine2, const wchar_t* pszLine3) {
    ProgramServices* pProgram = GetProgramServices();
    return pProgram && pProgram->AskYesNo(pszLine1, pszLine2, pszLine3) == ProgramServices::ANSWER_YES;
}

bool Ask(const wchar_t* pszLine1, const wchar_t* pszLine2, const wchar_t* pszLine3, const wchar_t* pszYes,
         const wchar_t* pszNo) {
    ProgramServices* pProgram = GetProgramServices();
    return pProgram && pProgram->Ask(pszLine1, pszLine2, pszLine3, pszYes, pszNo) == ProgramServices::ANSWER_YES;
}

} // namespace ListScreens
