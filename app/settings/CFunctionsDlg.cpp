// CFunctionsDlg: the tabs, the keys' commands and the device settings of the functions screen.
#include "app/settings/CFunctionsDlg.h"

#include "app/backup/DatabaseBackup.h"
#include "app/common/PowerOff.h"
#include "app/common/ProgramServices.h"
#include "app/common/TitleBrush.h"
#include "app/data/ConfigStore.h"
#include "app/data/MasterDataImport.h"
#include "app/keyboards/Keyboards.h"
#include "app/lists/CRegionDlg.h"
#include "app/resources/FunctionsTemplate.h"
#include "app/settings/CConfigurationDlg.h"
#include "app/settings/ConfigurationScreen.h"
#include "app/settings/DatabaseInit.h"
#include "app/settings/DeviceSettings.h"
#include "app/settings/StorageCard.h"
#include "framework/CTalvMFCApp.h"
#include "platform/core/Clock.h"
#include "platform/device/KernelIoControl.h"
#include "platform/device/PowerManager.h"
#include "platform/device/Sound.h"
#include "platform/device/WaveVolume.h"
#include "platform/mfc/CWaitCursor.h"

#include <iterator>

// Runs a three-tab screen whose controls act at once on the device or the configuration store.
// OnInitDialog attaches the control objects and fills the lists; InitDialog then runs at each
// showing, makes a new backlight object and reads the values afresh. A tap on a tab (OnNotify) and
// a change by code (SelectTab) both end in ApplyTab, which shows the controls and sets the
// keyboard of the tab. m_pBacklight is shared by ShowSettings, ShowBacklight and OnHScroll and is
// empty until the first InitDialog. Initialising the database, resetting and backing up ask the
// user first.
IMPLEMENT_DYNAMIC(CFunctionsDlg, CTalvKeybDlg)

BEGIN_MESSAGE_MAP(CFunctionsDlg, CTalvKeybDlg)
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_FUNC_COMMUNICATION, &CFunctionsDlg::OnCommunication)
    ON_BN_CLICKED(IDC_FUNC_INIT_DB, &CFunctionsDlg::OnInitialiseDatabase)
    ON_BN_CLICKED(IDC_FUNC_RESET, &CFunctionsDlg::OnReset)
    ON_BN_CLICKED(IDC_FUNC_BACKUP, &CFunctionsDlg::OnBackup)
    ON_BN_CLICKED(IDC_FUNC_RESTORE, &CFunctionsDlg::OnRestore)
    ON_BN_CLICKED(IDC_FUNC_COMPANY_HEADER, &CFunctionsDlg::OnCompanyHeader)
    ON_BN_CLICKED(IDC_FUNC_TARIFFS, &CFunctionsDlg::OnTariffs)
    ON_BN_CLICKED(IDC_FUNC_LOAD_CONFIG, &CFunctionsDlg::OnLoadConfiguration)
    ON_BN_CLICKED(IDC_FUNC_AUTO_BACKUP, &CFunctionsDlg::OnAutoBackup)
    ON_BN_CLICKED(IDC_FUNC_USE_CARD, &CFunctionsDlg::OnUseCard)
    ON_CBN_SELCHANGE(IDC_FUNC_POWER_OFF, &CFunctionsDlg::OnPowerOffChanged)
END_MESSAGE_MAP()

