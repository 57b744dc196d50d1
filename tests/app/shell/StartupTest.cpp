// The program's start and end on the emulated device: the first start with its import, a second start while the
// first runs, the restore offer after a loss of memory, the rebuild of a database of another structure (the old
// file kept aside), and what
// start-up takes over from the device and gives back at the end (hardware buttons, ActiveSync's auto-connect, the
// vendor device's values, the wake-up start of Messenger).
#include "ProgramFixture.h"

#include "app/common/CaliperRestart.h"
#include "app/data/ConfigStore.h"
#include "app/shell/CInfoDlg.h"
#include "app/shell/MainWindow.h"
#include "app/shell/VendorDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"
#include "platform/core/Process.h"
#include "platform/device/AppEvents.h"
#include "platform/ipc/IpcWindowProvider.h"
#include "platform/win/Backend.h"
#include "support/MessageRecorder.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kButtonKeys = L"Software\\Microsoft\\Shell\\Keys\\";
constexpr const wchar_t* kComm = L"ControlPanel\\Comm";
constexpr const wchar_t* kMessenger = L"\\Valdrex\\Messenger.exe";

std::wstring ButtonKey(const wchar_t* name) {
    return std::wstring(kButtonKeys) + name;
}

// Every value of the three hives, by hive, key path and name, with type and data.
using RegistryDump = std::map<std::wstring, std::pair<DWORD, std::string>>;

void DumpKey(HKEY hKey, const std::wstring& path, RegistryDump& out) {
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD cchName = 256;
        BYTE data[4096];
        DWORD cbData = sizeof data;
        DWORD type = 0;
        if (RegEnumValue(hKey, i, name, &cchName, nullptr, &type, data, &cbData) != ERROR_SUCCESS)
            break;
        out[path + L"|" + name] = {type, std::string(reinterpret_cast<char*>(data), cbData)};
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD cchName = 256;
        if (RegEnumKeyEx(hKey, i, name, &cchName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY hSub = nullptr;
        if (RegOpenKeyEx(hKey, name, 0, KEY_READ, &hSub) == ERROR_SUCCESS) {
            DumpKey(hSub, path + L"\\" + name, out);
            RegCloseKey(hSub);
        }
    }
}

RegistryDump DumpRegistry() {
    RegistryDump out;
    DumpKey(HKEY_CLASSES_ROOT, L"HKCR", out);
    DumpKey(HKEY_CURRENT_USER, L"HKCU", out);
    DumpKey(HKEY_LOCAL_MACHINE, L"HKLM", out);
    return out;
}

// A Unix socket where the X server of a free display number would listen; it only notes whether anybody
// connected.
class FakeXDisplay {
public:
    ~FakeXDisplay() {
        if (m_fd >= 0) {
            ::close(m_fd);
            ::unlink(m_path.c_str());
        }
    }
    bool Listen() {
        ::mkdir("/tmp/.X11-unix", 01777);
        for (int n = 230; n < 290 && m_fd < 0; ++n) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(path) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
            if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 4) == 0) {
                m_fd = fd;
                m_path = path;
                m_name = ":" + std::to_string(n);
            } else if (fd >= 0) {
                ::close(fd);
            }
        }
        return m_fd >= 0;
    }
    const std::string& Name() const { return m_name; }
    bool WasVisited() const {
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_name;
};

class StartupTest : public ProgramFixture {
protected:
    void SetYear(WORD year) {
        SYSTEMTIME st{};
        GetLocalTime(&st);
        st.wYear = year;
        st.wDay = 15;
        ASSERT_TRUE(SetLocalTime(&st));
    }

    // A window of another program over the whole screen.
    static HWND AnotherProgramsWindow() {
        return CreateWindowEx(0, L"STATIC", L"anderes Programm", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr,
                              nullptr, nullptr, nullptr);
    }
    // The program started and on System-Info, with the window of another program (other) in front of it.
    void StartOnSystemInfoBehindAnotherProgram(HWND& other) {
        ASSERT_TRUE(Start());
        TapAt(62, 225); // "System-Info"
        ASSERT_EQ(ScreenId(), 139u);
        other = AnotherProgramsWindow();
        SetForegroundWindow(other);
        RunUntilIdle();
    }

