// CValdrexApp: start-up, shutdown, the screens, and the message operations with the progress box.
#include "app/shell/CValdrexApp.h"

#include "app/backup/BackupFolder.h"
#include "app/backup/DatabaseBackup.h"
#include "app/common/PowerOff.h"
#include "app/data/ConfigStore.h"
#include "app/data/ConfigUi.h"
#include "app/data/Configuration.h"
#include "app/data/Datasets.h"
#include "app/data/MasterDataImport.h"
#include "app/data/TariffTables.h"
#include "app/exchange/CCableDlg.h"
#include "app/exchange/FtpTransfer.h"
#include "app/exchange/Transfer.h"
#include "app/exchange/CableUi.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/CListHeaderDlg.h"
#include "app/lists/CListInfoDlg.h"
#include "app/lists/CListSelectDlg.h"
#include "app/lists/CRegionDlg.h"
#include "app/lists/ListHandOvers.h"
#include "app/lists/ListStore.h"
#include "app/reports/AssortmentReport.h"
#include "app/reports/CTotalsDlg.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/TallyReport.h"
#include "app/resources/Bitmaps.h"
#include "app/settings/CConfigurationDlg.h"
#include "app/settings/CFunctionsDlg.h"
#include "app/settings/CSettingsDlg.h"
#include "app/shell/CInfoDlg.h"
#include "app/shell/CMainMenuDlg.h"
#include "app/shell/CQuestionDlg.h"
#include "app/shell/CSystemInfoDlg.h"
#include "app/shell/CWarningDlg.h"
#include "app/shell/DevicePreparation.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RestoreOffer.h"
#include "app/shell/StartLock.h"
#include "app/shell/StructureCheck.h"
#include "app/shell/VersionChange.h"
#include "app/shell/VendorDevice.h"
#include "app/tally/CHolzartDlg.h"
#include "app/tally/CTallyDlg.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/FileApi.h"
#include "platform/device/AppEvents.h"
#include "platform/device/Sound.h"
#include "platform/registry/Registry.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CValdrexApp, CTalvADOCEApp)

