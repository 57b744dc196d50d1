// The main menu and the system information screen in the running program: the clock that ticks only while its
// screen is shown, the question before the end, the list keys without master data, the hand-overs to the screens
// the build has, the battery state from the device's driver or the power status, and pictures of both screens
// (compared with tests/ref/shell/main_menu.png and system_info.png, and written to the test output for looking).
#include "ProgramFixture.h"

#include "app/data/ConfigStore.h"
#include "app/shell/CSystemInfoDlg.h"
#include "app/shell/ClockText.h"
#include "platform/core/Clock.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/win/Backend.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kDriverKey = L"Platform\\Drivers\\UNI1";

// Centres of the main menu's large keys and of the bottom row's cancel key.
constexpr POINT kNewList{62, 120};
constexpr POINT kSelectList{177, 120};
constexpr POINT kSystemInfo{62, 225};
constexpr POINT kFunctions{177, 225};
// A point of the system information's battery bar that a charge of more than 10 % fills black.
constexpr POINT kBarFilled{5, 205};

class ShellScreensTest : public ProgramFixture {
protected:
    void TearDown() override {
        if (!m_powerDir.empty())
            fs::remove_all(m_powerDir);
        ProgramFixture::TearDown();
    }

    void Tap(POINT p) { TapAt(p.x, p.y); }

    static SYSTEMTIME Now() {
        SYSTEMTIME st;
        GetLocalTime(&st);
        return st;
    }
    static SYSTEMTIME SecondsAgo(const SYSTEMTIME& st, int seconds) {
        FILETIME ft;
        SystemTimeToFileTime(&st, &ft);
        ULONGLONG t = (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
        t -= ULONGLONG(seconds) * 10000000ull;
        ft.dwLowDateTime = DWORD(t);
        ft.dwHighDateTime = DWORD(t >> 32);
        SYSTEMTIME out;
        FileTimeToSystemTime(&ft, &out);
        return out;
    }
    // The clock of the screen in front shows the device's time of its last tick, less than a second ago.
    void ExpectClockNow() {
        const SYSTEMTIME now = Now();
        const CString shown = TextOf(1000);
        EXPECT_TRUE(shown == ClockTimeText(now) || shown == ClockTimeText(SecondsAgo(now, 1)))
            << shown.ToUtf8() << " at " << ClockTimeText(now).ToUtf8();
        EXPECT_EQ(TextOf(1001), ClockDateText(SecondsAgo(now, shown == ClockTimeText(now) ? 0 : 1)));
    }
    static CString ItemText(CWnd* pScreen, int id) {
        CString text;
        pScreen->GetDlgItemText(id, text);
        return text;
    }
    static bool ItemVisible(CWnd* pScreen, int id) { return pScreen->GetDlgItem(id)->IsWindowVisible(); }

    // A battery of the host's kind with the charge in percent.
    void UseBattery(int percent) {
        if (m_powerDir.empty())
            m_powerDir = DeviceRootDir() + "-power";
        fs::create_directories(m_powerDir + "/BAT0");
        std::ofstream(m_powerDir + "/BAT0/type") << "Battery\n";
        std::ofstream(m_powerDir + "/BAT0/present") << "1\n";
        std::ofstream(m_powerDir + "/BAT0/status") << "Discharging\n";
        std::ofstream(m_powerDir + "/BAT0/capacity") << percent << "\n";
        SetPowerSupplyFolder(m_powerDir);
    }

    // A power-supply folder with one supply of the type (none for null) that tells no charge.
    void UsePowerSupply(const char* type) {
        if (m_powerDir.empty())
            m_powerDir = DeviceRootDir() + "-power";
        fs::remove_all(m_powerDir);
        fs::create_directories(m_powerDir);
        if (type) {
            fs::create_directories(m_powerDir + "/SUPPLY0");
            std::ofstream(m_powerDir + "/SUPPLY0/type") << type << "\n";
            std::ofstream(m_powerDir + "/SUPPLY0/online") << "1\n";
        }
        SetPowerSupplyFolder(m_powerDir);
    }

    static uint32_t ScreenPixel(int x, int y) {
        Framebuffer screen;
        ComposeScreen(screen);
        return screen.GetPixel(x, y);
    }
    // True when some pixel of the row span is white.
    static bool HasWhite(int y0, int y1) {
        Framebuffer screen;
        ComposeScreen(screen);
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < screen.Width(); ++x)
                if (screen.GetPixel(x, y) == 0xFFFFFF)
                    return true;
        return false;
    }

    std::string m_powerDir;
};