    // Starts another copy of the built program on this device (as the device shell would), keeping this
    // program's loop running until it has ended; its exit code, or -1.
    int RunSecondStart(std::wstring args = L"--headless") {
        STARTUPINFO si;
        PROCESS_INFORMATION pi;
        if (!CreateProcess(L"\\Valdrex\\Valdrex.exe", args.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                           &pi))
            return -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT && std::chrono::steady_clock::now() < deadline) {
            RunUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        RunUntilIdle();
        DWORD code = 0;
        const bool ended = WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
        if (!ended)
            TerminateProcess(pi.hProcess, 1);
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        return ended ? int(code) : -1;
    }
};

TEST_F(StartupTest, FirstStartImportsTheMasterDataAndEndsOnTheMainMenu) {
    // The progress box is made before the start, so the texts it is given can be recorded.
    m_app = std::make_unique<CValdrexApp>();
    MessageRecorder texts(m_app->GetInfoDlg()->GetDlgItem(1049)->m_hWnd);
    texts.Only({WM_SETTEXT});
    ASSERT_TRUE(m_app->InitInstance());
    RunUntilIdle();

    EXPECT_EQ(ScreenId(), 102u);
    EXPECT_EQ(App().GetActiveDlg(), static_cast<CTalvBaseDlg*>(App().m_pDlgMainMenu));
    EXPECT_TRUE(ConfigStore::IsMasterDataLoaded());
    EXPECT_GT(RowCount(g_dsEinstellungen), 0);
    const std::vector<CString> shown = texts.Texts();
    // Opening the tables, the import, the configuration load.
    for (const wchar_t* title : {L"Datenbank wird initialisiert...", L"Konfiguration wird eingelesen...",
                                 L"Konfiguration wird initialisiert..."})
        EXPECT_NE(std::find(shown.begin(), shown.end(), CString(title)), shown.end()) << CString(title).ToUtf8();
    EXPECT_FALSE(App().m_pDlgInfo->IsWindowVisible()) << "the progress box is hidden after the start";
    for (const char* folder : {"/Import", "/Export"})
        EXPECT_TRUE(fs::is_directory(DeviceRoot::FsDir() + folder)) << folder;
    EXPECT_EQ(AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP), std::vector<std::wstring>{kMessenger});

    Quit();
    EXPECT_TRUE(AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty());

    // The next start finds the master data and its structure: no import, no question, no warning.
    const size_t boxes = ModalBoxes().size();
    ASSERT_TRUE(Start());
    EXPECT_EQ(ModalBoxes().size(), boxes);
    EXPECT_EQ(ScreenId(), 102u);
}

TEST_F(StartupTest, SecondStartChangesNothingAndBringsTheRunningProgramToTheFront) {
    IpcWindowProvider::Install();
    // The caliper input's restart is counted instead (and put back however the test ends).
    static int s_restarts;
    s_restarts = 0;
    struct Restore {
        void (*previous)() = g_pfnRestartCaliperReader;
        ~Restore() { g_pfnRestartCaliperReader = previous; }
    } restore;
    g_pfnRestartCaliperReader = [] { ++s_restarts; };

    HWND other = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnSystemInfoBehindAnotherProgram(other));
    const RegistryDump before = DumpRegistry();

    EXPECT_EQ(RunSecondStart(), 0);

    EXPECT_EQ(GetForegroundWindow(), App().m_pDlgSystemInfo->m_hWnd) << "the running program comes to the front";
    EXPECT_EQ(s_restarts, 1) << "the caliper reader is restarted";
    EXPECT_TRUE(DumpRegistry() == before) << "the second start changed a registry value";

    // The message with any other lParam is ignored.
    SendMessage(App().m_pMainWnd->m_hWnd, g_nTalvoMessage, 0, 4);
    EXPECT_EQ(s_restarts, 1);

    DestroyWindow(other);
    TapAt(20, 309); // the cancel key: back to the main menu
    Advance(200);
    Quit();
}

// A second start that asks for a window opens none, not even a connection to the display: it hands over to the
// running program first. The display here is a socket where an X server would listen, which notes any visit.
TEST_F(StartupTest, SecondStartHandsOverBeforeOpeningTheDisplay) {
    IpcWindowProvider::Install();
    HWND other = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnSystemInfoBehindAnotherProgram(other));

    FakeXDisplay display;
    ASSERT_TRUE(display.Listen());
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        ::unsetenv(name);
    }
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    const int code = RunSecondStart(L"");
    ::unsetenv("DISPLAY");
    for (const auto& [name, value] : saved)
        if (value)
            ::setenv(name, value->c_str(), 1);

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(display.WasVisited()) << "the second start connected to the display";
    EXPECT_EQ(GetForegroundWindow(), App().m_pDlgSystemInfo->m_hWnd) << "the running program comes to the front";

    DestroyWindow(other);
    TapAt(20, 309);
    Advance(200);
    Quit();
}

