// The functions and settings screen in the running program: the database initialisation through both questions
// (and every other answer), the power-off list, the sliders writing the device kind's values, the device clock,
// the check boxes with their card search, and pictures of the three tabs (tests/ref/settings/).
#include "../shell/ProgramFixture.h"

#include "app/common/PowerOff.h"
#include "app/data/ConfigStore.h"
#include "app/data/MasterDataImport.h"
#include "app/lists/CRegionDlg.h"
#include "app/resources/ConfigurationTemplate.h"
#include "app/resources/FunctionsTemplate.h"
#include "app/settings/CFunctionsDlg.h"
#include "platform/controls/CommCtrl.h"
#include "platform/core/Clock.h"
#include "platform/core/Synch.h"
#include "platform/device/KernelIoControl.h"
#include "platform/device/Sound.h"
#include "platform/device/WaveVolume.h"

#include <ctime>

namespace fs = std::filesystem;

namespace {

// Opened under HKEY_LOCAL_MACHINE. BattSuspendTimeout in it is in seconds: the entry "2 Minuten"
// goes with 120, "3 Minuten" with 180.
constexpr const wchar_t* kTimeouts = L"SYSTEM\\CurrentControlSet\\Control\\Power\\Timeouts";
// Also under HKEY_LOCAL_MACHINE, and used for three things: the tests read back the levels the
// backlight took (Level, BatteryLevel), MakeKernelBacklight() puts its Folder here, and the
// iPAQUtil.dll kind keeps its own OnPower and OnBattery here.
constexpr const wchar_t* kBacklightState = L"Platform\\Backlight";
constexpr POINT kMenuFunctions{177, 225};
// Keys of the "Funktionen" keyboard (at y 70): their centres on the screen.
constexpr POINT kKeyInitialise{125, 110};
constexpr POINT kKeyReset{205, 110};
constexpr POINT kKeyCommunication{42, 110};
// Keys of the "Konfiguration" keyboard.
constexpr POINT kKeyCompanyHeader{62, 112};
constexpr POINT kKeyTariffs{62, 152};
// RestorePlaysTheQuestionSoundAndOpensTheRestore taps this same point on the first tab and gets
// "Daten wiederherstellen", so the right tab has to be in front before a key is tapped.
constexpr POINT kKeyLoadConfiguration{120, 222};

// Drives the screen through taps and keys at screen positions and checks the result in the
// registry, the stores and the recorded boxes. A test prepares device files and registry values
// first, then calls OpenScreen(), and ends the program with Leave() from this screen, Quit() from
// the main menu or End() when the program is already quitting.
class FunctionsScreenTest : public ProgramFixture {
protected:
    // The backlight folder lies beside the device root, not in it, so it is removed here by its
    // own path. An empty m_lightDir means that the test made none.
    void TearDown() override {
        if (!m_lightDir.empty())
            fs::remove_all(m_lightDir);
        ProgramFixture::TearDown();
    }

