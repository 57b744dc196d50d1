// ListScreens: the screens of the application object, as the list screens need them.
#include "app/lists/ListScreens.h"

#include "app/lists/CListHeaderDlg.h"
#include "app/lists/CListInfoDlg.h"
#include "app/lists/CListSelectDlg.h"
#include "app/lists/CRegionDlg.h"
#include "app/shell/CValdrexApp.h"

namespace ListScreens {

namespace {
template <class T>
T* As(CTalvBaseDlg* pScreen)
{
    return dynamic_cast<T*>(pScreen);
}
} // namespace

CTalvBaseDlg* MainMenu()
{
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? pApp->m_pDlgMainMenu : nullptr;
}

CListSelectDlg* ListSelection()
{
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? As<CListSelectDlg>(pApp->m_pDlgListSelection) : nullptr;
}

CListHeaderDlg* ListHeader()
{
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? As<CListHeaderDlg>(pApp->m_pDlgListHeader) : nullptr;
}

CListInfoDlg* ListInfo()
{
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? As<CListInfoDlg>(pApp->m_pDlgListInfo) : nullptr;
}

CRegionDlg* Region()
{
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? As<CRegionDlg>(pApp->m_pDlgRegion) : nullptr;
}

CTalvBaseDlg* Tally()
{
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp ? pApp->m_pDlgTally : nullptr;
}

void SwitchTo(CTalvBaseDlg* pScreen)
{
    CValdrexApp* pApp = ValdrexGetApp();
    if (pApp && pScreen)
        pApp->SwitchToDialog(pScreen, 0);
}

bool Is(const CTalvBaseDlg* pScreen, const CTalvBaseDlg* pKnown) { return pScreen && pScreen == pKnown; }

void Warn(const wchar_t* pszLine1, const wchar_t* pszLine2, const wchar_t* pszLine3)
{
    if (CValdrexApp* pApp = ValdrexGetApp())
        pApp->ShowWarning(pszLine1, pszLine2, pszLine3);
}

bool AskYesNo(const wchar_t* pszLine1, const wchar_t* pszLine2, const wchar_t* pszLine3)
{
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp && pApp->AskYesNo(pszLine1, pszLine2, pszLine3) == CValdrexApp::ANSWER_YES;
}

bool Ask(const wchar_t* pszLine1, const wchar_t* pszLine2, const wchar_t* pszLine3, const wchar_t* pszYes,
         const wchar_t* pszNo)
{
    CValdrexApp* pApp = ValdrexGetApp();
    return pApp && pApp->Ask(pszLine1, pszLine2, pszLine3, pszYes, pszNo) == CValdrexApp::ANSWER_YES;
}

} // namespace ListScreens
