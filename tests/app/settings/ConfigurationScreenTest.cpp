// The configuration screen in the running program, driven by taps on its keyboards: the page, labels and heading
// of each mode, OK writing only the mode's group and leaving writing nothing, the empty initialisation string
// stored and shown as "AT", full lines that stop (and beep) instead of running on, the FTP page with its TLS box
// and the password typed hidden and stored only protected; pictures of the three pages (tests/ref/settings/).
#include "../shell/ProgramFixture.h"

#include "app/data/ConfigSecret.h"
#include "app/data/ConfigStore.h"
#include "app/keyboards/Keyboards.h"
#include "app/resources/ConfigurationTemplate.h"
#include "app/resources/FunctionsTemplate.h"
#include "app/settings/CConfigurationDlg.h"
#include "app/settings/CFunctionsDlg.h"
#include "app/settings/ConfigurationScreen.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/Controls.h"
#include "platform/win/Backend.h"

#include <functional>
#include <map>

namespace {

using CS = ConfigStore;

constexpr POINT kMenuFunctions{177, 225};
constexpr POINT kKeyCompanyHeader{62, 112}; // on the functions screen's "Konfiguration" tab
constexpr POINT kKeyCancel{20, 309};
constexpr POINT kKeyZiff{60, 309};
constexpr POINT kKeyOk{220, 309};

// Every value of the three groups, by section and entry.
struct StoreValue {
    const wchar_t* section;
    const wchar_t* entry;
};
const StoreValue kGroupValues[] = {
    {CS::FIRMENKOPF, L"1"},  {CS::FIRMENKOPF, L"2"},  {CS::FIRMENKOPF, L"3"},   {CS::FIRMENKOPF, L"4"},
    {CS::FIRMENKOPF, L"5"},  {CS::MODEM, L"Name1"},   {CS::MODEM, L"Number1"},  {CS::MODEM, L"Name2"},
    {CS::MODEM, L"Number2"}, {CS::MODEM, L"Name3"},   {CS::MODEM, L"Number3"},  {CS::MODEM, L"Name4"},
    {CS::MODEM, L"Number4"}, {CS::MODEM, L"Init"},    {CS::FTP, L"Server"},     {CS::FTP, L"Name"},
    {CS::FTP, L"Password"},  {CS::FTP, L"Directory"}, {CS::FTP, L"Directory2"}, {CS::FTP, L"TLS"},
};
using Snapshot = std::map<std::wstring, std::wstring>;

class ConfigurationScreenTest : public ProgramFixture {
protected:
    // Every group filled with values of its own, the password stored protected.
    static void StoreAllGroups() {
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(CS::WriteString(CS::FIRMENKOPF, CS::Entry(L"%d", i), CS::Entry(L"Kopf %d", i)));
        for (int i = 1; i <= 4; ++i) {
            EXPECT_TRUE(CS::WriteString(CS::MODEM, CS::Entry(L"Name%d", i), CS::Entry(L"Büro %d", i)));
            EXPECT_TRUE(CS::WriteString(CS::MODEM, CS::Entry(L"Number%d", i), CS::Entry(L"0761 %d", i)));
        }
        EXPECT_TRUE(CS::WriteString(CS::MODEM, L"Init", L"ATZ"));
        EXPECT_TRUE(CS::WriteString(CS::FTP, L"Server", L"ftp.example.org"));
        EXPECT_TRUE(CS::WriteString(CS::FTP, L"Name", L"crew"));
        EXPECT_TRUE(CS::WriteFtpPassword(L"altes"));
        EXPECT_TRUE(CS::WriteString(CS::FTP, L"Directory", L"in"));
        EXPECT_TRUE(CS::WriteString(CS::FTP, L"Directory2", L"konfig"));
        EXPECT_TRUE(CS::WriteInt(CS::FTP, L"TLS", 1));
    }
    // The stored values as the registry holds them (absent ones as "<none>"), the password in its stored form.
    static Snapshot Store() {
        Snapshot s;
        for (const StoreValue& v : kGroupValues) {
            const CString key = CString(L"Software\\TALVO\\Valdrex\\") + v.section;
            const auto text = GetString(HKEY_CURRENT_USER, key, v.entry);
            const auto number = GetDword(HKEY_CURRENT_USER, key, v.entry);
            s[std::wstring(v.section) + L"/" + v.entry] = text     ? *text
                                                          : number ? std::to_wstring(*number)
                                                                   : std::wstring(L"<none>");
        }
        return s;
    }
    // The values of one section of a snapshot.
    static Snapshot Section(const Snapshot& all, const wchar_t* section) {
        Snapshot s;
        const std::wstring prefix = std::wstring(section) + L"/";
        for (const auto& [k, v] : all)
            if (k.rfind(prefix, 0) == 0)
                s[k] = v;
        return s;
    }