    // The program started, then the functions screen opened from the main menu.
    void OpenScreen() {
        // The ASSERT macros need a function that returns void, so the screen is fetched separately
        // with Screen().
        ASSERT_TRUE(Start());
        TapAt(kMenuFunctions.x, kMenuFunctions.y);
        ASSERT_EQ(ScreenId(), IDD_FUNCTIONS);
    }
    // Needs OpenScreen() first: the result of the cast is dereferenced at once, so m_pDlgFunctions
    // must already point to the functions screen.
    CFunctionsDlg& Screen() { return *dynamic_cast<CFunctionsDlg*>(App().m_pDlgFunctions); }
    // Taps the tab as the user does.
    void TapTab(int nTab) {
        RECT rc{};
        // The rectangle comes back in the tab control's own coordinates. The 0 and 44 in the tap
        // shift it to the screen: an item from x 80 to 160 and y 0 to 20 would be tapped at (120,
        // 54).
        Screen().GetDlgItem(int(IDC_FUNC_TABS))->SendMessage(TCM_GETITEMRECT, WPARAM(nTab), LPARAM(&rc));
        TapAt(0 + (rc.left + rc.right) / 2, 44 + (rc.top + rc.bottom) / 2);
    }
    bool Visible(UINT id) { return Screen().GetDlgItem(int(id))->IsWindowVisible(); }
    // The slider's thumb put next to the position, then one step with the arrow key onto it, as the user moves it.
    void MoveSlider(UINT id, int nPos) {
        CWnd* pSlider = Screen().GetDlgItem(int(id));
        pSlider->SetFocus();
        // The thumb starts one below the target, except at the range's minimum, where nothing lies
        // below. For 3 it is put on 2 and moved right; for 0 it is put on 1 and moved left.
        const bool bUp = nPos > int(pSlider->SendMessage(TBM_GETRANGEMIN));
        // TBM_SETPOS moves the thumb without notifying the parent window, so the arrow key that
        // follows is the one step the screen reacts to. The backlight test relies on this when it
        // expects exactly one event.
        pSlider->SendMessage(TBM_SETPOS, TRUE, bUp ? nPos - 1 : nPos + 1);
        PressKey(bUp ? VK_RIGHT : VK_LEFT);
        RunUntilIdle();
        // Confirms that the key moved the thumb by exactly one position, so the stored values
        // checked afterwards belong to nPos.
        ASSERT_EQ(SliderPos(id), nPos);
    }
    // Back to the main menu, then the program ended there.
    void Leave() {
        PressKey(VK_ESCAPE);
        RunUntilIdle();
        ASSERT_EQ(ScreenId(), 102u);
        Quit();
    }
    int SliderPos(UINT id) { return int(Screen().GetDlgItem(int(id))->SendMessage(TBM_GETPOS)); }
    int SliderMax(UINT id) { return int(Screen().GetDlgItem(int(id))->SendMessage(TBM_GETRANGEMAX)); }
    // A vendor file in the device's "\Windows".
    void AddDeviceFile(const char* name) {
        // Does nothing if the directory is already there, so several files can be added. The file
        // holds just a word of text; its presence is what the tests vary.
        fs::create_directories(Host("\\Windows"));
        std::ofstream(Host(std::string("\\Windows\\") + name)) << "vendor";
    }
    // A kernel backlight folder of our own, named by the platform registry.
    std::string MakeKernelBacklight(int level, int max) {
        // Remembered in the member so that TearDown() can delete the folder even when the test
        // fails halfway.
        m_lightDir = DeviceRootDir() + "-backlight";
        fs::create_directories(m_lightDir);
        std::ofstream(m_lightDir + "/brightness") << level << "\n";
        std::ofstream(m_lightDir + "/max_brightness") << max << "\n";
        // Points the platform at this folder instead of a real one. The backlight test does this
        // before OpenScreen(), so the program finds the folder when it starts.
        SetString(HKEY_LOCAL_MACHINE, kBacklightState, L"Folder", CString::FromUtf8(m_lightDir.c_str()).GetString());
        return m_lightDir;
    }
    static LONG Count(CTalvDBDataset& ds) { return RowCount(ds); }

    // Empty until MakeKernelBacklight() is called; the kernel case also reads the brightness file
    // back through it.
    std::string m_lightDir;
};

} // namespace