// The front message (a second start, a wake-up, a button without a letter) while a message box is up: the program
// comes to the front with the box over its screen, and the box keeps the focus, so it can still be answered by
// key and its answer reaches the screen that asked.
TEST_F(StartupTest, TheFrontMessageWhileABoxIsUpLeavesTheBoxInFrontWithTheFocus) {
    ASSERT_TRUE(Start());
    HWND other = AnotherProgramsWindow();
    for (bool otherInFront : {false, true}) {
        SCOPED_TRACE(otherInFront ? "another program in front" : "the program in front");
        if (otherInFront) {
            // The box opens while the program is in front; then something else comes over it.
            SetTimer(other, 5, 0, [](HWND hWnd, UINT, UINT_PTR id, DWORD) {
                KillTimer(hWnd, id);
                SetForegroundWindow(hWnd);
                PostMessage(ValdrexGetApp()->m_pMainWnd->m_hWnd, g_nTalvoMessage, 0, MainWindow::TO_FRONT);
            });
        } else {
            PostMessage(App().m_pMainWnd->m_hWnd, g_nTalvoMessage, 0, MainWindow::TO_FRONT);
        }
        AnswerModal(L"NEIN");
        EXPECT_EQ(App().AskYesNo(L"Programm beenden?"), CValdrexApp::ANSWER_NO);
        ASSERT_FALSE(ModalBoxes().empty());
        EXPECT_TRUE(ModalBoxes().back().inFront);
        EXPECT_TRUE(ModalBoxes().back().focused);
        EXPECT_EQ(GetForegroundWindow(), App().m_pDlgMainMenu->m_hWnd) << "the screen is in front after the box";
    }
    DestroyWindow(other);
    Quit();
}

// ---- The restore offer ----

struct RestoreCase {
    const char* name;
    WORD year;
    bool builtInStorage;
    int karte;                       // "Backup" "Karte"
    std::vector<const char*> copies; // folders that get a safety copy, each with a list named after the folder
    const wchar_t* answer;           // null: no question may come
    const wchar_t* restoredList;     // the list the database has afterwards (null: none)
};

TEST_F(StartupTest, RestoreOfferAfterALossOfMemory) {
    const RestoreCase cases[] = {
        {"storage without a copy asks nothing", 2004, true, 0, {}, nullptr, nullptr},
        {"the built-in copy is restored", 2004, true, 0, {"Built-in Storage"}, L"JA", L"Built-in"},
        {"a clock in 2005 asks nothing", 2005, true, 0, {"Built-in Storage"}, nullptr, nullptr},
        {"no built-in storage asks nothing", 2004, false, 1, {"Storage Card"}, nullptr, nullptr},
        {"the card copy prefers Speicherkarte", 2004, true, 1, {"Storage Card", "Speicherkarte"}, L"JA", L"Speicher"},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(DeviceRoot::FsDir() + "/Valdrex/Valdrex.cdb");
        for (const char* folder : {"Built-in Storage", "Speicherkarte", "Storage Card"})
            fs::remove_all(DeviceRoot::FsDir() + "/" + folder);
        SetYear(2011);
        // Each safety copy is the database with one list more, named after its folder.
        for (const char* folder : c.copies) {
            fs::remove(Host("\\Valdrex\\Valdrex.cdb"));
            ASSERT_TRUE(Start());
            AddList(CString::FromUtf8(std::string(folder).substr(0, 8)));
            Quit();
            CopyHost("\\Valdrex\\Valdrex.cdb", std::string("\\") + folder + "\\Valdrex.cdb");
        }
        if (c.builtInStorage)
            fs::create_directories(DeviceRoot::FsDir() + "/Built-in Storage");
        ConfigStore::WriteInt(ConfigStore::BACKUP, L"Karte", c.karte);
        // The memory is lost: the database is gone and the clock starts in the past.
        fs::remove(Host("\\Valdrex\\Valdrex.cdb"));
        SetYear(c.year);

        const size_t boxesBefore = ModalBoxes().size();
        if (c.answer)
            AnswerModal(c.answer);
        ASSERT_TRUE(Start());
        if (c.answer) {
            ASSERT_EQ(ModalBoxes().size(), boxesBefore + 1);
            EXPECT_TRUE(ModalBoxes().back().Shows(L"Kam es zum Programmverlust"));
        }
        const std::vector<CString> lists = ListNames();
        if (c.restoredList)
            EXPECT_EQ(lists, std::vector<CString>{CString(c.restoredList)});
        else
            EXPECT_TRUE(lists.empty());
        Quit();
    }
}