namespace {

struct TabEntry {
    LPCWSTR text;
    CTalvKeyboard* keyboard;
};
// Indexed by the tab control's selection, so the rows must stay in the order of the Tab
// enumeration.
const TabEntry kTabs[] = {
    {L"Funktionen", &g_kbFunctions},
    {L"Konfiguration", &g_kbConfiguration},
    {L"Einstellungen", &g_kbBottomRow},
};

// The controls of the "Einstellungen" tab, the battery slider and its label apart.
constexpr UINT kSettingsControls[] = {
    IDC_FUNC_DATE_LABEL,      IDC_FUNC_DATE,      IDC_FUNC_TIME_LABEL,      IDC_FUNC_TIME,
    IDC_FUNC_VOLUME_LABEL,    IDC_FUNC_VOLUME,    IDC_FUNC_POWER_OFF_LABEL, IDC_FUNC_POWER_OFF,
    IDC_FUNC_BACKLIGHT_LABEL, IDC_FUNC_BACKLIGHT,
};
// Belongs to the first tab; ApplyTab hides these and the settings controls alike on the middle
// tab.
constexpr UINT kCheckBoxes[] = {IDC_FUNC_AUTO_BACKUP, IDC_FUNC_USE_CARD};

constexpr int kTabPadding = 4;

constexpr LPCWSTR kQuestionSound = L"\\Windows\\question.wav";

// Can be null, so callers test it; without it no question can be asked, and the initialisation,
// the reset and the backup do not run.
ProgramServices* Program() {
    return GetProgramServices();
}

void SwitchTo(CTalvBaseDlg* pScreen) {
    CTalvMFCApp* pApp = TalvGetApp();
    if (pApp && pScreen)
        pApp->SwitchToDialog(pScreen, 0);
}

} // namespace

CFunctionsDlg::CFunctionsDlg() : CTalvKeybDlg(IDD_FUNCTIONS) {
    RegisterFunctionsTemplate();
    InstallPowerManager();
    m_pKeyboard = &g_kbFunctions;
}

CFunctionsDlg::~CFunctionsDlg() {
    // The window goes first, while its controls' objects still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CFunctionsDlg::OnInitDialog() {
    CTalvKeybDlg::OnInitDialog();
    // The control objects have no window until they are attached here, so this comes before
    // anything that fills or formats them.
    m_tabs.SubclassDlgItem(IDC_FUNC_TABS, this);
    m_date.SubclassDlgItem(IDC_FUNC_DATE, this);
    m_time.SubclassDlgItem(IDC_FUNC_TIME, this);
    m_volume.SubclassDlgItem(IDC_FUNC_VOLUME, this);
    m_backlight.SubclassDlgItem(IDC_FUNC_BACKLIGHT, this);
    m_batteryLight.SubclassDlgItem(IDC_FUNC_BATTERY_LIGHT, this);
    m_powerOff.SubclassDlgItem(IDC_FUNC_POWER_OFF, this);
    m_autoBackup.SubclassDlgItem(IDC_FUNC_AUTO_BACKUP, this);
    m_useCard.SubclassDlgItem(IDC_FUNC_USE_CARD, this);

    for (int i = 0; i < int(std::size(kTabs)); ++i)
        m_tabs.InsertItem(i, kTabs[i].text);
    m_tabs.SetCurSel(TAB_FUNCTIONS);
    // The three names fit the screen's width side by side with narrow margins.
    m_tabs.SendMessage(TCM_SETPADDING, 0, MAKELPARAM(kTabPadding, 3));
    m_date.SetFormat(L"dd.MM.yyyy");
    m_time.SetFormat(L"HH:mm:ss");
    m_volume.SetRange(DeviceSettings::VOLUME_MIN, DeviceSettings::VOLUME_MAX);
    // The row number is the choice number that PowerOffIndex and PowerOffSeconds work with, so the
    // rows go in without gaps and in order.
    for (int i = 0; i < DeviceSettings::POWER_OFF_CHOICES; ++i)
        m_powerOff.AddString(DeviceSettings::PowerOffText(i));

    LOGFONT lf;
    GetDefaultFont(&lf);
    lf.lfHeight = 100;
    lf.lfWeight = FW_BOLD;
    SetFont(IDC_FUNC_TITLE, lf);
    lf.lfHeight = 90;
    lf.lfWeight = FW_NORMAL;
    for (UINT id : {IDC_FUNC_TABS, IDC_FUNC_AUTO_BACKUP, IDC_FUNC_USE_CARD, IDC_FUNC_DATE, IDC_FUNC_TIME,
                    IDC_FUNC_POWER_OFF, IDC_FUNC_DATE_LABEL, IDC_FUNC_TIME_LABEL, IDC_FUNC_VOLUME_LABEL,
                    IDC_FUNC_POWER_OFF_LABEL, IDC_FUNC_BACKLIGHT_LABEL, IDC_FUNC_BATTERY_LABEL})
        SetFont(id, lf);
    return TRUE;
}