    // Mode 1 as the user opens it: main menu, functions, "Konfiguration" tab, "Firmenkopf". The preparation runs
    // once the program has started (after its master-data import, which brings company-header lines of its own).
    void OpenCompanyHeader(const std::function<void()>& prepare = {}) {
        ASSERT_TRUE(Start());
        if (prepare)
            prepare();
        TapAt(kMenuFunctions.x, kMenuFunctions.y);
        ASSERT_EQ(ScreenId(), IDD_FUNCTIONS);
        RECT rc{};
        ::SendMessage(::GetDlgItem(TopmostDialog(), int(IDC_FUNC_TABS)), TCM_GETITEMRECT,
                      WPARAM(CFunctionsDlg::TAB_CONFIGURATION), LPARAM(&rc));
        TapAt((rc.left + rc.right) / 2, 44 + (rc.top + rc.bottom) / 2);
        TapAt(kKeyCompanyHeader.x, kKeyCompanyHeader.y);
        ASSERT_EQ(ScreenId(), IDD_CONFIGURATION);
    }
    // The screen in a mode, from the functions screen (modes 3 and 6 are opened by the settings screen's keys).
    void Open(LONG nMode, const std::function<void()>& prepare = {}) {
        if (nMode == CConfigurationDlg::MODE_COMPANY_HEADER) {
            OpenCompanyHeader(prepare);
            return;
        }
        ASSERT_TRUE(Start());
        if (prepare)
            prepare();
        TapAt(kMenuFunctions.x, kMenuFunctions.y);
        ShowConfigurationScreen(nMode);
        RunUntilIdle();
        ASSERT_EQ(ScreenId(), IDD_CONFIGURATION);
    }
    CConfigurationDlg& Screen() { return *dynamic_cast<CConfigurationDlg*>(App().m_pDlgConfiguration); }
    // The screen a mode returns to: the functions screen, or for modes 3 and 6 the settings screen when the
    // program has it.
    UINT CallerOf(LONG nMode) {
        return nMode != CConfigurationDlg::MODE_COMPANY_HEADER && App().m_pDlgSettings ? 156u : IDD_FUNCTIONS;
    }
    HWND Control(UINT id) { return ::GetDlgItem(Screen().GetSafeHwnd(), int(id)); }
    bool Visible(UINT id) { return ::IsWindowVisible(Control(id)); }

    // Taps the keys of the shown keyboard that type the text (unshifted labels; the "ABC" / "123" switches are
    // the user's to tap).
    void TapText(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p)
            TapChar(*p);
    }
    void TapChar(wchar_t c) {
        CTalvKeyboard* kb = Screen().GetKeyboard();
        ASSERT_NE(kb, nullptr);
        kb->m_bShift = FALSE;
        for (int i = 0; !kb->m_pKeys[i].m_bEnd; ++i) {
            const CTalvKey& key = kb->m_pKeys[i];
            if (key.m_nAction == TKA_TYPE && key.m_pszLabel && key.m_pszLabel[0] == c && key.m_pszLabel[1] == 0) {
                const RECT r = kb->KeyRect(i);
                TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                return;
            }
        }
        FAIL() << "no key types " << char(c);
    }
    void TapKey(POINT key) { TapAt(key.x, key.y); }
    // The cancel key acts a moment after its release.
    void TapCancel() {
        TapKey(kKeyCancel);
        Advance(200);
    }
    // Back on the functions screen (through the settings screen), then on to the main menu and out.
    void LeaveProgram() {
        if (ScreenId() == IDD_CONFIGURATION)
            TapCancel();
        // Modes 3 and 6 come back to the settings screen, which goes back to the functions screen.
        if (ScreenId() == 156u) {
            PressKey(VK_ESCAPE);
            RunUntilIdle();
        }
        PressKey(VK_ESCAPE);
        RunUntilIdle();
        ASSERT_EQ(ScreenId(), 102u);
        Quit();
    }
};