TEST_F(StartupTest, DecliningTheRestoreKeepsTheCopyAsideEachTime) {
    fs::create_directories(DeviceRoot::FsDir() + "/Built-in Storage");
    SYSTEMTIME st{};
    GetLocalTime(&st);
    st.wYear = 2003;
    ASSERT_TRUE(SetLocalTime(&st));
    for (const char* copy : {"erste Sicherung", "zweite Sicherung"}) {
        SCOPED_TRACE(copy);
        std::ofstream(DeviceRoot::FsDir() + "/Built-in Storage/Valdrex.cdb", std::ios::binary) << copy;
        AnswerModal(L"NEIN");
        ASSERT_TRUE(Start());
        EXPECT_EQ(ReadHost(DeviceRoot::FsDir() + "/Built-in Storage/Valdrex.bak.cdb"), copy);
        EXPECT_EQ(ScreenId(), 102u) << "the live database stays as it was";
        Quit();
    }
}

// ---- The database structure ----

TEST_F(StartupTest, DatabaseOfAnotherStructureIsRebuiltWithTheMasterData) {
    struct Case {
        const char* name;
        const wchar_t* structure; // null: the structure table is emptied
    };
    const Case cases[] = {{"an empty structure table", nullptr}, {"another structure code", L"T00200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start());
        AddList(L"ALT");
        ConfigStore::WriteString(ConfigStore::KAL, L"Merker", L"alt");
        ConfigStore::WriteInt(ConfigStore::DUE, L"Port", 3);
        g_dsStruktur.Reset(L"");
        ASSERT_FALSE(g_dsStruktur.Eof());
        if (c.structure) {
            g_dsStruktur.Read();
            g_dsStruktur.Field(L"STRUKTUR")->SetBstrValue(c.structure);
            ASSERT_TRUE(g_dsStruktur.SaveDS());
        } else {
            ASSERT_TRUE(g_dsStruktur.Delete());
        }
        Quit();

        AnswerModal(L"OK");
        ASSERT_TRUE(Start());
        ASSERT_FALSE(ModalBoxes().empty());
        EXPECT_TRUE(ModalBoxes().back().Shows(L"Datenbank und Stammdaten"));
        EXPECT_TRUE(ModalBoxes().back().Shows(L"werden gelöscht!"));
        EXPECT_TRUE(ModalBoxes().back().Shows(L"Alte Datei wird aufbewahrt."));
        EXPECT_TRUE(ListNames().empty()) << "the new database holds no list";
        // The old file is kept under a name of its own, with its list.
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(DeviceRoot::FsDir() + "/Valdrex"))
            if (entry.path().filename().string().rfind("Valdrex.cdb.foreign-", 0) == 0)
                kept.push_back(entry.path().string());
        std::sort(kept.begin(), kept.end());
        ASSERT_EQ(kept.size(), &c == &cases[0] ? 1u : 2u);
        EXPECT_NE(ReadHost(kept.back()).find("ALT"), std::string::npos) << "the old list is in the kept file";
        EXPECT_EQ(ConfigStore::GetString(ConfigStore::KAL, L"Merker"), CString()) << "the master-data sections go";
        EXPECT_EQ(ConfigStore::GetInt(ConfigStore::DUE, L"Port"), 3) << "the device settings stay";
        EXPECT_TRUE(ConfigStore::IsMasterDataLoaded()) << "the master data are imported again";
        EXPECT_GT(RowCount(g_dsEinstellungen), 0);
        g_dsStruktur.Reset(L"");
        ASSERT_EQ(g_dsStruktur.RecordCount(), 1);
        g_dsStruktur.Read();
        EXPECT_EQ(g_dsStruktur.LoadFormated(L"STRUKTUR"), CString(L"T00300"));
        Quit();
    }
}

// ---- What the program takes over from the device ----