// Puts data of several kinds in place, runs the initialisation once and checks each kind: lists
// and timber data go, master data come back from the kept file, while the structure table and the
// device's own settings stay.
TEST_F(FunctionsScreenTest, DatabaseInitialisationEmptiesTheListsAndImportsTheKeptMasterDataAgain) {
    OpenScreen();
    const LONG masterRows = Count(g_dsEinstellungen);
    ASSERT_GT(masterRows, 0) << "the sample master data were imported at the start";
    AddList(L"A1");
    AddList(L"B2");
    ASSERT_TRUE(ConfigStore::WriteInt(ConfigStore::BACKUP, L"Auto", 1));
    ASSERT_TRUE(ConfigStore::WriteInt(ConfigStore::PRINTER, L"Port", 3));
    ASSERT_TRUE(ConfigStore::WriteFtpPassword(L"geheim"));
    // A master-data value the import does not write is gone afterwards.
    ASSERT_TRUE(ConfigStore::WriteString(ConfigStore::ALLG, L"Altwert", L"x"));
    // The same Reset and count are repeated after the initialisation, so the two numbers are taken
    // in the same way and can be compared.
    g_dsStruktur.Reset(L"");
    const LONG structureRows = g_dsStruktur.RecordCount();
    ASSERT_GT(structureRows, 0);

    // The answers are laid down before the tap, in the order in which the boxes appear: first the
    // warning, then the yes/no question.
    AnswerModal(L"Fortsetzen");
    AnswerModal(L"JA");
    TapAt(kKeyInitialise.x, kKeyInitialise.y);

    // Exactly two boxes also means that the message "bleiben erhalten." did not come up, so the
    // import from the kept file was not refused.
    ASSERT_EQ(ModalBoxes().size(), 2u);
    EXPECT_TRUE(ModalBoxes()[0].Shows(L"ten Holzdaten gelöscht!"));
    EXPECT_TRUE(ModalBoxes()[1].Shows(L"daten löschen?"));
    EXPECT_EQ(ScreenId(), 102u) << "back on the main menu";
    EXPECT_TRUE(ListNames().empty());
    EXPECT_EQ(Count(g_dsHolzdaten), 0);
    EXPECT_EQ(Count(g_dsEinstellungen), masterRows) << "the kept file imported again";
    g_dsStruktur.Reset(L"");
    EXPECT_EQ(g_dsStruktur.RecordCount(), structureRows) << "Struktur is kept";
    EXPECT_TRUE(ConfigStore::IsMasterDataLoaded());
    EXPECT_EQ(ConfigStore::GetString(ConfigStore::ALLG, L"Altwert"), L"");
    // The device's own settings stay.
    EXPECT_EQ(ConfigStore::GetInt(ConfigStore::BACKUP, L"Auto"), 1);
    EXPECT_EQ(ConfigStore::GetInt(ConfigStore::PRINTER, L"Port"), 3);
    CString password;
    EXPECT_TRUE(ConfigStore::GetFtpPassword(password));
    EXPECT_EQ(password, L"geheim");
    Quit();
}