struct ModeCase {
    LONG mode;
    UINT firstEdit;
    const wchar_t* section;
    const wchar_t* firstEntry;
};
const ModeCase kModes[] = {
    {CConfigurationDlg::MODE_COMPANY_HEADER, IDC_CONF_HEADER1, CS::FIRMENKOPF, L"1"},
    {CConfigurationDlg::MODE_MODEM, IDC_CONF_NAME1, CS::MODEM, L"Name1"},
    {CConfigurationDlg::MODE_FTP, IDC_CONF_FTP_SERVER, CS::FTP, L"Server"},
};

} // namespace

TEST_F(ConfigurationScreenTest, EachModeShowsOnlyItsPageWithItsLabelsAndKeyboard) {
    const UINT header[] = {IDC_CONF_HEADER_LABEL, IDC_CONF_HEADER1, IDC_CONF_HEADER1 + 4};
    const UINT modem[] = {IDC_CONF_MODEM_TITLE, IDC_CONF_NAME_LABEL, IDC_CONF_NUMBER_LABEL, IDC_CONF_ROW1_LABEL,
                          IDC_CONF_ROW2_LABEL,  IDC_CONF_ROW3_LABEL, IDC_CONF_ROW4_LABEL,   IDC_CONF_NAME1 + 3,
                          IDC_CONF_NUMBER1 + 3, IDC_CONF_INIT_LABEL, IDC_CONF_INIT};
    const UINT ftp[] = {IDC_CONF_FTP_TITLE,      IDC_CONF_FTP_SERVER_LABEL,    IDC_CONF_FTP_SERVER,
                        IDC_CONF_FTP_TLS,        IDC_CONF_FTP_PASSWORD_LABEL,  IDC_CONF_FTP_PASSWORD,
                        IDC_CONF_FTP_DIRECTORY2, IDC_CONF_FTP_DIRECTORY2_LABEL};
    struct Page {
        const UINT* ids;
        size_t count;
    };
    const Page pages[] = {{header, std::size(header)}, {modem, std::size(modem)}, {ftp, std::size(ftp)}};
    for (size_t m = 0; m < std::size(kModes); ++m) {
        const ModeCase& c = kModes[m];
        SCOPED_TRACE(c.mode);
        Open(c.mode);
        for (size_t p = 0; p < std::size(pages); ++p)
            for (size_t i = 0; i < pages[p].count; ++i)
                EXPECT_EQ(Visible(pages[p].ids[i]), p == m) << pages[p].ids[i];
        EXPECT_EQ(FocusId(), int(c.firstEdit));
        // The letters, or for the FTP access the digits; "Ziff" switches between the two.
        CTalvKeyboard* shown = c.mode == CConfigurationDlg::MODE_FTP ? &g_kbDigit : &g_kbAlpha;
        EXPECT_EQ(Screen().GetKeyboard(), shown);
        TapKey(kKeyZiff);
        EXPECT_EQ(Screen().GetKeyboard(), shown == &g_kbDigit ? &g_kbAlpha : &g_kbDigit);
        TapKey(kKeyZiff);
        EXPECT_EQ(Screen().GetKeyboard(), shown);
        TapCancel();
        EXPECT_EQ(ScreenId(), CallerOf(c.mode));
        LeaveProgram();
    }
}