// The backlight object must come first: ApplyTab asks it, through ShowSettings, whether there is a
// battery level, and ShowBacklight uses it without a test.
void CFunctionsDlg::InitDialog() {
    CTalvKeybDlg::InitDialog();
    m_pBacklight = std::make_unique<DeviceBacklight>();
    ApplyTab();
    ShowClock();
    ShowPowerOff();
    ShowBacklight();
    ShowVolume();
    ShowCheckBoxes();
}

void CFunctionsDlg::OnCancel() {
    SwitchTo(FindProgramScreen(ProgramScreen::MainMenu));
}

// ---- Tabs ----

void CFunctionsDlg::SelectTab(Tab tab) {
    // Selecting by code sends no TCN_SELCHANGE, so ApplyTab has to be called here.
    m_tabs.SetCurSel(tab);
    ApplyTab();
}

void CFunctionsDlg::ApplyTab() {
    int nTab = m_tabs.m_hWnd ? m_tabs.GetCurSel() : TAB_FUNCTIONS;
    // GetCurSel gives -1 when no tab is selected; the first tab then stands in, which keeps the
    // index into kTabs valid.
    if (nTab < 0 || nTab >= int(std::size(kTabs)))
        nTab = TAB_FUNCTIONS;
    ShowSettings(nTab == TAB_SETTINGS);
    for (UINT id : kCheckBoxes)
        if (CWnd* pBox = GetDlgItem(int(id)))
            pBox->ShowWindow(nTab == TAB_FUNCTIONS ? SW_SHOW : SW_HIDE);
    SetKeyboard(kTabs[nTab].keyboard);
}

void CFunctionsDlg::ShowSettings(BOOL bShow) {
    for (UINT id : kSettingsControls)
        if (CWnd* pControl = GetDlgItem(int(id)))
            pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // The battery slider and its label need both the settings tab and a device that has a separate
    // battery level. The pointer test covers a tab change before the first InitDialog.
    const BOOL bBattery = bShow && m_pBacklight && m_pBacklight->HasBatteryLevel();
    for (UINT id : {IDC_FUNC_BATTERY_LIGHT, IDC_FUNC_BATTERY_LABEL})
        if (CWnd* pControl = GetDlgItem(int(id)))
            pControl->ShowWindow(bBattery ? SW_SHOW : SW_HIDE);
}

BOOL CFunctionsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notification codes are negative constants while the header's field is unsigned, hence the
    // cast. TRUE marks the message as handled and keeps it from the base class.
    if (pHdr && pHdr->idFrom == IDC_FUNC_TABS && pHdr->code == UINT(TCN_SELCHANGE)) {
        ApplyTab();
        return TRUE;
    }
    if (pHdr && (pHdr->idFrom == IDC_FUNC_DATE || pHdr->idFrom == IDC_FUNC_TIME) &&
        pHdr->code == UINT(DTN_DATETIMECHANGE)) {
        SetClockFromPickers();
        return TRUE;
    }
    return CTalvKeybDlg::OnNotify(wParam, lParam, pResult);
}

HBRUSH CFunctionsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base class runs for the title too; its brush is then replaced by the one from
    // TitleColors.
    HBRUSH hbr = CTalvKeybDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == int(IDC_FUNC_TITLE))
        return TitleColors(pDC);
    return hbr;
}

// ---- "Funktionen" ----

void CFunctionsDlg::OnCommunication() {
    SwitchTo(FindProgramScreen(ProgramScreen::Settings));
}

