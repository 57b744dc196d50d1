// ListScreens: how the list screens reach the other screens of the program: the screens the application object
// made at start-up (ProgramServices), switched to through the framework's switcher. A screen this build does not
// have (or that was not made) is null, and switching to it does nothing.
// The messages of the list screens go through the program's message operations.
#pragma once

class CTalvBaseDlg;
class CListSelectDlg;
class CListHeaderDlg;
class CListInfoDlg;
class CRegionDlg;

namespace ListScreens {
CTalvBaseDlg* MainMenu();
CListSelectDlg* ListSelection();
CListHeaderDlg* ListHeader();
CListInfoDlg* ListInfo();
CRegionDlg* Region();
CTalvBaseDlg* Tally();
CTalvBaseDlg* Totals();
// Makes pScreen the active screen; nothing when it is null.
void SwitchTo(CTalvBaseDlg* pScreen);
// TRUE when pScreen is the screen pKnown (both not null).
bool Is(const CTalvBaseDlg* pScreen, const CTalvBaseDlg* pKnown);

// The application's message operations (nothing, and "no" for a question, without an application object).
void Warn(const wchar_t* pszLine1, const wchar_t* pszLine2 = nullptr, const wchar_t* pszLine3 = nullptr);
bool AskYesNo(const wchar_t* pszLine1, const wchar_t* pszLine2 = nullptr, const wchar_t* pszLine3 = nullptr);
// A question with the caller's buttons: true for the first.
bool Ask(const wchar_t* pszLine1, const wchar_t* pszLine2, const wchar_t* pszLine3, const wchar_t* pszYes,
         const wchar_t* pszNo);
} // namespace ListScreens