TEST_F(ConfigurationScreenTest, OkWritesTheTypedValueAndOnlyTheGroupOfTheMode) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        Open(c.mode, StoreAllGroups);
        const Snapshot before = Store();
        EXPECT_EQ(TextOf(int(c.firstEdit)), CS::GetString(c.section, c.firstEntry));
        // The focused first edit has its text selected: typing replaces it. Letters, or on the FTP page digits.
        TapText(c.mode == CConfigurationDlg::MODE_FTP ? L"10.0.0.7" : L"neu x");
        PressKey(VK_RETURN); // Return in an edit is OK
        RunUntilIdle();
        EXPECT_EQ(ScreenId(), CallerOf(c.mode));
        const Snapshot after = Store();
        EXPECT_EQ(CS::GetString(c.section, c.firstEntry),
                  c.mode == CConfigurationDlg::MODE_FTP ? L"10.0.0.7" : L"neu x");
        for (const wchar_t* section : {CS::FIRMENKOPF, CS::MODEM, CS::FTP}) {
            if (section == c.section)
                continue;
            EXPECT_EQ(Section(after, section), Section(before, section)) << CString(section).ToUtf8();
        }
        // The group's other values are written as they were shown (the password sealed anew).
        Snapshot same = Section(after, c.section);
        Snapshot was = Section(before, c.section);
        same.erase(std::wstring(c.section) + L"/" + c.firstEntry);
        was.erase(std::wstring(c.section) + L"/" + c.firstEntry);
        same.erase(L"FTP/Password");
        was.erase(L"FTP/Password");
        EXPECT_EQ(same, was);
        LeaveProgram();
    }
    CString password;
    EXPECT_TRUE(CS::GetFtpPassword(password));
    EXPECT_EQ(password, L"altes") << "kept through the FTP page's OK";
}

TEST_F(ConfigurationScreenTest, LeavingWithoutOkWritesNothing) {
    struct Leave {
        const char* name;
        bool cancelKey; // else the Escape key
    };
    for (const Leave& leave : {Leave{"cancel key", true}, Leave{"Escape", false}}) {
        for (const ModeCase& c : kModes) {
            SCOPED_TRACE(std::string(leave.name) + " " + std::to_string(c.mode));
            Open(c.mode, StoreAllGroups);
            const Snapshot before = Store();
            TapText(c.mode == CConfigurationDlg::MODE_FTP ? L"99" : L"weg");
            PressKey(VK_TAB);
            TapText(c.mode == CConfigurationDlg::MODE_FTP ? L"99" : L"weg");
            if (c.mode == CConfigurationDlg::MODE_FTP)
                TapControl(int(IDC_CONF_FTP_TLS));
            if (leave.cancelKey) {
                TapCancel();
            } else {
                PressKey(VK_ESCAPE);
                RunUntilIdle();
            }
            EXPECT_EQ(ScreenId(), CallerOf(c.mode));
            EXPECT_EQ(Store(), before);
            LeaveProgram();
        }
    }
}