// The lists are still emptied when the kept file cannot be used, but the loaded master data are
// left alone and a third box says so. Both ways to fail are run, each in its own program run.
TEST_F(FunctionsScreenTest, WithoutAGoodKeptMasterDataFileTheInitialisationKeepsTheMasterData) {
    struct Case {
        const char* name;
        const char* contents; // null: no file
    };
    const Case cases[] = {{"missing", nullptr}, {"not master data", "nothing of the kind\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScreen();
        const LONG masterRows = Count(g_dsEinstellungen);
        ASSERT_GT(masterRows, 0);
        AddList(L"A1");
        // Taken away after the program is up and masterRows is counted, so there are loaded master
        // data to keep. With contents given, a file that is no master data takes its place.
        fs::remove(Host("\\Valdrex\\passive.dtr"));
        if (c.contents)
            std::ofstream(Host("\\Valdrex\\passive.dtr"), std::ios::binary) << c.contents;
        AnswerModal(L"Fortsetzen");
        AnswerModal(L"JA");
        // Closes the extra message that follows the two questions in this case.
        AnswerModal(L"OK");
        TapAt(kKeyInitialise.x, kKeyInitialise.y);
        EXPECT_TRUE(ModalBoxes().back().Shows(L"bleiben erhalten."));
        EXPECT_EQ(ScreenId(), 102u);
        EXPECT_TRUE(ListNames().empty()) << "the lists go as asked";
        EXPECT_EQ(Count(g_dsEinstellungen), masterRows) << "the master data stay";
        EXPECT_TRUE(ConfigStore::IsMasterDataLoaded());
        Quit();
    }
}

TEST_F(FunctionsScreenTest, AnyOtherAnswerToTheInitialisationChangesNothing) {
    OpenScreen();
    AddList(L"A1");
    const LONG masterRows = Count(g_dsEinstellungen);
    // Each row ends with the answer that declines, which is why answer.back() names the case. The
    // first stops at the first question, the second goes on to the second question and stops
    // there.
    const std::vector<std::vector<const wchar_t*>> answers = {{L"Abbrechen"}, {L"Fortsetzen", L"NEIN"}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(CString(answer.back()).ToUtf8());
        // The list of boxes keeps growing during the program run, so the check counts from here:
        // one more box after "Abbrechen", two more after "Fortsetzen" and "NEIN". A single box in
        // the first case shows that the second question was not asked.
        const size_t boxes = ModalBoxes().size();
        for (const wchar_t* a : answer)
            AnswerModal(a);
        TapAt(kKeyInitialise.x, kKeyInitialise.y);
        EXPECT_EQ(ModalBoxes().size(), boxes + answer.size());
        EXPECT_EQ(ScreenId(), IDD_FUNCTIONS);
        EXPECT_EQ(ListNames(), std::vector<CString>{L"A1"});
        EXPECT_EQ(Count(g_dsEinstellungen), masterRows);
    }
    Leave();
}

TEST_F(FunctionsScreenTest, ResetAsksAndRestartsTheDeviceOnlyOnYes) {
    OpenScreen();
    // Starts the count at zero, so the 0 after "NEIN" and the 1 after "JA" come from this test's
    // taps.
    ClearRebootRequests();
    AnswerModal(L"NEIN");
    TapAt(kKeyReset.x, kKeyReset.y);
    EXPECT_TRUE(ModalBoxes().back().Shows(L"Wollen Sie den Reset"));
    EXPECT_EQ(RebootRequests(), 0);
    // Read after the refused reset and compared as a difference, because this counter is not
    // cleared by the test.
    const DWORD restarts = DeviceRestarts();
    AnswerModal(L"JA");
    TapAt(kKeyReset.x, kKeyReset.y);
    EXPECT_EQ(RebootRequests(), 1);
    EXPECT_EQ(DeviceRestarts(), restarts + 1) << "counted in the device's registry";
    EXPECT_TRUE(QuitPosted()) << "the program ends as the device restarts";
    // The program has already posted its own quit, so the test finishes it with End() and does not
    // walk back through the menu as Leave() does.
    End();
}

TEST_F(FunctionsScreenTest, PowerOffListShowsTheTimeAndWritesTheChoice) {
    // Set before the program starts, so the list has to show a time that it did not write itself.
    SetDword(HKEY_LOCAL_MACHINE, kTimeouts, L"BattSuspendTimeout", 90);
    OpenScreen();
    TapTab(CFunctionsDlg::TAB_SETTINGS);
    EXPECT_EQ(TextOf(IDC_FUNC_POWER_OFF), L"nicht ausschalten") << "90 s is none of the six";

    // Drops the events set while the program started and the screen opened, leaving those caused
    // by the two key presses.
    EventObserver::Reset();
    Screen().GetDlgItem(int(IDC_FUNC_POWER_OFF))->SetFocus();
    // Each step down is a choice of its own and is written at once: the first leaves "nicht
    // ausschalten", the second reaches "2 Minuten", 2 * 60 = 120 seconds. That is why the reload
    // event is expected twice.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    RunUntilIdle();
    EXPECT_EQ(TextOf(IDC_FUNC_POWER_OFF), L"2 Minuten");
    EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, kTimeouts, L"BattSuspendTimeout"), 120u);
    EXPECT_EQ(EventObserver::SetCount(L"PowerManager/ReloadActivityTimeouts"), 2u);
    EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, L"Platform\\Power", L"ActiveBattSuspendTimeout"), 120u)
        << "the power manager took the new time";
    EXPECT_EQ(GetSavedBattSuspendTimeout(), 120u) << "what a long operation restores";
    Leave();
}

