// The printer, caliper and transfer settings screen in the running program, opened from the functions screen's
// "Kommunikation" key: the own and PrinterCE lists, the rules of a type change, the folder edit with its typing
// keyboard, saving with the page-length check, cancel reading every value again, the transfer keys, the caliper
// tab, pictures of the three tabs (tests/ref/settings/); and the test page on a serial printer, into an RTF file,
// through the PrinterCE engine into a PDF file, and cancelled while it runs.
#include "../shell/ProgramFixture.h"

#include "app/data/ConfigStore.h"
#include "app/data/Configuration.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/MessageTemplates.h"
#include "app/resources/SettingsTemplate.h"
#include "app/settings/CConfigurationDlg.h"
#include "app/settings/CSettingsDlg.h"
#include "app/settings/PrinterChoices.h"
#include "platform/controls/CommCtrl.h"
#include "platform/core/Clock.h"
#include "support/PseudoTerminal.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;
namespace PC = PrinterChoices;

namespace {

using CS = ConfigStore;

constexpr POINT kMenuFunctions{177, 225};
constexpr POINT kKeyCommunication{42, 110};
// Keys: the printer tab's "Testausdruck", the bottom row's OK and cancel, the "DÜ" tab's keys.
constexpr POINT kKeyTestPrint{120, 272};
constexpr POINT kKeyOk{220, 309};
constexpr POINT kKeyCancel{20, 309};
constexpr POINT kKeyCable{60, 148};
constexpr POINT kKeyCableSettings{177, 148};
constexpr POINT kKeyFtp{60, 183};
constexpr POINT kKeyFtpSettings{177, 183};
constexpr UINT kFunctionsScreen = 147;
constexpr UINT kCableScreen = 177;
constexpr UINT kConfigurationScreen = 158;

int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

class SettingsScreenTest : public ProgramFixture {
protected:
    // The program started, then this screen opened through the functions screen.
    void OpenScreen() {
        ASSERT_TRUE(Start());
        TapAt(kMenuFunctions.x, kMenuFunctions.y);
        ASSERT_EQ(ScreenId(), kFunctionsScreen);
        TapAt(kKeyCommunication.x, kKeyCommunication.y);
        ASSERT_EQ(ScreenId(), IDD_SETTINGS);
    }
    // From the functions screen again.
    void Reopen() {
        ASSERT_EQ(ScreenId(), kFunctionsScreen);
        TapAt(kKeyCommunication.x, kKeyCommunication.y);
        ASSERT_EQ(ScreenId(), IDD_SETTINGS);
    }
    CSettingsDlg& Screen() { return *dynamic_cast<CSettingsDlg*>(App().m_pDlgSettings); }
    HWND Control(UINT id) { return ::GetDlgItem(Screen().GetSafeHwnd(), int(id)); }
    bool Visible(UINT id) { return ::IsWindowVisible(Control(id)); }
    bool Enabled(UINT id) { return ::IsWindowEnabled(Control(id)); }
    int Selection(UINT id) { return int(::SendMessage(Control(id), CB_GETCURSEL, 0, 0)); }
    std::vector<CString> Entries(UINT id) {
        std::vector<CString> entries;
        const int n = int(::SendMessage(Control(id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t text[128] = {};
            ::SendMessage(Control(id), CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    CString Text(UINT id) {
        wchar_t text[256] = {};
        ::GetWindowText(Control(id), text, int(std::size(text)));
        return text;
    }
    bool Checked(UINT id) { return ::SendMessage(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // The user picks entry index of a list: the selection changes and the list tells the screen.
    void Pick(UINT id, int index) {
        ::SendMessage(Control(id), CB_SETCURSEL, WPARAM(index), 0);
        ::SendMessage(Screen().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(Control(id)));
        RunUntilIdle();
    }
    void TapTab(int nTab) {
        RECT rc{};
        ::SendMessage(Control(IDC_SET_TABS), TCM_GETITEMRECT, WPARAM(nTab), LPARAM(&rc));
        TapAt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    void Tap(POINT p) { TapAt(p.x, p.y); }
    // The cancel key acts a moment after its release.
    void TapCancel() {
        Tap(kKeyCancel);
        Advance(200);
    }
    // The page length typed over what the edit shows.
    void TypePageLength(const wchar_t* text) {
        TapControl(int(IDC_SET_PAGE_LENGTH));
        ::SendMessage(Control(IDC_SET_PAGE_LENGTH), EM_SETSEL, 0, -1);
        Type(text);
        RunUntilIdle();
    }
    static int Stored(LPCWSTR section, LPCWSTR entry) { return CS::GetInt(section, entry); }
    static void Store(LPCWSTR section, LPCWSTR entry, int value) { CS::WriteInt(section, entry, value); }
    CTalvKeyboard* Keyboard() { return Screen().GetKeyboard(); }

    // The test page's box closes when the worker is done: until then time moves on in steps and the worker gets
    // a moment of real time; the confirmation that follows is answered "OK".
    void LetTestPagesRun() {
        onModalWait = [this](DWORD) {
            const HWND box = Backend().ModalDialogs().back();
            wchar_t button[64] = {};
            ::GetWindowText(::GetDlgItem(box, int(IDC_MSG_OK)), button, int(std::size(button)));
            if (CString(button) != L"Abbrechen") {
                AnswerModal(L"OK");
                return true;
            }
            if (std::find(m_runningBoxes.begin(), m_runningBoxes.end(), box) == m_runningBoxes.end()) {
                m_runningBoxes.push_back(box);
                wchar_t caption[64] = {}, line[64] = {};
                ::GetWindowText(box, caption, int(std::size(caption)));
                ::GetWindowText(::GetDlgItem(box, int(IDC_MSG_LINE1)), line, int(std::size(line)));
                EXPECT_STREQ(caption, L"Achtung!");
                EXPECT_STREQ(line, L"Ausdruck läuft ...");
            }
            if (++m_nWaits > 20000)
                return false; // the worker never finished: the box then fails the test
            PlatformClock::Advance(50);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        };
    }
    int m_nWaits = 0;
    // The boxes "Ausdruck läuft ..." that the worker closed (the harness answers only the others).
    std::vector<HWND> m_runningBoxes;
};

// ---- Lists ----

TEST_F(SettingsScreenTest, OwnAndPrinterCEListsAsTheUserSeesThem) {
    OpenScreen();
    EXPECT_FALSE(Checked(IDC_SET_FIELDSOFTWARE));
    EXPECT_EQ(Entries(IDC_SET_TYPE), (std::vector<CString>{L"NOCODES", L"EPSON LX-300", L"CANON BJC-Serie",
                                                           L"HP LASERJET", L"CANON LBP-Serie", L"RTF Format"}));
    const std::vector<CString> ownPorts = Entries(IDC_SET_PORT);
    ASSERT_EQ(ownPorts.size(), 8u);
    EXPECT_EQ(ownPorts[0], L"COM1: - Docking Station");
    EXPECT_EQ(ownPorts[2], L"Bluetooth - COM8:");
    EXPECT_EQ(ownPorts[6], L"Datei");
    EXPECT_EQ(ownPorts[7], L"Bluetooth - COM7:");
    // The defaults: "RTF Format" into the file.
    EXPECT_EQ(Selection(IDC_SET_TYPE), 5);
    EXPECT_EQ(Selection(IDC_SET_PORT), 6);

    TapControl(int(IDC_SET_FIELDSOFTWARE));
    RunUntilIdle();
    ASSERT_TRUE(Checked(IDC_SET_FIELDSOFTWARE));
    const std::vector<CString> printers = Entries(IDC_SET_TYPE);
    const std::vector<CString> ports = Entries(IDC_SET_PORT);
    ASSERT_EQ(printers.size(), 35u);
    ASSERT_EQ(ports.size(), 19u);
    struct Entry {
        const std::vector<CString>& list;
        size_t index;
        const wchar_t* text;
    };
    const Entry entries[] = {
        {printers, 0, L"Canon BubbleJet (360 dpi)"},
        {printers, 12, L"Extech 2\" Thermal"},
        {printers, 13, L"Extech 3\" Thermal"},
        {printers, 17, L"Extech 4\" Thermal"},
        {printers, 23, L"Citizen PD-22"},
        {printers, 24, L""}, // the empty entry keeps the numbers after it
        {printers, 25, L"IPC PP-50"},
        {printers, 34, L"Axiohm A631"},
        {ports, 0, L"Com1: serial port"},
        {ports, 12, L"Bluetooth: Anycom"},
        {ports, 13, L"Com7: serial port "},
        {ports, 14, L"Com8: serial port "},
        {ports, 17, L"Com9: serial port"},
        {ports, 18, L"Bluetooth: Quick"},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(e.list[e.index], e.text) << e.index;
    // The PrinterCE defaults: "Canon BubbleJet 300 dpi" on "IR Infrared port", 72 lines; no baud rate, no folder.
    EXPECT_EQ(Selection(IDC_SET_TYPE), 22);
    EXPECT_EQ(Selection(IDC_SET_PORT), 3);
    EXPECT_EQ(Text(IDC_SET_PAGE_LENGTH), L"72");
    EXPECT_FALSE(Visible(IDC_SET_BAUD));
    EXPECT_FALSE(Visible(IDC_SET_FOLDER));
    EXPECT_EQ(Text(IDC_SET_PORT_LABEL), L"Schnittstelle:");
    EXPECT_TRUE(Enabled(IDC_SET_PORT));
    // A type change on the PrinterCE path changes nothing else.
    Pick(IDC_SET_TYPE, 1);
    EXPECT_EQ(Selection(IDC_SET_PORT), 3);
    EXPECT_FALSE(Visible(IDC_SET_BAUD));
    EXPECT_EQ(Text(IDC_SET_PAGE_LENGTH), L"72");
}

TEST_F(SettingsScreenTest, TypeChangesSwitchPortLabelFolderAndBaudRate) {
    Store(CS::PRINTER, L"Type", 0);
    Store(CS::PRINTER, L"Port", 4);
    Store(CS::PRINTER, L"Seitenlaenge3", 60);
    Store(CS::PRINTER, L"Frage3", 1);
    OpenScreen();
    struct Step {
        int type;
        int port; // the port shown afterwards
        const wchar_t* label;
        bool folder, baud, portEnabled;
        const wchar_t* pageLength;
        bool pageChange;
    };
    const Step steps[] = {
        {0, 3, L"Schnittstelle:", false, false, true, L"68", false}, // as stored
        {5, 6, L"Pfad:", true, false, false, L"65", false},          // "RTF Format": into "Datei"
        {1, 0, L"Schnittstelle:", false, true, true, L"72", false},  // leaving RTF: the first port
        {3, 0, L"Schnittstelle:", false, false, true, L"60", true},  // each type its own page settings
        {5, 6, L"Pfad:", true, false, false, L"65", false},
        {0, 6, L"Schnittstelle:", false, false, true, L"68", false}, // to NOCODES the port stays
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        if (i > 0)
            Pick(IDC_SET_TYPE, s.type);
        EXPECT_EQ(Selection(IDC_SET_TYPE), s.type);
        EXPECT_EQ(Selection(IDC_SET_PORT), s.port);
        EXPECT_EQ(Text(IDC_SET_PORT_LABEL), s.label);
        EXPECT_EQ(Visible(IDC_SET_FOLDER), s.folder);
        EXPECT_EQ(Visible(IDC_SET_BAUD), s.baud);
        EXPECT_EQ(Enabled(IDC_SET_PORT), s.portEnabled);
        EXPECT_EQ(Text(IDC_SET_PAGE_LENGTH), s.pageLength);
        EXPECT_EQ(Checked(IDC_SET_PAGE_CHANGE), s.pageChange);
    }
    EXPECT_EQ(Text(IDC_SET_FOLDER), L"\\My Documents");
}

TEST_F(SettingsScreenTest, TheFolderIsTypedOnALetterKeyboardThatCoversThePrinterControls) {
    OpenScreen(); // "RTF Format" by default
    ASSERT_EQ(Keyboard(), &g_kbPrinterTab);
    TapControl(int(IDC_SET_FOLDER));
    RunUntilIdle();
    EXPECT_EQ(Keyboard(), &g_kbAlpha);
    for (UINT id :
         {IDC_SET_PORT, IDC_SET_PORT_LABEL, IDC_SET_PAGE_LENGTH, IDC_SET_PAGE_LENGTH_LABEL, IDC_SET_PAGE_CHANGE})
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(Visible(IDC_SET_FOLDER));
    ExpectMatchesReference("settings/printer_folder_typing");
    ::SendMessage(Control(IDC_SET_FOLDER), EM_SETSEL, 0, -1);
    Type(L"\\Druck");
    // "Ziff" turns to the digits and back.
    TapAt(60, 309);
    EXPECT_EQ(Keyboard(), &g_kbDigit);
    TapAt(60, 309);
    EXPECT_EQ(Keyboard(), &g_kbAlpha);
    // Leaving the folder brings the controls and the printer keyboard back.
    TapControl(int(IDC_SET_FIELDSOFTWARE));
    RunUntilIdle();
    TapControl(int(IDC_SET_FIELDSOFTWARE)); // and off again
    RunUntilIdle();
    EXPECT_EQ(Keyboard(), &g_kbPrinterTab);
    for (UINT id : {IDC_SET_PORT, IDC_SET_PAGE_LENGTH, IDC_SET_PAGE_CHANGE})
        EXPECT_TRUE(Visible(id)) << id;
    Tap(kKeyOk);
    EXPECT_EQ(ScreenId(), kFunctionsScreen);
    EXPECT_EQ(CS::GetString(CS::PRINTER, L"Path"), L"\\Druck");
    EXPECT_EQ(g_configuration.m_strPrinterPath, L"\\Druck");
}

// ---- Saving and cancelling ----

TEST_F(SettingsScreenTest, PageLengthsOutsideThirtyToNinetyNineAreRefused) {
    Store(CS::PRINTER, L"Type", 1);
    Store(CS::PRINTER, L"Port", 1);
    OpenScreen();
    struct Case {
        const wchar_t* typed;
        bool taken;
    };
    const Case cases[] = {{L"29", false}, {L"100", false}, {L"", false}, {L"30", true}, {L"99", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        const int before = Stored(CS::PRINTER, L"Seitenlaenge1");
        TypePageLength(c.typed);
        EXPECT_EQ(Keyboard(), &g_kbSettingsDigit);
        const size_t boxes = ModalBoxes().size();
        if (!c.taken)
            AnswerModal(L"OK");
        Tap(kKeyOk);
        ASSERT_EQ(ModalBoxes().size(), boxes + (c.taken ? 0 : 1));
        if (c.taken) {
            EXPECT_EQ(Stored(CS::PRINTER, L"Seitenlaenge1"), int(std::wcstol(c.typed, nullptr, 10)));
            EXPECT_EQ(g_configuration.m_nPageLength[1], int(std::wcstol(c.typed, nullptr, 10)));
            EXPECT_EQ(ScreenId(), kFunctionsScreen);
            Reopen();
            EXPECT_EQ(Text(IDC_SET_PAGE_LENGTH), c.typed);
        } else {
            EXPECT_TRUE(ModalBoxes().back().Shows(L"Seitenlänge falsch!"));
            EXPECT_EQ(Stored(CS::PRINTER, L"Seitenlaenge1"), before);
            // The screen stays with the length to be put right; the rest is stored.
            EXPECT_EQ(ScreenId(), IDD_SETTINGS);
            EXPECT_EQ(FocusId(), int(IDC_SET_PAGE_LENGTH));
            EXPECT_EQ(Stored(CS::PRINTER, L"Type"), 1);
        }
    }
}

// The PrinterCE engine takes its page length without the own types' range, but it keeps it in a byte: a length
// it could not hold is refused instead of being stored cut short.
TEST_F(SettingsScreenTest, PrinterCEPageLengthsTheEngineCannotHoldAreRefused) {
    Store(CS::PRINTER, L"FieldSoftware", 1);
    OpenScreen();
    ASSERT_TRUE(Checked(IDC_SET_FIELDSOFTWARE));
    struct Case {
        const wchar_t* typed;
        int stored; // what the store holds afterwards
    };
    const Case cases[] = {{L"0", 72}, {L"256", 72}, {L"255", 255}, {L"1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        const bool refused = c.stored != int(std::wcstol(c.typed, nullptr, 10));
        const size_t boxes = ModalBoxes().size();
        TypePageLength(c.typed);
        if (refused)
            AnswerModal(L"OK");
        Tap(kKeyOk);
        ASSERT_EQ(ModalBoxes().size(), boxes + (refused ? 1 : 0));
        EXPECT_EQ(Stored(CS::PRINTER, L"FieldSoftwareSeitenlaenge"), c.stored);
        EXPECT_EQ(App().m_nFieldSoftwarePageLength, c.stored);
        if (!refused)
            Reopen();
    }
}

TEST_F(SettingsScreenTest, OkStoresEveryValueOfBothPaths) {
    OpenScreen();
    Pick(IDC_SET_TYPE, 1);
    Pick(IDC_SET_PORT, 3);
    Pick(IDC_SET_BAUD, 7);
    TapControl(int(IDC_SET_PAGE_CHANGE));
    TypePageLength(L"55");
    TapTab(CSettingsDlg::TAB_TRANSFER);
    Tap(kKeyFtp);
    TapTab(CSettingsDlg::TAB_CALIPER);
    TapControl(int(IDC_SET_CALIPER_ACTIVE));
    Pick(IDC_SET_CALIPER_PORT, 8);
    Tap(kKeyOk);
    ASSERT_EQ(ScreenId(), kFunctionsScreen);
    struct Value {
        LPCWSTR section, entry;
        int stored;
    };
    const Value own[] = {
        {CS::PRINTER, L"FieldSoftware", 0}, {CS::PRINTER, L"Type", 1},           {CS::PRINTER, L"Port", 4},
        {CS::PRINTER, L"Baudrate", 115200}, {CS::PRINTER, L"Seitenlaenge1", 55}, {CS::PRINTER, L"Frage1", 1},
        {CS::DUE, L"DueMode", 3},           {CS::KLUPPE, L"Aktiv", 1},           {CS::KLUPPE, L"Port", 9},
    };
    for (const Value& v : own)
        EXPECT_EQ(Stored(v.section, v.entry), v.stored) << CString(v.entry).ToUtf8();
    EXPECT_EQ(App().m_nPrinterType, 1);
    EXPECT_EQ(App().m_nPrinterPort, 4);
    EXPECT_TRUE(App().m_bPrinterFrage);

    // The PrinterCE path stores its own four values, its page length without the own types' range. The caliper
    // tab is still in front.
    Reopen();
    EXPECT_TRUE(Visible(IDC_SET_CALIPER_ACTIVE));
    TapTab(CSettingsDlg::TAB_PRINTER);
    TapControl(int(IDC_SET_FIELDSOFTWARE));
    Pick(IDC_SET_TYPE, 24);
    Pick(IDC_SET_PORT, 13);
    TypePageLength(L"120");
    Tap(kKeyOk);
    ASSERT_EQ(ScreenId(), kFunctionsScreen);
    const Value ce[] = {
        {CS::PRINTER, L"FieldSoftware", 1},
        {CS::PRINTER, L"FieldSoftwarePrinterType", 24},
        {CS::PRINTER, L"FieldSoftwareComPort", 13},
        {CS::PRINTER, L"FieldSoftwareSeitenlaenge", 120},
        {CS::PRINTER, L"m_bFieldSoftwarePrinterFrage", 0},
        {CS::PRINTER, L"Type", 1}, // the own path's values as they were
        {CS::PRINTER, L"Seitenlaenge1", 55},
    };
    for (const Value& v : ce)
        EXPECT_EQ(Stored(v.section, v.entry), v.stored) << CString(v.entry).ToUtf8();
    EXPECT_TRUE(App().m_bFieldSoftware);
    EXPECT_EQ(App().m_nFieldSoftwarePageLength, 120);
}

TEST_F(SettingsScreenTest, CancelReadsEveryValueAgainFromTheConfiguration) {
    Store(CS::PRINTER, L"Type", 1);
    Store(CS::PRINTER, L"Port", 2);
    Store(CS::PRINTER, L"Baudrate", 9600);
    Store(CS::PRINTER, L"Seitenlaenge1", 50);
    Store(CS::DUE, L"DueMode", 1);
    Store(CS::KLUPPE, L"Aktiv", 0);
    Store(CS::KLUPPE, L"Port", 2);
    OpenScreen();
    EXPECT_EQ(Selection(IDC_SET_BAUD), 3);
    // Everything changed, a test page's values taken into the application (the printer cannot be opened).
    Pick(IDC_SET_TYPE, 5);
    ::SetWindowText(Control(IDC_SET_FOLDER), L"\\Nirgends");
    TypePageLength(L"40");
    TapControl(int(IDC_SET_PAGE_CHANGE));
    AnswerModal(L"OK");
    Tap(kKeyTestPrint);
    ASSERT_TRUE(ModalBoxes().back().Shows(L"RTF-Datei konnte nicht erstellt"));
    EXPECT_EQ(App().m_nPrinterType, 5);
    EXPECT_EQ(g_configuration.m_nPageLength[5], 40);
    TapTab(CSettingsDlg::TAB_TRANSFER);
    Tap(kKeyFtp);
    TapTab(CSettingsDlg::TAB_CALIPER);
    TapControl(int(IDC_SET_CALIPER_ACTIVE));
    Pick(IDC_SET_CALIPER_PORT, 6);
    TapTab(CSettingsDlg::TAB_PRINTER);
    TapControl(int(IDC_SET_FIELDSOFTWARE));
    TapCancel();
    ASSERT_EQ(ScreenId(), kFunctionsScreen);

    const Configuration& c = g_configuration;
    EXPECT_EQ(c.m_nPrinterType, 1);
    EXPECT_EQ(c.m_nPrinterPort, 2);
    EXPECT_EQ(c.m_nPrinterBaudrate, 9600);
    EXPECT_EQ(c.m_strPrinterPath, L"\\My Documents");
    EXPECT_EQ(c.m_nPageLength[1], 50);
    EXPECT_EQ(c.m_nPageLength[5], 65);
    EXPECT_EQ(c.m_nPageQuestion[5], 0);
    EXPECT_EQ(c.m_nFieldSoftware, 0);
    EXPECT_EQ(c.m_nDueMode, 1);
    EXPECT_EQ(c.m_nCaliperActive, 0);
    EXPECT_EQ(c.m_nCaliperPort, 2);
    EXPECT_EQ(App().m_nPrinterType, 1);
    EXPECT_EQ(App().m_nPrinterPort, 2);
    EXPECT_FALSE(App().m_bFieldSoftware);
    EXPECT_FALSE(App().m_bPrinterFrage);
    EXPECT_EQ(Stored(CS::DUE, L"DueMode"), 1);

    Reopen();
    EXPECT_FALSE(Checked(IDC_SET_FIELDSOFTWARE));
    EXPECT_EQ(Selection(IDC_SET_TYPE), 1);
    EXPECT_EQ(Selection(IDC_SET_PORT), 1);
    EXPECT_EQ(Text(IDC_SET_PAGE_LENGTH), L"50");
    EXPECT_FALSE(Checked(IDC_SET_PAGE_CHANGE));
    EXPECT_EQ(Text(IDC_SET_FOLDER), L"\\My Documents");
    EXPECT_EQ(Selection(IDC_SET_CALIPER_PORT), 1);
    EXPECT_FALSE(Checked(IDC_SET_CALIPER_ACTIVE));
    EXPECT_EQ(Screen().DueMode(), 1);
}

// ---- The other tabs ----

TEST_F(SettingsScreenTest, TransferKeysShowTheModeAndLeadToTheCableModemAndFtpSettings) {
    Store(CS::DUE, L"DueMode", 3);
    OpenScreen();
    TapTab(CSettingsDlg::TAB_TRANSFER);
    for (UINT id : {IDC_SET_TYPE, IDC_SET_PORT, IDC_SET_PAGE_LENGTH, IDC_SET_FOLDER, IDC_SET_CALIPER_ACTIVE})
        EXPECT_FALSE(Visible(id)) << id;
    ASSERT_EQ(Keyboard(), &Screen().TransferKeyboard());
    auto pressed = [this](int nKey) {
        return (Screen().TransferKeyboard().m_pKeys[nKey].m_nStyle & TKS_INVERTED) != 0;
    };
    EXPECT_FALSE(pressed(0));
    EXPECT_TRUE(pressed(2));
    ExpectMatchesReference("settings/transfer_tab");
    Tap(kKeyCable);
    EXPECT_EQ(Screen().DueMode(), 1);
    EXPECT_TRUE(pressed(0));
    EXPECT_FALSE(pressed(2));
    Tap(kKeyCableSettings);
    EXPECT_EQ(ScreenId(), kCableScreen);
    PressKey(VK_ESCAPE);
    RunUntilIdle();
    Advance(200);
    EXPECT_EQ(ScreenId(), IDD_SETTINGS) << "the cable settings come back here";
    // The configuration screen on its FTP page from its key, on its modem page from the modem button (the key bar
    // has no key of its own for it); both come back here.
    for (bool bFtp : {true, false}) {
        SCOPED_TRACE(bFtp);
        if (bFtp)
            Tap(kKeyFtpSettings);
        else
            ::SendMessage(Screen().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SET_MODEM_SETTINGS, BN_CLICKED),
                          LPARAM(Control(IDC_SET_MODEM_SETTINGS)));
        RunUntilIdle();
        ASSERT_EQ(ScreenId(), kConfigurationScreen);
        auto* pConfig = dynamic_cast<CConfigurationDlg*>(App().m_pDlgConfiguration);
        ASSERT_NE(pConfig, nullptr);
        EXPECT_EQ(pConfig->GetMode(), bFtp ? CConfigurationDlg::MODE_FTP : CConfigurationDlg::MODE_MODEM);
        TapCancel();
        EXPECT_EQ(ScreenId(), IDD_SETTINGS);
    }
}

TEST_F(SettingsScreenTest, CaliperTabShowsOnlyTheCaliper) {
    Store(CS::KLUPPE, L"Aktiv", 1);
    Store(CS::KLUPPE, L"Port", 4);
    OpenScreen();
    TapTab(CSettingsDlg::TAB_CALIPER);
    for (UINT id : {IDC_SET_CALIPER_ACTIVE, IDC_SET_CALIPER_PORT_LABEL, IDC_SET_CALIPER_PORT})
        EXPECT_TRUE(Visible(id)) << id;
    for (UINT id : {IDC_SET_FIELDSOFTWARE, IDC_SET_TYPE, IDC_SET_PORT, IDC_SET_PAGE_LENGTH, IDC_SET_BAUD})
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(Checked(IDC_SET_CALIPER_ACTIVE));
    EXPECT_EQ(Selection(IDC_SET_CALIPER_PORT), 3);
    EXPECT_EQ(Entries(IDC_SET_CALIPER_PORT).back(), L"COM9");
    EXPECT_EQ(Keyboard(), &g_kbBottomRow);
    ExpectMatchesReference("settings/caliper_tab");
}

TEST_F(SettingsScreenTest, PrinterTabPictures) {
    Store(CS::PRINTER, L"Type", 1);
    Store(CS::PRINTER, L"Port", 1);
    OpenScreen();
    ExpectMatchesReference("settings/printer_tab_epson");
    Pick(IDC_SET_TYPE, 5);
    ExpectMatchesReference("settings/printer_tab_rtf");
}

// ---- The test page ----

TEST_F(SettingsScreenTest, TestPageOnASerialPrinter) {
    PseudoTerminal printer;
    ASSERT_TRUE(printer.Ok());
    printer.MapTo(1);
    Store(CS::PRINTER, L"Type", 1);
    Store(CS::PRINTER, L"Port", 1);
    OpenScreen();
    LetTestPagesRun();
    const size_t boxes = ModalBoxes().size();
    Tap(kKeyTestPrint);
    EXPECT_EQ(m_runningBoxes.size(), 1u);
    ASSERT_EQ(ModalBoxes().size(), boxes + 1);
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Ausdruck wurde gesendet."));
    const std::string out = printer.ReceiveAll();
    for (const char* text :
         {"Testseite", "Kernomobil: Valdrexerfassung unter Windows CE", "Deutschland", "Valdrex Vertrieb Schweiz"})
        EXPECT_NE(out.find(text), std::string::npos) << text;
    EXPECT_LT(out.find("Testseite"), out.find("Kernomobil"));
    // One page: its 27 lines fit the shortest page length the screen takes (30), so no page change comes up on
    // the printing thread; the reports' page end fills the page (72 lines for the EPSON) and ends it with the
    // footer.
    const size_t pageEnd = out.find('\x0c');
    ASSERT_NE(pageEnd, std::string::npos) << "the page end";
    EXPECT_EQ(out.find('\x0c', pageEnd + 1), std::string::npos) << "one page";
    const std::string page = out.substr(0, pageEnd);
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 71);
    EXPECT_NE(page.find("Seite: 1"), std::string::npos);
    const size_t lastText = page.find("example.com\n", page.find("vertrieb-ch"));
    ASSERT_NE(lastText, std::string::npos);
    EXPECT_EQ(std::count(page.begin(), page.begin() + std::ptrdiff_t(lastText), '\n'), 26) << "27 lines of text";
    EXPECT_EQ(App().m_hPrinter, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(Screen().GetTestPage().IsRunning());
    EXPECT_EQ(ScreenId(), IDD_SETTINGS);
}

TEST_F(SettingsScreenTest, TestPageIntoAnRtfFile) {
    fs::create_directories(Host("\\My Documents"));
    OpenScreen(); // "RTF Format" into "\My Documents"
    LetTestPagesRun();
    Tap(kKeyTestPrint);
    ASSERT_FALSE(ModalBoxes().empty());
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Ausdruck wurde gesendet."));
    const std::string rtf = Host("\\My Documents\\ausdruck.rtf");
    ASSERT_TRUE(fs::exists(rtf));
    ASSERT_EQ(std::system("command -v unrtf >/dev/null 2>&1"), 0) << "unrtf is needed (scripts/bootstrap)";
    const std::string html = rtf + ".html";
    ASSERT_EQ(std::system(("unrtf --html '" + rtf + "' > '" + html + "' 2>/dev/null").c_str()), 0);
    const std::string text = ReadHost(html);
    for (const char* part : {"Testseite", "Kernomobil: Valdrexerfassung unter Windows CE", "Valdrex Vertrieb Schweiz",
                             "vertrieb-de@example.com"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // The heading and the countries in bold.
    EXPECT_NE(text.find("<b>Kernomobil"), std::string::npos);
    EXPECT_NE(text.find("<b>Schweiz"), std::string::npos);
}

TEST_F(SettingsScreenTest, TestPageThroughThePrinterCEEngineIntoAFile) {
    fs::create_directories(Host("\\My Documents"));
    Store(CS::PRINTER, L"FieldSoftware", 1);
    Store(CS::PRINTER, L"FieldSoftwareComPort", 8); // "Print to file"
    OpenScreen();
    LetTestPagesRun();
    Tap(kKeyTestPrint);
    ASSERT_FALSE(ModalBoxes().empty());
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Ausdruck wurde gesendet."));
    const std::string pdf = Host("\\My Documents\\ausdruck.pdf");
    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0) << "pdftotext is needed (scripts/bootstrap)";
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string text = ReadHost(pdf + ".txt");
    for (const char* part : {"Testseite", "Kernomobil: Valdrexerfassung unter Windows CE", "Österreich"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(SettingsScreenTest, ACancelledTestPageLeavesNoThreadAndTheNextOneWorks) {
    PseudoTerminal printer;
    ASSERT_TRUE(printer.Ok());
    printer.MapTo(1);
    Store(CS::PRINTER, L"Type", 0);
    Store(CS::PRINTER, L"Port", 1);
    OpenScreen();
    const int threads = ThreadCount();
    const size_t boxes = ModalBoxes().size();
    // The worker waits for the printer; "Abbrechen" comes first.
    AnswerModal(L"Abbrechen");
    Tap(kKeyTestPrint);
    ASSERT_EQ(ModalBoxes().size(), boxes + 1) << "no confirmation";
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Ausdruck läuft ..."));
    EXPECT_EQ(ModalBoxes().back().pressed, L"Abbrechen");
    EXPECT_FALSE(Screen().GetTestPage().IsRunning());
    EXPECT_EQ(App().m_hPrinter, INVALID_HANDLE_VALUE) << "the printer is closed";
    EXPECT_EQ(ThreadCount(), threads) << "the worker has ended";
    EXPECT_EQ(printer.ReceiveAll().find("Testseite"), std::string::npos);

    // Right after, a whole page on the same port.
    LetTestPagesRun();
    Tap(kKeyTestPrint);
    EXPECT_EQ(m_runningBoxes.size(), 1u);
    ASSERT_EQ(ModalBoxes().size(), boxes + 2);
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Ausdruck wurde gesendet."));
    EXPECT_NE(printer.ReceiveAll().find("Testseite"), std::string::npos);
    EXPECT_EQ(ThreadCount(), threads);
}

} // namespace