TEST_F(StartupTest, HardwareButtonsAreTakenOverAndGivenBack) {
    // 40C1 belongs to another program; 40C2 still names this program after a crash, its owner kept in "Old";
    // 40C5 has no command line; the other keys do not exist.
    RegDeleteKey(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Shell\\Keys");
    SetString(HKEY_LOCAL_MACHINE, ButtonKey(L"40C1").c_str(), nullptr, L"\\Windows\\Kamera.exe");
    SetDword(HKEY_LOCAL_MACHINE, ButtonKey(L"40C1").c_str(), L"Flags", 8);
    SetString(HKEY_LOCAL_MACHINE, ButtonKey(L"40C2").c_str(), nullptr, L"\\Valdrex\\Messenger.exe D");
    SetString(HKEY_LOCAL_MACHINE, ButtonKey(L"40C2").c_str(), L"Old", L"\\Windows\\Notizen.exe");
    SetDword(HKEY_LOCAL_MACHINE, ButtonKey(L"40C5").c_str(), L"Flags", 2);

    ASSERT_TRUE(Start());
    struct Running {
        const wchar_t* key;
        const wchar_t* commandLine;
        const wchar_t* old;
    };
    for (const Running& r : {Running{L"40C1", L"\\Valdrex\\Messenger.exe U", L"\\Windows\\Kamera.exe"},
                             Running{L"40C2", L"\\Valdrex\\Messenger.exe D", L"\\Windows\\Notizen.exe"},
                             Running{L"40C5", L"\\Valdrex\\Messenger.exe", L""}}) {
        SCOPED_TRACE(CString(r.key).ToUtf8());
        const std::wstring key = ButtonKey(r.key);
        EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, key.c_str(), nullptr), std::wstring(r.commandLine));
        EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, key.c_str(), L"Old"), std::wstring(r.old));
        EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, key.c_str(), L"WndCls"), std::wstring());
        EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, key.c_str(), L"Flags"), 0u);
    }
    Quit();

    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, ButtonKey(L"40C1").c_str(), nullptr), L"\\Windows\\Kamera.exe");
    EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, ButtonKey(L"40C1").c_str(), L"Flags"), 8u);
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, ButtonKey(L"40C2").c_str(), nullptr), L"\\Windows\\Notizen.exe");
    EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, ButtonKey(L"40C5").c_str(), L"Flags"), 2u);
    for (const wchar_t* missing : {L"40C3", L"40C4", L"40C6"})
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, ButtonKey(missing).c_str())) << CString(missing).ToUtf8();
}

TEST_F(StartupTest, ActiveSyncAutoConnectIsOffWhileTheCableUsesASerialPort) {
    struct Case {
        const char* name;
        int port;         // "DUE" "Port"
        int autoConnect;  // -1: no key
        int whileRunning; // -1: no key
    };
    const Case cases[] = {
        {"serial port", 1, 1, 0},
        {"ActiveSync", 10, 1, 1},
        {"no key", 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteKey(HKEY_CURRENT_USER, kComm);
        if (c.autoConnect >= 0)
            SetDword(HKEY_CURRENT_USER, kComm, L"AutoCnct", DWORD(c.autoConnect));
        ConfigStore::WriteInt(ConfigStore::DUE, L"Port", c.port);
        ASSERT_TRUE(Start());
        if (c.whileRunning < 0)
            EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kComm));
        else
            EXPECT_EQ(GetDword(HKEY_CURRENT_USER, kComm, L"AutoCnct"), DWORD(c.whileRunning));
        Quit();
        if (c.autoConnect < 0)
            EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kComm)) << "the key is never created";
        else
            EXPECT_EQ(GetDword(HKEY_CURRENT_USER, kComm, L"AutoCnct"), 1u);
    }
}

TEST_F(StartupTest, VendorDeviceValuesWhileTheProgramRuns) {
    constexpr const wchar_t* kCamera = L"Security\\Software\\Getac\\CamFunc";
    constexpr const wchar_t* kSip = L"ControlPanel\\Sip";
    SetDword(HKEY_CURRENT_USER, kCamera, L"CameraEnabled", 1);
    SetDword(HKEY_CURRENT_USER, kSip, L"SuggWords", 4);
    std::ofstream(DeviceRoot::FsDir() + "/Windows/externapi.dll") << "vendor";

    ASSERT_TRUE(Start());
    EXPECT_TRUE(VendorDevice::IsVendorDevice());
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, kCamera, L"CameraEnabled"), 0u);
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, kSip, L"SuggWords"), 0u);
    Quit();
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, kCamera, L"CameraEnabled"), 1u);
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, kSip, L"SuggWords"), 4u);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Security\\Policies\\Policies")) << "the policy key is never created";

    fs::remove(DeviceRoot::FsDir() + "/Windows/externapi.dll");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(VendorDevice::IsVendorDevice());
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, kCamera, L"CameraEnabled"), 1u) << "other devices are left alone";
    Quit();
}

} // namespace