TEST_F(FunctionsScreenTest, VolumeSliderShowsAndWritesTheWaveOutVolume) {
    // The volume holds one 16-bit value for each channel, here 0x9999 in both. The pairs checked
    // in this test fit (position - 1) * 0x3333 per channel: position 4 gives 3 * 0x3333 = 0x9999,
    // position 2 gives 0x3333.
    ASSERT_EQ(waveOutSetVolume(nullptr, 0x99999999u), MMSYSERR_NOERROR);
    OpenScreen();
    TapTab(CFunctionsDlg::TAB_SETTINGS);
    EXPECT_EQ(SliderPos(IDC_FUNC_VOLUME), 4);
    MoveSlider(IDC_FUNC_VOLUME, 2);
    DWORD volume = 0;
    waveOutGetVolume(nullptr, &volume);
    EXPECT_EQ(volume, 0x33333333u);
    Leave();

    // Another volume shows as position 1.
    ASSERT_EQ(waveOutSetVolume(nullptr, 0x12345678u), MMSYSERR_NOERROR);
    // The settings tab need not be opened for this: the slider is asked for its position by
    // message, which works while it is hidden.
    OpenScreen();
    EXPECT_EQ(SliderPos(IDC_FUNC_VOLUME), 1);
    Leave();
}

// Each backlight kind of device: the range, whether the battery slider shows, and where a move is written.
TEST_F(FunctionsScreenTest, EachBacklightSliderWritesItsDeviceKindsValue) {
    // One device kind. The hive and key are shared by the main and the battery value; they are
    // null for the kernel kind, whose level is read from the brightness file instead.
    struct Case {
        const char* vendorFile; // null: none (the kernel folder, or a device with nothing)
        bool kernel;
        int max;
        bool battery;
        HKEY hive;
        const wchar_t* key;
        const wchar_t* value; // where the main slider's position 3 goes
        const wchar_t* batteryValue;
    };
    // The kernel row has to stay last: the Folder value it writes to the registry is not taken
    // back in the loop, while a vendor file is deleted after its round.
    const Case cases[] = {
        {"externapi.dll", false, 8, false, HKEY_CURRENT_USER, L"ControlPanel\\Backlight", L"Brightness", nullptr},
        {"awclib.dll", false, 31, true, HKEY_CURRENT_USER, L"ControlPanel\\BackLight", L"ACbrightness",
         L"DCbrightness"},
        {"iPAQUtil.dll", false, 20, true, HKEY_LOCAL_MACHINE, kBacklightState, L"OnPower", L"OnBattery"},
        {"ppcutil.dll", false, 4, false, HKEY_CURRENT_USER, L"ControlPanel\\Backlight", L"Brightness", nullptr},
        {nullptr, true, 255, false, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendorFile ? c.vendorFile : "kernel backlight");
        if (c.vendorFile)
            AddDeviceFile(c.vendorFile);
        // The folder's maximum of 255 is what the slider's range is expected to end at.
        if (c.kernel)
            MakeKernelBacklight(100, 255);
        OpenScreen();
        TapTab(CFunctionsDlg::TAB_SETTINGS);
        EXPECT_EQ(SliderMax(IDC_FUNC_BACKLIGHT), c.max);
        EXPECT_EQ(Visible(IDC_FUNC_BATTERY_LIGHT), c.battery);
        EXPECT_EQ(Visible(IDC_FUNC_BATTERY_LABEL), c.battery);
        // Cleared after the screen is open, so the single event expected below belongs to the
        // slider's one step.
        EventObserver::Reset();
        MoveSlider(IDC_FUNC_BACKLIGHT, 3);
        EXPECT_EQ(EventObserver::SetCount(L"BackLightChangeEvent"), 1u);
        EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, kBacklightState, L"Level"), 3u) << "the backlight took it";
        // The kernel kind takes the position as a line of text in a file, the others as a number
        // in their own registry value.
        if (c.kernel) {
            EXPECT_EQ(ReadHost(m_lightDir + "/brightness"), "3\n");
        } else {
            EXPECT_EQ(GetDword(c.hive, c.key, c.value), 3u);
        }
        if (c.batteryValue) {
            // Position 5 differs from the main slider's 3, so a value written to the wrong name
            // would show.
            MoveSlider(IDC_FUNC_BATTERY_LIGHT, 5);
            EXPECT_EQ(GetDword(c.hive, c.key, c.batteryValue), 5u);
            EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, kBacklightState, L"BatteryLevel"), 5u);
        }
        // This kind keeps an on/off value beside the brightness. The empty text stands in for a
        // null vendorFile, since a std::string must not be built from null.
        if (std::string(c.vendorFile ? c.vendorFile : "") == "ppcutil.dll") {
            EXPECT_EQ(GetDword(c.hive, c.key, L"OnOff"), 1u);
            MoveSlider(IDC_FUNC_BACKLIGHT, 0);
            EXPECT_EQ(GetDword(c.hive, c.key, L"OnOff"), 0u) << "position 0 switches the light off";
        }
        Leave();
        // Removed once the program has ended, so the next round finds just its own device kind.
        if (c.vendorFile)
            fs::remove(Host(std::string("\\Windows\\") + c.vendorFile));
    }
}