TEST_F(ConfigurationScreenTest, AnEmptyInitialisationStringIsStoredAndShownAsAt) {
    struct Case {
        const char* name;
        const wchar_t* stored; // null: no value at all
        const wchar_t* shown;
    };
    const Case cases[] = {{"missing", nullptr, L"AT"}, {"empty", L"", L"AT"}, {"own", L"AT&F", L"AT&F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(CConfigurationDlg::MODE_MODEM, [&c] {
            CS::DeleteSection(CS::MODEM);
            if (c.stored)
                CS::WriteString(CS::MODEM, L"Init", c.stored);
        });
        EXPECT_EQ(TextOf(int(IDC_CONF_INIT)), c.shown);
        // Stored when shown, so it stays also when the screen is left without OK.
        TapCancel();
        EXPECT_EQ(GetString(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\MODEM", L"Init"), std::wstring(c.shown));
        LeaveProgram();
    }
}

TEST_F(ConfigurationScreenTest, ALineLongerThanItsFieldCannotBeTyped) {
    struct Case {
        UINT edit;
        int width;
        const wchar_t* entry;
    };
    const Case cases[] = {{IDC_CONF_HEADER1, 40, L"1"}, {IDC_CONF_HEADER1 + 4, 80, L"5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        OpenCompanyHeader([&c] {
            CS::WriteString(CS::FIRMENKOPF, L"2", L"zweite Zeile");
            CS::WriteString(CS::FIRMENKOPF, c.entry, L"");
        });
        TapControl(int(c.edit));
        ClearRecordedBeeps();
        std::wstring typed;
        for (int i = 0; i < c.width + 3; ++i)
            typed += wchar_t(L'a' + i % 26);
        TapText(typed.c_str());
        // The line stops at its width, keeps the focus and beeps at each character beyond.
        const std::wstring kept = typed.substr(0, size_t(c.width));
        EXPECT_EQ(TextOf(int(c.edit)), kept.c_str());
        EXPECT_EQ(FocusId(), int(c.edit));
        EXPECT_EQ(GetRecordedBeeps().size(), 3u);
        EXPECT_EQ(TextOf(int(IDC_CONF_HEADER1 + 1)), L"zweite Zeile") << "nothing ran on into the next line";
        TapKey(kKeyOk);
        EXPECT_EQ(CS::GetString(CS::FIRMENKOPF, c.entry), kept.c_str());
        EXPECT_EQ(CS::GetString(CS::FIRMENKOPF, L"2"), L"zweite Zeile");
        LeaveProgram();
    }
}