TEST_F(ShellScreensTest, MainMenuClockTicksOnlyWhileTheMenuIsShown) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(ScreenId(), 102u);
    EXPECT_EQ(TextOf(1002), CString(L"Valdrexerfassung V3.03t"));
    ExpectClockNow();
    Advance(3000);
    ExpectClockNow();

    // OK does nothing; "NEIN" to the question keeps the menu and its clock.
    PressKey(VK_RETURN);
    AnswerModal(L"NEIN");
    PressKey(VK_ESCAPE);
    ASSERT_FALSE(ModalBoxes().empty());
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Programm beenden?"));
    EXPECT_EQ(ScreenId(), 102u);
    Advance(3000);
    ExpectClockNow();

    // Away from the menu its clock stands; back on it, it runs again.
    CWnd* pMenu = App().m_pDlgMainMenu;
    Tap(kSystemInfo);
    ASSERT_EQ(ScreenId(), 139u);
    const CString left = ItemText(pMenu, 1000);
    Advance(3000);
    EXPECT_EQ(ItemText(pMenu, 1000), left);
    ExpectClockNow();
    PressKey(VK_ESCAPE);
    ASSERT_EQ(ScreenId(), 102u);
    Advance(3000);
    ExpectClockNow();
    Quit();
}

// The cancel key tapped twice: the first tap's question opens while the second touch is held, and the release
// goes to the question. After "NEIN" the whole menu is shown again and the next tap works.
TEST_F(ShellScreensTest, ADoubleTapOnCancelThenNeinLeavesTheMenuWhole) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(ScreenId(), 102u);
    auto keys = [] {
        Framebuffer screen;
        ComposeScreen(screen);
        std::vector<uint32_t> pixels;
        for (int y = 80; y < 320; ++y) // the keys, below the clock
            for (int x = 0; x < 240; ++x)
                pixels.push_back(screen.GetPixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> atRest = keys();
    const POINT cancel{20, 309};
    AnswerModal(L"NEIN");
    Tap(cancel);                                     // acts 100 ms after the release ...
    InjectMouse(WM_LBUTTONDOWN, cancel.x, cancel.y); // ... while the second touch is held
    RunUntilIdle();
    Advance(100);
    InjectMouse(WM_LBUTTONUP, cancel.x, cancel.y);
    RunUntilIdle();
    ASSERT_EQ(ModalBoxes().size(), 1u) << "one question, answered";
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Programm beenden?"));
    EXPECT_EQ(ScreenId(), 102u);
    EXPECT_TRUE(keys() == atRest) << "every key of the menu is shown again";
    Tap(kSystemInfo);
    EXPECT_EQ(ScreenId(), 139u) << "the next tap is not swallowed";
    PressKey(VK_ESCAPE);
    Advance(200);
    Quit();
}

TEST_F(ShellScreensTest, ListKeysNeedMasterData) {
    // No master-data file: nothing is imported.
    fs::remove(Host("\\Valdrex\\passive.dtr"));
    ASSERT_TRUE(Start());
    ASSERT_FALSE(ConfigStore::IsMasterDataLoaded());
    for (POINT key : {kNewList, kSelectList}) {
        const size_t boxes = ModalBoxes().size();
        AnswerModal(L"OK");
        Tap(key);
        ASSERT_EQ(ModalBoxes().size(), boxes + 1);
        EXPECT_TRUE(ModalBoxes().back().Shows(L"Keine Stammdaten vorhanden!"));
        EXPECT_EQ(ScreenId(), 102u);
    }
    Quit();
}

TEST_F(ShellScreensTest, LargeKeysLeadToTheScreensThisBuildHas) {
    ASSERT_TRUE(Start());
    struct Case {
        POINT key;
        CTalvBaseDlg* CValdrexApp::*screen;
    };
    for (const Case& c :
         {Case{kNewList, &CValdrexApp::m_pDlgListHeader}, Case{kSelectList, &CValdrexApp::m_pDlgListSelection},
          Case{kSystemInfo, &CValdrexApp::m_pDlgSystemInfo}, Case{kFunctions, &CValdrexApp::m_pDlgFunctions}}) {
        CTalvBaseDlg* pTarget = App().*c.screen;
        SCOPED_TRACE(pTarget ? "a screen of this build" : "a screen this build does not have");
        const size_t boxes = ModalBoxes().size();
        Tap(c.key);
        EXPECT_EQ(ModalBoxes().size(), boxes);
        if (!pTarget) {
            // Nothing happens: the menu stays and its clock runs.
            EXPECT_EQ(App().GetActiveDlg(), static_cast<CTalvBaseDlg*>(App().m_pDlgMainMenu));
            Advance(3000);
            ExpectClockNow();
            continue;
        }
        EXPECT_EQ(App().GetActiveDlg(), pTarget);
        EXPECT_EQ(App().m_pDlgMainMenu->IsHidden(), 1);
        App().SwitchToDialog(App().m_pDlgMainMenu, 0);
        RunUntilIdle();
    }
    Quit();
}

TEST_F(ShellScreensTest, BatteryStateFromTheDriverOrThePowerStatus) {
    UseBattery(73);
    ASSERT_TRUE(Start());
    Tap(kSystemInfo);
    ASSERT_EQ(ScreenId(), 139u);
    auto* pInfo = static_cast<CSystemInfoDlg*>(App().m_pDlgSystemInfo);
    EXPECT_TRUE(ItemVisible(pInfo, 1015));
    EXPECT_FALSE(ItemVisible(pInfo, 1193));
    EXPECT_FLOAT_EQ(pInfo->GetBatteryValue(), 73.0f);
    EXPECT_EQ(ScreenPixel(kBarFilled.x, kBarFilled.y), 0x000000u);

    // A driver whose query fails: "unbekannt", and the bar stays as it was, shown with its value.
    SetDword(HKEY_LOCAL_MACHINE, kDriverKey, L"Present", 1);
    SetDword(HKEY_LOCAL_MACHINE, kDriverKey, L"Fails", 1);
    Advance(1000);
    EXPECT_EQ(TextOf(1193), CString(L"unbekannt"));
    EXPECT_TRUE(ItemVisible(pInfo, 1193));
    EXPECT_TRUE(ItemVisible(pInfo, 1015));
    EXPECT_FLOAT_EQ(pInfo->GetBatteryValue(), 73.0f);
    EXPECT_NE(ScreenPixel(kBarFilled.x, kBarFilled.y), 0x000000u) << "the text is read in front of the bar";

    struct DriverCase {
        DWORD state;
        bool fails;
        const wchar_t* text;
    };
    const DriverCase cases[] = {
        {10, false, L"Ladevorgang"},     {20, false, L"gut"},      {30, false, L"niedrig"},
        {40, false, L"sehr niedrig"},    {100, false, L"fehlt"},   {255, false, L"unbekannt"},
        {25, false, L"unidentifiziert"}, {20, true, L"unbekannt"},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.fails ? ", query fails" : ""));
        SetDword(HKEY_LOCAL_MACHINE, kDriverKey, L"State", c.state);
        SetDword(HKEY_LOCAL_MACHINE, kDriverKey, L"Fails", c.fails ? 1 : 0);
        Advance(1000);
        EXPECT_EQ(TextOf(1193), CString(c.text));
        EXPECT_TRUE(ItemVisible(pInfo, 1193));
        EXPECT_FALSE(ItemVisible(pInfo, 1015)) << "an answer took the bar away; a failed query leaves it so";
    }

    // Without the driver the bar shows the system's percentage and the text goes.
    RegDeleteKey(HKEY_LOCAL_MACHINE, kDriverKey);
    UseBattery(68);
    Advance(1000);
    EXPECT_TRUE(ItemVisible(pInfo, 1015));
    EXPECT_FALSE(ItemVisible(pInfo, 1193));
    EXPECT_FLOAT_EQ(pInfo->GetBatteryValue(), 68.0f);
    Advance(2000);
    ExpectClockNow();

    // Each showing reads the battery at once.
    PressKey(VK_ESCAPE);
    UseBattery(41);
    Tap(kSystemInfo);
    EXPECT_FLOAT_EQ(pInfo->GetBatteryValue(), 41.0f);
    PressKey(VK_ESCAPE);
    Quit();
}