namespace {
constexpr LPCWSTR kWarningSound = L"\\Windows\\exclam.wav";
constexpr LPCWSTR kQuestionSound = L"\\Windows\\question.wav";
constexpr LPCWSTR kMessenger = L"\\Valdrex\\Messenger.exe";
constexpr LPCWSTR kDataFolders[] = {L"\\Import", L"\\Export"};
constexpr LPCWSTR kCommKey = L"ControlPanel\\Comm";
constexpr LPCWSTR kAutoConnect = L"AutoCnct";
// The cable transfer's port setting for ActiveSync: then ActiveSync's own connection stays as it is.
constexpr int kActiveSyncPort = 10;

// Sounds never hold up the box: they are handed over and play on their own; a missing file just stays silent.
void PlayBoxSound(LPCWSTR pszSound) {
    sndPlaySound(pszSound, SND_ASYNC | SND_NODEFAULT);
}

// ---- Screens 3 to 14 ----
// Made in this order at start-up, after the progress box: each object is constructed, then its window is made
// (hidden). A screen gets its line in its place when its class exists; until then its member stays null (the
// commented places below) and a switch to it does nothing.
struct ScreenEntry {
    CTalvBaseDlg* CValdrexApp::*member;
    CTalvBaseDlg* (*make)();
};
template <class T> CTalvBaseDlg* MakeScreen() {
    return new T();
}

const ScreenEntry kLaterScreens[] = {
    {&CValdrexApp::m_pDlgSystemInfo, MakeScreen<CSystemInfoDlg>}, //  3  139 system information
    {&CValdrexApp::m_pDlgFunctions, MakeScreen<CFunctionsDlg>},   //  4  147 functions and settings
    {&CValdrexApp::m_pDlgSettings, MakeScreen<CSettingsDlg>},     //  5  156 printer, caliper and transfer settings
    {&CValdrexApp::m_pDlgConfiguration, MakeScreen<CConfigurationDlg>}, //  6  158 configuration
    {&CValdrexApp::m_pDlgListHeader, MakeScreen<CListHeaderDlg>},       //  7  159 list header
    {&CValdrexApp::m_pDlgTally, MakeScreen<CTallyDlg>},                 //  8  164 tally entry
    {&CValdrexApp::m_pDlgListSelection, MakeScreen<CListSelectDlg>},    //  9  160 list selection
    {&CValdrexApp::m_pDlgSpecies, MakeScreen<CHolzartDlg>},             // 10  171 species selection
    {&CValdrexApp::m_pDlgTotals, MakeScreen<CTotalsDlg>},               // 11  173 totals
    {&CValdrexApp::m_pDlgRegion, MakeScreen<CRegionDlg>},               // 12  174 region and tariff assignment
    {&CValdrexApp::m_pDlgListInfo, MakeScreen<CListInfoDlg>},           // 13  175 list information
    {&CValdrexApp::m_pDlgCable, MakeScreen<CCableDlg>},                 // 14  177 cable settings
};

template <class T> void DestroyScreen(T*& pScreen) {
    if (!pScreen)
        return;
    if (pScreen->m_hWnd && ::IsWindow(pScreen->m_hWnd))
        pScreen->DestroyWindow();
    delete pScreen;
    pScreen = nullptr;
}

// A 32-bit value of a key that exists (the key is never created).
BOOL ReadDword(HKEY hRoot, LPCWSTR key, LPCWSTR name, DWORD& value) {
    HKEY hKey = nullptr;
    if (::RegOpenKeyEx(hRoot, key, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return FALSE;
    DWORD type = 0;
    DWORD cb = sizeof value;
    const LONG rc = ::RegQueryValueEx(hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &cb);
    ::RegCloseKey(hKey);
    return rc == ERROR_SUCCESS && type == REG_DWORD;
}

void WriteDword(HKEY hRoot, LPCWSTR key, LPCWSTR name, DWORD value) {
    HKEY hKey = nullptr;
    if (::RegOpenKeyEx(hRoot, key, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    ::RegSetValueEx(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(hKey);
}
} // namespace

CValdrexApp::CValdrexApp() : CTalvADOCEApp(L"\\Valdrex\\Valdrex.cdb") {
    // The list and tally screens hand their automatic backups to the backup, which sits above them.
    ListHandOvers::g_pfnBackupDatabase = &BackupDatabase;
}

CValdrexApp::~CValdrexApp() {
    ListHandOvers::g_pfnBackupDatabase = nullptr;
    DestroyScreens();
    if (m_pMainWnd) {
        if (m_pMainWnd->m_hWnd && ::IsWindow(m_pMainWnd->m_hWnd))
            m_pMainWnd->DestroyWindow();
        m_pMainWnd->Detach();
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
    }
}

// ---- Start-up ----

BOOL CValdrexApp::InitInstance() {
    ConnectConfigUi();
    RegisterBitmaps();

    VendorDevice::Detect();
    BackupFolder::SetVendorDevice(VendorDevice::IsVendorDevice());
    // A second start changes nothing: it brings the running program to the front and ends. The start lock keeps
    // two starts of one moment from both finding nothing: the second looks once the first has its window.
    {
        StartLock startLock;
        if (HWND hRunning = MainWindow::FindRunning()) {
            ::SendMessage(hRunning, MainWindow::RegisterMessage(), 0, MainWindow::TO_FRONT);
            return FALSE;
        }
        if (!MainWindow::RegisterWindowClass(m_hInstance) || !CreateMainWindow())
            return FALSE;
    }
    VendorDevice::StartKeyboardHelper();
    SetRegistryKey(L"TALVO");
    // A device that ran another version loses its master-data sections here, before anything reads them.
    const bool bNewVersion = VersionChange::Run(RunningProgramDir());
    g_nTalvoMessage = MainWindow::RegisterMessage();
    // Before any screen exists, so that a button pressed during start-up already reaches Messenger.
    m_buttons.TakeOver();

    SetActiveDlg(nullptr);
    if (HWND hTaskBar = ::FindWindow(L"HHTaskBar", nullptr))
        ::ShowWindow(hTaskBar, SW_HIDE);
    ShowMainMenuFirst();

    // A restored file goes through the same structure test as any other.
    RestoreOffer::Run(*this);
    BOOL bNewDatabase = FALSE;
    if (!StructureCheck::Run(*this, bNewDatabase))
        return AbandonStart();

    OpenListTables();
    CreateLaterScreens();
    CreateDataFolders();
    SetProgress(100.0f);
    HideInfo();

    // The import reports through the progress box and the message boxes, so it runs when every screen exists.
    // A new database holds no master data, whatever the configuration says, and a new version wants them fresh:
    // the kept file is imported again.
    if (bNewDatabase || bNewVersion || !ConfigStore::IsMasterDataLoaded())
        MasterDataImport::Import();
    m_pDlgMainMenu->ShowFullScreen();
    g_configuration.Load();
    RefreshKeyboardTexts();

    SwitchActiveSyncOff();
    ReadSavedBattSuspendTimeout();
    ::CeRunAppAtEvent(kMessenger, NOTIFICATION_EVENT_WAKEUP);

    m_pDlgMainMenu->Hide(0);
    SwitchToDialog(m_pDlgMainMenu, 0);
    return CTalvADOCEApp::InitInstance();
}

// The database cannot be used: the device is given back as at the end, and the database is not touched.
BOOL CValdrexApp::AbandonStart() {
    DestroyScreens();
    m_buttons.GiveBack();
    VendorDevice::Restore();
    CTalvMFCApp::ExitInstance();
    return FALSE;
}

BOOL CValdrexApp::CreateMainWindow() {
    HWND hWnd = MainWindow::Create(m_hInstance);
    if (!hWnd)
        return FALSE;
    auto pMainWnd = new CWnd();
    pMainWnd->Attach(hWnd);
    m_pMainWnd = pMainWnd;
    return TRUE;
}

// The main menu is behind everything else start-up shows.
void CValdrexApp::ShowMainMenuFirst() {
    m_pDlgMainMenu = new CMainMenuDlg();
    m_pDlgMainMenu->Create();
    m_pDlgMainMenu->ShowWindow(SW_SHOW);
    m_pDlgMainMenu->RefreshClock();
    m_pDlgMainMenu->UpdateWindow();
    m_pDlgMainMenu->ShowFullScreen();
}

void CValdrexApp::OpenListTables() {
    ShowInfo(L"Datenbank wird initialisiert...", L"", L"");
    SetProgress(0.0f);
    SetProgress(10.0f);
    g_dsKopfdaten.Reset(L"");
    SetProgress(20.0f);
    // Opened on the current list (none yet), so that no tree is read before a list is chosen; a missing table is
    // still made here.
    CString where;
    where.Format(L"ID_FILE = %d", int(g_lCurrentList));
    g_dsHolzdaten.Reset(where);
    SetProgress(30.0f);
}

void CValdrexApp::CreateLaterScreens() {
    for (const ScreenEntry& entry : kLaterScreens) {
        CTalvBaseDlg* pScreen = entry.make();
        this->*entry.member = pScreen;
        pScreen->Create();
    }
}

void CValdrexApp::CreateDataFolders() {
    // An existing folder is no error.
    for (LPCWSTR folder : kDataFolders)
        ::CreateDirectory(folder, nullptr);
}

void CValdrexApp::SwitchActiveSyncOff() {
    if (ConfigStore::GetInt(ConfigStore::DUE, L"Port") == kActiveSyncPort)
        return;
    DWORD value = 0;
    if (ReadDword(HKEY_CURRENT_USER, kCommKey, kAutoConnect, value) && value == 1)
        WriteDword(HKEY_CURRENT_USER, kCommKey, kAutoConnect, 0);
}

// ---- Shutdown ----

int CValdrexApp::ExitInstance() {
    BeginWaitCursor();
    ::CeRunAppAtEvent(kMessenger, NOTIFICATION_EVENT_NONE);
    WriteDword(HKEY_CURRENT_USER, kCommKey, kAutoConnect, 1);
    g_tariffTables.StoreDefaultTariffFlags();
    // What the flags changed becomes durable; an unchanged row is not written again.
    CVOConnection::Shared().CommitPending();
    DestroyScreens();
    if (m_pMainWnd) {
        if (m_pMainWnd->m_hWnd && ::IsWindow(m_pMainWnd->m_hWnd))
            m_pMainWnd->DestroyWindow();
        m_pMainWnd->Detach();
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
    }
    EndWaitCursor();
    m_buttons.GiveBack();
    VendorDevice::Restore();
    g_tariffTables.Free();
    return CTalvADOCEApp::ExitInstance();
}

void CValdrexApp::DestroyScreens() {
    for (auto it = std::rbegin(kLaterScreens); it != std::rend(kLaterScreens); ++it)
        DestroyScreen(this->*it->member);
    DestroyScreen(m_pDlgMainMenu);
    DestroyScreen(m_pDlgInfo);
    SetActiveDlg(nullptr);
}

// ---- The message operations ----

void CValdrexApp::Print_LF() {
    ReportFrame::LineEnd(*this);
}

void CValdrexApp::Print_FF() {
    ReportFrame::PageEnd(*this);
}

void CValdrexApp::PrintReport(ProgramReport report, CWnd* /*pParent: the active screen, which the boxes float over*/) {
    if (report == ProgramReport::Assortment)
        AssortmentReport::Print();
    else
        TallyReport::Print();
}

CWnd* CValdrexApp::BoxOwner() {
    // The box belongs to the screen it is shown over: the screen is disabled until the answer, and whatever brings
    // the screen to the front brings the box with it. Without a shown screen the window system chooses.
    CTalvBaseDlg* pScreen = GetActiveDlg();
    return pScreen && pScreen->m_hWnd && pScreen->IsWindowVisible() ? pScreen : nullptr;
}

void CValdrexApp::RunWarning(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton) {
    CWarningDlg dlg(pszLine1, pszLine2, pszLine3, pszButton, BoxOwner());
    dlg.DoModal();
}

int CValdrexApp::RunQuestion(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszYes, LPCTSTR pszNo) {
    CQuestionDlg dlg(pszLine1, pszLine2, pszLine3, pszYes, pszNo, BoxOwner());
    return int(dlg.DoModal());
}

void CValdrexApp::ShowWarning(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3) {
    ShowWarningButton(pszLine1, pszLine2, pszLine3, L"OK");
}

void CValdrexApp::ShowWarningButton(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton) {
    PlayBoxSound(kWarningSound);
    RunWarning(pszLine1, pszLine2, pszLine3, pszButton);
}

void CValdrexApp::ShowNotice(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszButton) {
    RunWarning(pszLine1, pszLine2, pszLine3, pszButton);
}

int CValdrexApp::Ask(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3, LPCTSTR pszYes, LPCTSTR pszNo) {
    PlayBoxSound(kQuestionSound);
    return RunQuestion(pszLine1, pszLine2, pszLine3, pszYes, pszNo);
}

int CValdrexApp::AskYesNo(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3) {
    return Ask(pszLine1, pszLine2, pszLine3, L"JA", L"NEIN");
}

CTalvBaseDlg* CValdrexApp::Screen(ProgramScreen screen) const {
    CTalvBaseDlg* const screens[] = {m_pDlgInfo,          m_pDlgMainMenu,      m_pDlgSystemInfo, m_pDlgFunctions,
                                     m_pDlgSettings,      m_pDlgConfiguration, m_pDlgListHeader, m_pDlgTally,
                                     m_pDlgListSelection, m_pDlgSpecies,       m_pDlgTotals,     m_pDlgRegion,
                                     m_pDlgListInfo,      m_pDlgCable};
    const int index = int(screen) - int(ProgramScreen::Info);
    return index >= 0 && index < int(std::size(screens)) ? screens[index] : nullptr;
}

CInfoDlg* CValdrexApp::GetInfoDlg() {
    if (!m_pDlgInfo)
        m_pDlgInfo = new CInfoDlg();
    if (!m_pDlgInfo->IsCreated())
        m_pDlgInfo->Create();
    return m_pDlgInfo;
}

void CValdrexApp::ShowInfo(LPCTSTR pszLine1, LPCTSTR pszLine2, LPCTSTR pszLine3) {
    GetInfoDlg()->ShowInfo(SW_SHOW, pszLine1, pszLine2, pszLine3);
}

void CValdrexApp::SetProgress(float fPercent) {
    GetInfoDlg()->SetProgress(fPercent);
}

void CValdrexApp::ShowProgressBar(BOOL bShow) {
    GetInfoDlg()->ShowBar(bShow);
}

void CValdrexApp::HideInfo() {
    if (m_pDlgInfo && m_pDlgInfo->IsCreated())
        m_pDlgInfo->ShowWindow(SW_HIDE);
}

void CValdrexApp::ReshowActiveScreen() {
    if (CTalvBaseDlg* pScreen = GetActiveDlg())
        pScreen->ShowFullScreen();
}

void CValdrexApp::ConnectConfigUi() {
    // The hooks look the application up when they run, so they never outlive the object they call.
    g_configUi.showProgress = [](const CString& title) {
        if (CValdrexApp* pApp = ValdrexGetApp()) {
            pApp->ShowInfo(title, L"", L"");
            pApp->SetProgress(0.0f);
        }
    };
    g_configUi.setProgress = [](int percent) {
        if (CValdrexApp* pApp = ValdrexGetApp())
            pApp->SetProgress(float(percent));
    };
    g_configUi.closeProgress = [] {
        if (CValdrexApp* pApp = ValdrexGetApp())
            pApp->HideInfo();
    };
    g_configUi.warn = [](const CString& line1, const CString& line2) {
        if (CValdrexApp* pApp = ValdrexGetApp())
            pApp->ShowWarning(line1, line2, nullptr);
    };
    g_configUi.askYesNo = [](const CString& line1, const CString& line2) {
        CValdrexApp* pApp = ValdrexGetApp();
        return pApp && pApp->AskYesNo(line1, line2, nullptr) == ANSWER_YES ? TRUE : FALSE;
    };
    // Transfer mode 3 fetches the master data from the FTP server; the other modes receive nothing here yet.
    g_configUi.receiveMasterData = [](int dueMode) {
        return dueMode == 3 ? FtpDownloadMasterData() : Transfer::Receive();
    };
    // The cable transfer's progress box (its two lines; the bar is not used).
    g_cableUi.showProgress = [](const CString& line1, const CString& line2) {
        if (CValdrexApp* pApp = ValdrexGetApp())
            pApp->ShowInfo(line1, line2, L"");
    };
    g_cableUi.hideProgress = [] {
        if (CValdrexApp* pApp = ValdrexGetApp())
            pApp->HideInfo();
    };
    g_configUi.redraw = [] {
        CValdrexApp* pApp = ValdrexGetApp();
        if (CTalvBaseDlg* pScreen = pApp ? pApp->GetActiveDlg() : nullptr) {
            pScreen->Invalidate(TRUE);
            pScreen->UpdateWindow();
        }
    };
}

CValdrexApp* ValdrexGetApp() {
    return dynamic_cast<CValdrexApp*>(AfxGetApp());
}