// The thumb itself does move, as MoveSlider() asserts position 2. What must not happen is a write:
// GetDword returns an optional, so a missing value can be told from a stored 0.
TEST_F(FunctionsScreenTest, WithoutAnyBacklightInterfaceTheSliderStaysAtZeroAndChangesNothing) {
    OpenScreen();
    TapTab(CFunctionsDlg::TAB_SETTINGS);
    EXPECT_EQ(SliderPos(IDC_FUNC_BACKLIGHT), 0);
    MoveSlider(IDC_FUNC_BACKLIGHT, 2);
    EXPECT_FALSE(GetDword(HKEY_CURRENT_USER, L"ControlPanel\\Backlight", L"Brightness").has_value());
    Leave();
}

// Up on the first field (the day, the hour) moves the device clock on by one day or hour, or back to the field's
// start when it wraps; the other picker's part stays, the host's clock is untouched, and both pickers show the
// device's new time.
TEST_F(FunctionsScreenTest, DateAndTimePickersChangeTheDeviceClockAndNotTheHosts) {
    struct Case {
        UINT picker;
        LONGLONG stepMs;
    };
    // One day is 86,400,000 ms and one hour 3,600,000 ms, the amounts by which the clock's offset
    // is expected to grow.
    const Case cases[] = {{IDC_FUNC_DATE, 24LL * 3600 * 1000}, {IDC_FUNC_TIME, 3600LL * 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        OpenScreen();
        TapTab(CFunctionsDlg::TAB_SETTINGS);
        const time_t hostBefore = ::time(nullptr);
        // The device clock is an offset to the host's clock, so the change of the offset is the
        // distance moved. It is read anew in each round because the first picker's change may
        // still be in it.
        const LONGLONG offsetBefore = PlatformClock::OffsetMs();
        Screen().GetDlgItem(int(c.picker))->SetFocus();
        PressKey(VK_UP);
        RunUntilIdle();
        // A wrap gives a negative distance: from hour 23 to hour 0 the clock goes back 23 hours,
        // from the 30th of a 30-day month to the 1st it goes back 29 days. Without allowing for
        // that the test would depend on the time of day at which it runs.
        const LONGLONG moved = PlatformClock::OffsetMs() - offsetBefore;
        // Within the seconds the test took (the pickers carry no milliseconds).
        EXPECT_TRUE(std::llabs(moved - c.stepMs) < 120000 || moved < 0) << moved;
        EXPECT_LT(std::llabs(::time(nullptr) - hostBefore), 120) << "the host's clock is untouched";
        SYSTEMTIME now;
        GetLocalTime(&now);
        CString date, time;
        date.Format(L"%02d.%02d.%04d", now.wDay, now.wMonth, now.wYear);
        // The hour and its colon are compared, as in "15:", because the minute may change between
        // the key press and this reading.
        time.Format(L"%02d:", now.wHour);
        EXPECT_EQ(TextOf(IDC_FUNC_DATE), date);
        EXPECT_EQ(TextOf(IDC_FUNC_TIME).Left(3), time);
        Leave();
    }
}

TEST_F(FunctionsScreenTest, CheckBoxesAskOrLookForTheCardBeforeTheyStayChecked) {
    struct Case {
        UINT box;
        const wchar_t* entry;
        const wchar_t* answer;  // the question's answer, or null for none
        const char* cardFolder; // made before the tap, or null
        bool checked;
        int stored; // -1: not written
    };
    // Each box comes first in the case where it must stay clear and then in the case where it
    // stays checked. The card row without a folder runs before the one that makes it.
    const Case cases[] = {
        {IDC_FUNC_AUTO_BACKUP, L"Auto", L"NEIN", nullptr, false, -1},
        {IDC_FUNC_AUTO_BACKUP, L"Auto", L"JA", nullptr, true, 1},
        {IDC_FUNC_USE_CARD, L"Karte", nullptr, nullptr, false, -1},
        {IDC_FUNC_USE_CARD, L"Karte", nullptr, "\\Storage Card", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.entry).ToUtf8() + (c.answer ? " answered" : "") + (c.cardFolder ? " with a card" : ""));
        OpenScreen();
        // Unchecking at the end of a round leaves a stored 0 behind. Deleting the section makes
        // "not written" visible as a missing value in every round.
        ConfigStore::DeleteSection(ConfigStore::BACKUP);
        if (c.cardFolder)
            fs::create_directories(Host(c.cardFolder));
        const size_t boxes = ModalBoxes().size();
        // True for the first three rows: two answered questions and the message about the missing
        // card. With a card present the box is checked without any message.
        const bool bBox = c.answer || !c.checked; // the question, or the message that there is no card
        if (bBox)
            AnswerModal(c.answer ? c.answer : L"OK");
        TapControl(int(c.box));
        ASSERT_EQ(ModalBoxes().size(), boxes + (bBox ? 1 : 0));
        if (!c.answer && !c.checked) {
            EXPECT_TRUE(ModalBoxes().back().Shows(L"keine Speicherkarte vorhanden!"));
        }
        EXPECT_EQ(Screen().IsDlgButtonChecked(int(c.box)) == BST_CHECKED, c.checked);
        // Read straight from the registry, where a missing entry can be told from a stored 0.
        const std::optional<DWORD> stored = GetDword(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\Backup", c.entry);
        if (c.stored < 0) {
            EXPECT_FALSE(stored.has_value()) << "left unchanged";
        } else {
            EXPECT_EQ(stored, DWORD(c.stored));
        }
        // Unchecking needs no answer and stores 0 instead of deleting the entry.
        if (c.checked) {
            TapControl(int(c.box));
            EXPECT_EQ(GetDword(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\Backup", c.entry), 0u);
        }
        Leave();
        if (c.cardFolder)
            fs::remove_all(Host(c.cardFolder));
    }
}

TEST_F(FunctionsScreenTest, RestorePlaysTheQuestionSoundAndOpensTheRestore) {
    OpenScreen();
    ClearRecordedSounds();
    AnswerModal(L"Abbruch"); // the restore screen
    TapAt(120, 222);         // "Daten wiederherstellen"
    const std::vector<SoundCall> sounds = GetRecordedSounds();
    // Has to come before back(), which needs at least one element.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().name, L"\\Windows\\question.wav");
    ASSERT_EQ(ModalBoxes().size(), 1u);
    EXPECT_EQ(ModalBoxes().back().caption, L"Wiederherstellen");
    EXPECT_EQ(ScreenId(), IDD_FUNCTIONS);
    Leave();
}

TEST_F(FunctionsScreenTest, PicturesOfTheThreeTabs) {
    // A device of the kind with two backlight sliders, so that the tallest column of settings is shown.
    AddDeviceFile("awclib.dll");
    SetDword(HKEY_LOCAL_MACHINE, kTimeouts, L"BattSuspendTimeout", 180);
    // The fields run year, month, day of the week, day, hour, minute, second, millisecond:
    // Wednesday 15 June 2011, 9:41:27. The clock is set before the start so that the date and time
    // in the pictures match the references.
    SYSTEMTIME st{2011, 6, 3, 15, 9, 41, 27, 0};
    ASSERT_TRUE(SetLocalTime(&st));
    OpenScreen();
    // No tab is tapped first: the screen opens with the functions tab in front.
    ExpectMatchesReference("settings/functions");
    TapTab(CFunctionsDlg::TAB_CONFIGURATION);
    ExpectMatchesReference("settings/configuration");
    TapTab(CFunctionsDlg::TAB_SETTINGS);
    EXPECT_TRUE(Visible(IDC_FUNC_BATTERY_LIGHT));
    EXPECT_EQ(TextOf(IDC_FUNC_POWER_OFF), L"3 Minuten");
    ExpectMatchesReference("settings/settings");
    Leave();
}

// The keys that hand over to other screens: the printer and transfer settings (and back here), the tariff
// assignment in general mode (and back here), the configuration load with its question, and the company header
// (and back here).
TEST_F(FunctionsScreenTest, HandOversOfTheKeys) {
    OpenScreen();
    TapAt(kKeyCommunication.x, kKeyCommunication.y);
    EXPECT_EQ(ScreenId(), 156u);
    PressKey(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_EQ(ScreenId(), IDD_FUNCTIONS) << "the settings return here";
    struct Case {
        int tab;
        POINT key;
        UINT screen;             // where the key leads
        const wchar_t* question; // a text of the question it asks (answered "NEIN"), or null
    };
    // The tariff row has to be last: it leaves the functions screen, and the way back from it is
    // checked after the loop. The other two rows end on the functions screen, which the next
    // TapTab() needs.
    const Case cases[] = {
        {CFunctionsDlg::TAB_CONFIGURATION, kKeyCompanyHeader, IDD_CONFIGURATION, nullptr},
        {CFunctionsDlg::TAB_CONFIGURATION, kKeyLoadConfiguration, IDD_FUNCTIONS, L"Konfiguration laden?"},
        {CFunctionsDlg::TAB_CONFIGURATION, kKeyTariffs, 174, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.y);
        TapTab(c.tab);
        const size_t boxes = ModalBoxes().size();
        if (c.question)
            AnswerModal(L"NEIN");
        TapAt(c.key.x, c.key.y);
        ASSERT_EQ(ModalBoxes().size(), boxes + (c.question ? 1 : 0));
        if (c.question) {
            EXPECT_TRUE(ModalBoxes().back().Shows(c.question));
        }
        EXPECT_EQ(ScreenId(), c.screen);
        if (c.screen == IDD_CONFIGURATION) {
            PressKey(VK_ESCAPE);
            RunUntilIdle();
            EXPECT_EQ(ScreenId(), IDD_FUNCTIONS) << "the company header returns here";
        }
    }
    // The tariff assignment is still in front here, so its mode can be read before Escape closes
    // it.
    auto* pRegion = dynamic_cast<CRegionDlg*>(App().m_pDlgRegion);
    ASSERT_NE(pRegion, nullptr);
    EXPECT_FALSE(pRegion->GetListMode()) << "general mode";
    PressKey(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_EQ(ScreenId(), IDD_FUNCTIONS) << "the tariff assignment returns here";
    Leave();
}

TEST_F(FunctionsScreenTest, AMasterDataImportRestoresThePowerOffTimeChosenHere) {
    // A start value other than the later choice: if the import put back the time from the
    // program's start, 60 would be found instead of 120.
    SetDword(HKEY_LOCAL_MACHINE, kTimeouts, L"BattSuspendTimeout", 60);
    OpenScreen();
    TapTab(CFunctionsDlg::TAB_SETTINGS);
    Screen().GetDlgItem(int(IDC_FUNC_POWER_OFF))->SetFocus();
    PressKey(VK_DOWN); // "2 Minuten"
    RunUntilIdle();
    ASSERT_EQ(GetDword(HKEY_LOCAL_MACHINE, kTimeouts, L"BattSuspendTimeout"), 120u);
    // From here on the events counted are those of the import, not the one from choosing "2
    // Minuten".
    EventObserver::Reset();
    // The import is called directly, without its screen; it changes the power-off time while it
    // runs and puts the saved one back, which makes at least two reloads.
    ASSERT_EQ(MasterDataImport::Import(), MasterDataImport::LOADED);
    EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, kTimeouts, L"BattSuspendTimeout"), 120u);
    EXPECT_GE(EventObserver::SetCount(L"PowerManager/ReloadActivityTimeouts"), 2u) << "switched off and on again";
    Leave();
}