TEST_F(ShellScreensTest, WithoutABatteryReadingTheStateIsUnknownNever255Percent) {
    struct Case {
        const char* what;
        const char* type; // the one supply's type, null for none at all
    };
    for (const Case& c : {Case{"no supply at all", nullptr}, Case{"mains only", "Mains"},
                          Case{"a battery without a reading", "Battery"}}) {
        SCOPED_TRACE(c.what);
        UsePowerSupply(c.type);
        ASSERT_TRUE(Start());
        Tap(kSystemInfo);
        ASSERT_EQ(ScreenId(), 139u);
        auto* pInfo = static_cast<CSystemInfoDlg*>(App().m_pDlgSystemInfo);
        EXPECT_EQ(TextOf(1193), CString(L"unbekannt"));
        EXPECT_TRUE(ItemVisible(pInfo, 1193));
        EXPECT_FALSE(ItemVisible(pInfo, 1015)) << "no bar of 255 %";
        Advance(1000);
        EXPECT_FALSE(ItemVisible(pInfo, 1015));
        PressKey(VK_ESCAPE);
        Quit();
    }
    fs::create_directories(OutputDir() + "/shell");
    UsePowerSupply(nullptr);
    ASSERT_TRUE(Start());
    Tap(kSystemInfo);
    EXPECT_FALSE(Screenshot("shell/system_info_unknown.png").empty());
    PressKey(VK_ESCAPE);
    Quit();
}

TEST_F(ShellScreensTest, PicturesOfTheMainMenuAndTheSystemInformation) {
    UseBattery(80);
    SYSTEMTIME st{2011, 6, 3, 15, 9, 41, 27, 0};
    ASSERT_TRUE(SetLocalTime(&st));
    ASSERT_TRUE(Start());

    // Titles are white on black.
    EXPECT_EQ(ScreenPixel(2, 37), 0x000000u);
    EXPECT_TRUE(HasWhite(36, 57));
    ExpectMatchesReference("shell/main_menu");

    Tap(kSystemInfo);
    ASSERT_EQ(ScreenId(), 139u);
    EXPECT_EQ(ScreenPixel(2, 2), 0x000000u);
    EXPECT_TRUE(HasWhite(1, 19));
    ExpectMatchesReference("shell/system_info");
    PressKey(VK_ESCAPE);
    Quit();
}

} // namespace
