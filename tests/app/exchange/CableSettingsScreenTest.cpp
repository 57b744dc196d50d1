// The cable settings screen, shown through its template as the settings screen will show it: the stored settings
// in its four lists, ActiveSync hiding the line settings, OK storing them (and the automatic connection for
// ActiveSync), cancel storing nothing; its picture.
#include "app/data/ConfigStore.h"
#include "app/exchange/CCableDlg.h"
#include "app/resources/CableTemplates.h"
#include "app/shell/CMainMenuDlg.h"
#include "app/shell/CValdrexApp.h"
#include "support/RegistryValue.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kLineSettings[] = {IDC_CABLE_BAUD,       IDC_CABLE_BAUD_LABEL,
                                  IDC_CABLE_WORDLENGTH, IDC_CABLE_WORDLENGTH_LABEL,
                                  IDC_CABLE_STOPBITS,   IDC_CABLE_STOPBITS_LABEL};

class CableSettingsScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_app = std::make_unique<CValdrexApp>();
        m_app->m_pDlgMainMenu = Make<CMainMenuDlg>();
        m_app->m_pDlgCable = m_cable = Make<CCableDlg>();
    }
    void TearDown() override {
        delete m_app->m_pDlgCable;
        m_app->m_pDlgCable = nullptr;
        delete m_app->m_pDlgMainMenu;
        m_app->m_pDlgMainMenu = nullptr;
        m_app->SetActiveDlg(nullptr);
        m_app.reset();
        ScreenTest::TearDown();
    }
    template <class T> static T* Make() {
        T* p = new T();
        EXPECT_EQ(p->Create(), 1);
        return p;
    }
    void Show() {
        m_app->SwitchToDialog(m_cable, 0);
        RunUntilIdle();
    }
    HWND Control(UINT id) const { return ::GetDlgItem(m_cable->GetSafeHwnd(), int(id)); }
    int Selection(UINT id) const { return int(::SendMessage(Control(id), CB_GETCURSEL, 0, 0)); }
    bool Visible(UINT id) const { return ::IsWindowVisible(Control(id)); }
    // The user picks entry index of a list: the selection changes and the list tells the screen.
    void Pick(UINT id, int index) {
        ::SendMessage(Control(id), CB_SETCURSEL, WPARAM(index), 0);
        ::SendMessage(m_cable->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(Control(id)));
        RunUntilIdle();
    }
    void TapOk() { TapAt(220, 309); }
    // The cancel key acts a moment after its release.
    void TapCancel() {
        TapAt(20, 309);
        Advance(200);
    }
    static void Store(LPCWSTR entry, int value) { ConfigStore::WriteInt(ConfigStore::DUE, entry, value); }
    static int Stored(LPCWSTR entry) { return ConfigStore::GetInt(ConfigStore::DUE, entry); }
    static std::optional<DWORD> AutoConnect() {
        return RegistryValue::Dword(HKEY_CURRENT_USER, CCableDlg::AUTOCONNECT_KEY, CCableDlg::AUTOCONNECT_VALUE);
    }

    std::unique_ptr<CValdrexApp> m_app;
    CCableDlg* m_cable = nullptr;
};

TEST_F(CableSettingsScreenTest, ShowsTheStoredSettingsOrTheDefaults) {
    struct Case {
        int port, baud, word, stop; // stored; -1 stores nothing
        int shownPort, shownBaud, shownWord, shownStop;
        bool lineShown;
    };
    const Case cases[] = {
        {-1, -1, -1, -1, 9, 5, 1, 0, false}, // nothing stored: ActiveSync, 38400, 8, 1
        {3, 2, 0, 1, 2, 2, 0, 1, true},      // COM3, 4800, 7, 2
        {1, 9, 5, 7, 0, 5, 1, 0, true},      // indexes outside the lists show the defaults
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        if (c.port >= 0) {
            Store(L"Port", c.port);
            Store(L"Baudrate", c.baud);
            Store(L"Wordlength", c.word);
            Store(L"Stopbits", c.stop);
        }
        Show();
        EXPECT_EQ(ScreenId(), IDD_CABLE);
        EXPECT_EQ(Selection(IDC_CABLE_PORT), c.shownPort);
        EXPECT_EQ(Selection(IDC_CABLE_BAUD), c.shownBaud);
        EXPECT_EQ(Selection(IDC_CABLE_WORDLENGTH), c.shownWord);
        EXPECT_EQ(Selection(IDC_CABLE_STOPBITS), c.shownStop);
        for (UINT id : kLineSettings)
            EXPECT_EQ(Visible(id), c.lineShown) << id;
        TapCancel();
        RunUntilIdle();
    }
}

TEST_F(CableSettingsScreenTest, ActiveSyncHidesTheLineSettingsAndAComPortBringsThemBack) {
    Store(L"Port", 2);
    Show();
    Pick(IDC_CABLE_PORT, 9);
    for (UINT id : kLineSettings)
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(Visible(IDC_CABLE_PORT));
    EXPECT_TRUE(Visible(IDC_CABLE_PORT_LABEL));
    Pick(IDC_CABLE_PORT, 4);
    for (UINT id : kLineSettings)
        EXPECT_TRUE(Visible(id)) << id;
}

TEST_F(CableSettingsScreenTest, OkStoresPortAndIndexesAndForActiveSyncTheAutomaticConnection) {
    Store(L"Port", 1);
    Show();
    Pick(IDC_CABLE_BAUD, 7);
    Pick(IDC_CABLE_WORDLENGTH, 0);
    Pick(IDC_CABLE_STOPBITS, 1);
    Pick(IDC_CABLE_PORT, 3);
    TapOk();
    EXPECT_EQ(Stored(L"Port"), 4);
    EXPECT_EQ(Stored(L"Baudrate"), 7);
    EXPECT_EQ(Stored(L"Wordlength"), 0);
    EXPECT_EQ(Stored(L"Stopbits"), 1);
    EXPECT_FALSE(AutoConnect()); // a COM port leaves the shell's automatic connection alone
    EXPECT_EQ(ScreenId(), 102u); // back (to the main menu until the settings screen is there)

    Show();
    Pick(IDC_CABLE_PORT, 9);
    TapOk();
    EXPECT_EQ(Stored(L"Port"), 10);
    EXPECT_EQ(AutoConnect(), 1u);
    EXPECT_EQ(Stored(L"Baudrate"), 7); // hidden, and stored as they were shown
}

TEST_F(CableSettingsScreenTest, CancelStoresNothing) {
    Store(L"Port", 1);
    Show();
    Pick(IDC_CABLE_PORT, 9);
    Pick(IDC_CABLE_BAUD, 0);
    TapCancel();
    EXPECT_EQ(ScreenId(), 102u);
    EXPECT_EQ(Stored(L"Port"), 1);
    EXPECT_EQ(Stored(L"Baudrate"), 5); // the default: nothing was written
    EXPECT_FALSE(AutoConnect());
}

TEST_F(CableSettingsScreenTest, Pictures) {
    Store(L"Port", 1);
    Show();
    ExpectMatchesReference("exchange/cable_settings");
    Pick(IDC_CABLE_PORT, 9);
    ExpectMatchesReference("exchange/cable_settings_activesync");
}

} // namespace