// Two questions with the going-on button in different places: the first goes on with its first
// button (ANSWER_YES), the second with its second (ANSWER_NO). Tapping the first button twice
// gives YES and YES, and the method returns without deleting anything.
void CFunctionsDlg::OnInitialiseDatabase() {
    ProgramServices* pProgram = Program();
    if (!pProgram)
        return;
    if (pProgram->Ask(L"Beim Initialisieren der Daten-", L"bank werden alle gespeicher-", L"ten Holzdaten gelöscht!",
                      L"Fortsetzen", L"Abbrechen") != ProgramServices::ANSWER_YES)
        return;
    // "JA" is the second button.
    if (pProgram->Ask(L"Wollen Sie wirklich alle Holz-", L"daten löschen?", nullptr, L"NEIN", L"JA") !=
        ProgramServices::ANSWER_NO)
        return;
    // A failed run only adds the warning; the main menu follows in both cases.
    if (!DatabaseInit::Run())
        pProgram->ShowWarning(L"Stammdatei fehlt oder ist fehler-", L"haft: die bisherigen Stammdaten",
                              L"bleiben erhalten.");
    SwitchTo(FindProgramScreen(ProgramScreen::MainMenu));
}

void CFunctionsDlg::OnReset() {
    ProgramServices* pProgram = Program();
    if (pProgram && pProgram->AskYesNo(L"Wollen Sie den Reset", L"durchführen?") == ProgramServices::ANSWER_YES)
        KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}

// Shared by the manual backup and the automatic-backup check box. Missing program services count
// as a no.
BOOL CFunctionsDlg::AskBackup() {
    ProgramServices* pProgram = Program();
    return pProgram && pProgram->AskYesNo(L"Hiermit werden nur Holzlisten gesichert, für",
                                          L"die Konfiguration muss ein Backup gemacht",
                                          L"werden. Wollen Sie die Listen sichern?") == ProgramServices::ANSWER_YES;
}

void CFunctionsDlg::OnBackup() {
    if (AskBackup())
        BackupDatabase(FALSE);
}

void CFunctionsDlg::OnRestore() {
    // The sound plays on while the restore screen opens; with SND_NODEFAULT a missing file stays
    // silent instead of giving the system sound.
    sndPlaySound(kQuestionSound, SND_ASYNC | SND_NODEFAULT);
    if (ShowRestoreScreen() != ProgramServices::ANSWER_NO)
        Invalidate();
}

void CFunctionsDlg::OnAutoBackup() {
    // The state read here is taken as the one after the tap. Switching off is stored without a
    // question; switching on needs a yes, otherwise the tick is taken back and the store is not
    // written. SetCheck sends no click, so this handler is not entered again.
    if (m_autoBackup.GetCheck() != BST_CHECKED) {
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Auto", 0);
        return;
    }
    if (AskBackup())
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Auto", 1);
    else
        m_autoBackup.SetCheck(BST_UNCHECKED);
}

void CFunctionsDlg::OnUseCard() {
    if (m_useCard.GetCheck() != BST_CHECKED) {
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Karte", 0);
        return;
    }
    // An empty folder name means that no card was found; the tick is then removed and the store
    // left alone.
    if (!StorageCard::FindFolder().IsEmpty()) {
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Karte", 1);
        return;
    }
    m_useCard.SetCheck(BST_UNCHECKED);
    if (ProgramServices* pProgram = Program())
        pProgram->ShowWarning(L"Option nicht möglich, da", L"keine Speicherkarte vorhanden!");
}

