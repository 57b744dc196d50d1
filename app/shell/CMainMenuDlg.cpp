// CMainMenuDlg: layout, clock, title colours and the four commands of the main menu.
#include "app/shell/CMainMenuDlg.h"

#include "app/common/TitleBrush.h"
#include "app/data/ConfigStore.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/ListStore.h"
#include "app/resources/Bitmaps.h"
#include "app/resources/MenuTemplates.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/CValdrexApp.h"
#include "app/shell/ClockText.h"
#include "platform/controls/Controls.h"

IMPLEMENT_DYNAMIC(CMainMenuDlg, CTalvKeybDlg)

BEGIN_MESSAGE_MAP(CMainMenuDlg, CTalvKeybDlg)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_MENU_NEW_LIST, &CMainMenuDlg::OnNewList)
    ON_BN_CLICKED(IDC_MENU_SELECT_LIST, &CMainMenuDlg::OnSelectList)
    ON_BN_CLICKED(IDC_MENU_SYSTEM_INFO, &CMainMenuDlg::OnSystemInfo)
    ON_BN_CLICKED(IDC_MENU_FUNCTIONS, &CMainMenuDlg::OnFunctions)
END_MESSAGE_MAP()

namespace {

struct Placement {
    UINT id;
    RECT rect;
};
constexpr Placement kLayout[] = {
    {IDC_CLOCK_TIME, MainMenuLayout::time},
    {IDC_CLOCK_DATE, MainMenuLayout::date},
    {IDC_MENU_LOGO_PRODUCT, MainMenuLayout::productLogo},
    {IDC_MENU_TITLE, MainMenuLayout::title},
    {IDC_MENU_LOGO_BRAND, MainMenuLayout::brandLogo},
};

// The list number of the list being worked on becomes "none" before a new list header is opened.
void ForgetCurrentList() {
    g_lCurrentList = ListStore::NONE;
}

} // namespace

CMainMenuDlg::CMainMenuDlg() : CTalvKeybDlg(IDD_MAIN_MENU) {
    RegisterMenuTemplates();
    RegisterBitmaps();
}

BOOL CMainMenuDlg::OnInitDialog() {
    CTalvKeybDlg::OnInitDialog();
    SetDlgItemText(int(IDC_MENU_TITLE), ProgramString(IDS_PROGRAM_TITLE));
    for (const Placement& p : kLayout)
        if (CWnd* pCtrl = GetDlgItem(int(p.id)))
            pCtrl->MoveWindow(&p.rect);

    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfWeight = FW_BOLD;
    lf.lfHeight = 100;
    SetFont(IDC_CLOCK_TIME, lf);
    SetFont(IDC_CLOCK_DATE, lf);
    lf.lfHeight = 120;
    SetFont(IDC_MENU_TITLE, lf);

    m_bmpProductLogo.LoadBitmap(IDB_LOGO_PRODUCT);
    m_bmpBrandLogo.LoadBitmap(IDB_LOGO_BRAND);
    SendDlgItemMessage(int(IDC_MENU_LOGO_PRODUCT), STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_bmpProductLogo.m_hObject));
    SendDlgItemMessage(int(IDC_MENU_LOGO_BRAND), STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_bmpBrandLogo.m_hObject));

    SetKeyboard(&g_kbMainMenu);
    return TRUE;
}

void CMainMenuDlg::InitDialog() {
    CTalvKeybDlg::InitDialog();
    RefreshClock();
    SetTimer(CLOCK_TIMER, CLOCK_INTERVAL_MS);
}

void CMainMenuDlg::RefreshClock() {
    ShowClock(*this);
}

void CMainMenuDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == CLOCK_TIMER)
        RefreshClock();
    CTalvKeybDlg::OnTimer(nIDEvent);
}

HBRUSH CMainMenuDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CTalvKeybDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == int(IDC_MENU_TITLE))
        return TitleColors(pDC);
    return hbr;
}

BOOL CMainMenuDlg::MasterDataPresent() {
    if (ConfigStore::IsMasterDataLoaded())
        return TRUE;
    if (CValdrexApp* pApp = ValdrexGetApp())
        pApp->ShowWarning(L"Keine Stammdaten vorhanden!");
    return FALSE;
}

void CMainMenuDlg::LeaveTo(CTalvBaseDlg* pScreen) {
    CValdrexApp* pApp = ValdrexGetApp();
    if (!pApp || !pScreen)
        return;
    KillTimer(CLOCK_TIMER);
    pApp->SwitchToDialog(pScreen, 0);
}

void CMainMenuDlg::OnNewList() {
    if (!MasterDataPresent())
        return;
    CValdrexApp* pApp = ValdrexGetApp();
    if (!pApp || !pApp->m_pDlgListHeader)
        return;
    ForgetCurrentList();
    LeaveTo(pApp->m_pDlgListHeader);
}

void CMainMenuDlg::OnSelectList() {
    if (!MasterDataPresent())
        return;
    if (CValdrexApp* pApp = ValdrexGetApp())
        LeaveTo(pApp->m_pDlgListSelection);
}

void CMainMenuDlg::OnSystemInfo() {
    if (CValdrexApp* pApp = ValdrexGetApp())
        LeaveTo(pApp->m_pDlgSystemInfo);
}

void CMainMenuDlg::OnFunctions() {
    if (CValdrexApp* pApp = ValdrexGetApp())
        LeaveTo(pApp->m_pDlgFunctions);
}

void CMainMenuDlg::OnCancel() {
    CValdrexApp* pApp = ValdrexGetApp();
    if (!pApp || pApp->AskYesNo(L"Programm beenden?", L"", L"") != CValdrexApp::ANSWER_YES)
        return;
    KillTimer(CLOCK_TIMER);
    // No screen: the program ends.
    pApp->SwitchToDialog(nullptr, 0);
}