TEST_F(ConfigurationScreenTest, FtpPageShowsTheStoredAccessAndTheTlsBox) {
    // Nothing stored: the installation's server and user, the folders "data", TLS off.
    SetString(HKEY_LOCAL_MACHINE, CS::DEFAULTS_KEY, L"FtpServer", L"ftp.talvo.example");
    SetString(HKEY_LOCAL_MACHINE, CS::DEFAULTS_KEY, L"FtpName", L"wald");
    Open(CConfigurationDlg::MODE_FTP);
    EXPECT_EQ(TextOf(int(IDC_CONF_FTP_SERVER)), L"ftp.talvo.example");
    EXPECT_EQ(TextOf(int(IDC_CONF_FTP_NAME)), L"wald");
    EXPECT_EQ(TextOf(int(IDC_CONF_FTP_DIRECTORY)), L"data");
    EXPECT_EQ(TextOf(int(IDC_CONF_FTP_DIRECTORY2)), L"data");
    EXPECT_EQ(::SendMessage(Control(IDC_CONF_FTP_TLS), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    TapControl(int(IDC_CONF_FTP_TLS));
    TapKey(kKeyOk);
    EXPECT_EQ(CS::GetInt(CS::FTP, L"TLS"), 1);
    EXPECT_EQ(CS::GetString(CS::FTP, L"Server"), L"ftp.talvo.example") << "stored as shown";
    LeaveProgram();

    Open(CConfigurationDlg::MODE_FTP);
    EXPECT_EQ(::SendMessage(Control(IDC_CONF_FTP_TLS), BM_GETCHECK, 0, 0), BST_CHECKED);
    TapControl(int(IDC_CONF_FTP_TLS));
    TapKey(kKeyOk);
    EXPECT_EQ(CS::GetInt(CS::FTP, L"TLS"), 0);
    LeaveProgram();
}

TEST_F(ConfigurationScreenTest, ThePasswordIsTypedHiddenAndStoredOnlyProtected) {
    Open(CConfigurationDlg::MODE_FTP);
    HWND hPassword = Control(IDC_CONF_FTP_PASSWORD);
    EXPECT_TRUE(::GetWindowLong(hPassword, GWL_STYLE) & ES_PASSWORD);
    EXPECT_EQ(::SendMessage(hPassword, EM_GETPASSWORDCHAR, 0, 0), LRESULT(L'*'));
    TapControl(int(IDC_CONF_FTP_PASSWORD));
    TapKey(kKeyZiff); // the letters
    TapText(L"geheim");
    TapKey(kKeyZiff);
    TapText(L"42");
    // A check of the screen, as a scripted run makes it, sees what the user sees.
    EXPECT_EQ(TextOf(int(IDC_CONF_FTP_PASSWORD)), L"********");
    TapKey(kKeyOk);
    EXPECT_EQ(ScreenId(), CallerOf(CConfigurationDlg::MODE_FTP));

    const CString stored = CS::GetString(CS::FTP, L"Password");
    EXPECT_TRUE(ConfigSecret::IsProtected(stored));
    EXPECT_EQ(stored.Find(L"geheim"), -1);
    CString password;
    ASSERT_TRUE(CS::GetFtpPassword(password));
    EXPECT_EQ(password, L"geheim42");
    // Nowhere in the device's registry file in clear, in either encoding it could have been written in.
    const std::string registry = ReadHost("../registry.db");
    EXPECT_EQ(registry.find("geheim"), std::string::npos);
    EXPECT_EQ(registry.find(std::string("g\0e\0h\0e\0i\0m", 11)), std::string::npos);
    // Once the screen is left, neither its edit nor its buffer holds the password.
    wchar_t shown[64] = L"?";
    ::GetWindowText(hPassword, shown, int(std::size(shown)));
    EXPECT_STREQ(shown, L"");
    EXPECT_EQ(g_dsKonfiguration.Field(L"FTP_PASSWORD")->GetBstrValue(), L"");
    EXPECT_EQ(g_dsKonfiguration.Field(L"FTP_PASSWORD")->GetPrevValue().vt == VT_BSTR
                  ? CString(g_dsKonfiguration.Field(L"FTP_PASSWORD")->GetPrevValue().bstrVal)
                  : CString(),
              L"");
    LeaveProgram();
}

TEST_F(ConfigurationScreenTest, APasswordThatDoesNotOpenIsKeptUntilANewOneIsTyped) {
    const wchar_t* damaged = L"enc1:bm90IGEgc2VhbGVkIGJveA==";
    ASSERT_TRUE(CS::WriteString(CS::FTP, L"Password", damaged));
    AnswerModal(L"OK");
    Open(CConfigurationDlg::MODE_FTP);
    ASSERT_FALSE(ModalBoxes().empty());
    EXPECT_TRUE(ModalBoxes().back().Shows(L"FTP-Passwort beschädigt, bitte neu eingeben!"));
    EXPECT_EQ(TextOf(int(IDC_CONF_FTP_PASSWORD)), L"");
    TapKey(kKeyOk);
    EXPECT_EQ(CS::GetString(CS::FTP, L"Password"), damaged) << "an OK without a new password keeps it";
    LeaveProgram();

    AnswerModal(L"OK");
    Open(CConfigurationDlg::MODE_FTP);
    TapControl(int(IDC_CONF_FTP_PASSWORD));
    TapText(L"1234");
    TapKey(kKeyOk);
    CString password;
    ASSERT_TRUE(CS::GetFtpPassword(password));
    EXPECT_EQ(password, L"1234");
    LeaveProgram();
}

TEST_F(ConfigurationScreenTest, PicturesOfTheThreePages) {
    const auto prepare = [] {
        StoreAllGroups();
        CS::WriteString(CS::FIRMENKOPF, L"3", L"Forstbetrieb Hochwald, Waldweg 12, 79100 Freiburg");
    };
    const struct {
        LONG mode;
        const char* ref;
    } pages[] = {{CConfigurationDlg::MODE_COMPANY_HEADER, "settings/config_company_header"},
                 {CConfigurationDlg::MODE_MODEM, "settings/config_modem"},
                 {CConfigurationDlg::MODE_FTP, "settings/config_ftp"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.ref);
        Open(p.mode, prepare);
        ExpectMatchesReference(p.ref);
        LeaveProgram();
    }
}