void CFunctionsDlg::ShowCheckBoxes() {
    // Only a stored 1 shows as ticked, any other value as unticked.
    m_autoBackup.SetCheck(ConfigStore::GetInt(ConfigStore::BACKUP, L"Auto") == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_useCard.SetCheck(ConfigStore::GetInt(ConfigStore::BACKUP, L"Karte") == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// ---- "Konfiguration" ----

void CFunctionsDlg::OnCompanyHeader() {
    ShowConfigurationScreen(CConfigurationDlg::MODE_COMPANY_HEADER);
}

void CFunctionsDlg::OnTariffs() {
    auto* pRegion = dynamic_cast<CRegionDlg*>(FindProgramScreen(ProgramScreen::Region));
    if (!pRegion)
        return;
    // The mode is set before the switch, so that the screen is already in it when it comes up.
    pRegion->SetListMode(FALSE);
    SwitchTo(pRegion);
}

void CFunctionsDlg::OnLoadConfiguration() {
    MasterDataImport::LoadConfiguration();
}

// ---- "Einstellungen" ----

void CFunctionsDlg::ShowClock() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    m_date.SetTime(&now);
    m_time.SetTime(&now);
}

// Each picker hands over a full date and time, of which only its own half counts. With 14.03. in
// the date picker and 09:30:15 in the time picker the clock is set to 14.03., 09:30:15.000; the
// time inside the date picker's value is overwritten.
void CFunctionsDlg::SetClockFromPickers() {
    SYSTEMTIME date, time;
    m_date.GetTime(&date);
    m_time.GetTime(&time);
    SYSTEMTIME local = date;
    local.wHour = time.wHour;
    local.wMinute = time.wMinute;
    local.wSecond = time.wSecond;
    local.wMilliseconds = 0;
    SetLocalTime(&local);
    // Reads the clock back, so the pickers show what the device really has, even if setting it
    // failed.
    ShowClock();
}

void CFunctionsDlg::ShowPowerOff() {
    DWORD seconds = 0;
    // A timeout that cannot be read is treated as 0 seconds.
    if (!GetBattSuspendTimeout(seconds))
        seconds = 0;
    m_powerOff.SetCurSel(DeviceSettings::PowerOffIndex(seconds));
}

void CFunctionsDlg::OnPowerOffChanged() {
    ChooseBattSuspendTimeout(DeviceSettings::PowerOffSeconds(m_powerOff.GetCurSel()));
}

void CFunctionsDlg::ShowVolume() {
    DWORD volume = 0;
    m_volume.SetPos(waveOutGetVolume(nullptr, &volume) == MMSYSERR_NOERROR ? DeviceSettings::VolumePosition(volume)
                                                                           : DeviceSettings::VOLUME_MIN);
}

void CFunctionsDlg::ShowBacklight() {
    // The range goes before the position, because a slider cuts a position down to its current
    // range. Both sliders use the same maximum; without a battery level the second rests at 0 and
    // is hidden by ShowSettings.
    m_backlight.SetRange(0, m_pBacklight->GetMax(), TRUE);
    m_backlight.SetPos(m_pBacklight->GetLevel());
    m_batteryLight.SetRange(0, m_pBacklight->GetMax(), TRUE);
    m_batteryLight.SetPos(m_pBacklight->HasBatteryLevel() ? m_pBacklight->GetBatteryLevel() : 0);
}

void CFunctionsDlg::OnHScroll(UINT nSBCode, UINT, CWnd* pScrollBar) {
    // A drag sends many scroll messages; acting on TB_ENDTRACK alone sets the device once, at the
    // end. The position is read from the slider, since the message carries none with this code.
    if (nSBCode != TB_ENDTRACK || !pScrollBar)
        return;
    const int id = pScrollBar->GetDlgCtrlID();
    if (id == int(IDC_FUNC_VOLUME)) {
        waveOutSetVolume(nullptr, DeviceSettings::VolumeOfPosition(m_volume.GetPos()));
        return;
    }
    // Tested after the volume, which does not need the backlight object.
    if (!m_pBacklight || (id != int(IDC_FUNC_BACKLIGHT) && id != int(IDC_FUNC_BATTERY_LIGHT)))
        return;
    CWaitCursor wait;
    if (id == int(IDC_FUNC_BACKLIGHT))
        m_pBacklight->SetLevel(m_backlight.GetPos());
    else
        m_pBacklight->SetBatteryLevel(m_batteryLight.GetPos());
}
