// Preparing a device root: the installation folder with links to the built programs, the sample master data on
// a new device only, and the hardware-button keys of a Pocket PC's shell, which the program then takes over and
// gives back as on a device. Preparing again changes nothing.
#include "ProgramFixture.h"
#include "app/shell/ButtonTakeover.h"
#include "app/shell/DevicePreparation.h"
#include "platform/device/HardwareButtons.h"
#include "support/RegistryValue.h"
#include "support/TempDeviceRoot.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const std::wstring kShellKeys = L"Software\\Microsoft\\Shell\\Keys";

std::wstring ButtonKey(int n) {
    return kShellKeys + L"\\40C" + std::to_wstring(n);
}

// The command lines of the six buttons (empty where a key has none or is missing).
std::vector<std::wstring> ButtonOwners(const wchar_t* value = nullptr) {
    std::vector<std::wstring> owners;
    for (int n = 1; n <= ButtonTakeover::BUTTONS; ++n)
        owners.push_back(RegistryValue::String(HKEY_LOCAL_MACHINE, ButtonKey(n), value).value_or(L""));
    return owners;
}

class DevicePreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_exeDir = m_device.Base() + "/bin";
        fs::create_directories(m_exeDir);
        Write(m_exeDir + "/Messenger", "messenger");
        Write(m_exeDir + "/Valdrex", "valdrex");
        Write(m_exeDir + "/STAMM.DAT", "TD0STAMM300.DAT sample");
    }
    std::string Host(const std::string& devicePath) const { return m_device.Host(devicePath); }
    std::string LinkTarget(const std::string& devicePath) const {
        std::error_code ec;
        return fs::read_symlink(Host(devicePath), ec).string();
    }
    static void SetLoaded(DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(key, L"Loaded", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    TempDeviceRoot m_device;
    std::string m_exeDir; // the built programs, next to the device
};

} // namespace

TEST_F(DevicePreparationTest, NewDeviceGetsTheProgramLinksAndTheSampleMasterData) {
    ASSERT_TRUE(PrepareDeviceRoot(m_exeDir));
    EXPECT_EQ(LinkTarget("\\Valdrex\\Messenger.exe"), m_exeDir + "/Messenger");
    EXPECT_EQ(LinkTarget("\\Valdrex\\Valdrex.exe"), m_exeDir + "/Valdrex");
    EXPECT_EQ(Read(Host("\\Valdrex\\passive.dtr")), "TD0STAMM300.DAT sample");

    // Again: nothing changes, not even a master-data file the sample has changed since.
    Write(m_exeDir + "/STAMM.DAT", "a newer sample");
    ASSERT_TRUE(PrepareDeviceRoot(m_exeDir));
    EXPECT_EQ(Read(Host("\\Valdrex\\passive.dtr")), "TD0STAMM300.DAT sample");
    EXPECT_EQ(LinkTarget("\\Valdrex\\Messenger.exe"), m_exeDir + "/Messenger");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(Host("\\Valdrex")))
        ++entries;
    EXPECT_EQ(entries, 3u) << "no temporary files left";
}

TEST_F(DevicePreparationTest, MasterDataOnlyWhereNoneWasEverLoaded) {
    struct Case {
        const char* what;
        bool registry;
        DWORD loaded; // "KONFIG" "Loaded" (only with a registry)
        bool passiveThere;
        bool copied;
    };
    const Case cases[] = {
        {"new device", false, 0, false, true},
        {"used device, never loaded", true, 0, false, true},
        {"used device, loaded, file deleted since", true, 1, false, false},
        {"the user's own master data", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry_Reset();
        std::error_code ec;
        fs::remove_all(DeviceRoot::FsDir() + "/Valdrex", ec);
        fs::remove(DeviceRoot::RegistryFile(), ec);
        if (c.registry)
            SetLoaded(c.loaded);
        Registry_Reset();
        if (c.passiveThere) {
            fs::create_directories(DeviceRoot::FsDir() + "/Valdrex");
            Write(Host("\\Valdrex\\passive.dtr"), "own");
        }
        ASSERT_TRUE(PrepareDeviceRoot(m_exeDir));
        const std::string now = Read(Host("\\Valdrex\\passive.dtr"));
        EXPECT_EQ(now, c.copied ? "TD0STAMM300.DAT sample" : c.passiveThere ? "own" : "");
    }
}

TEST_F(DevicePreparationTest, LinksFollowTheBuildButLeaveTheUsersFilesAlone) {
    fs::create_directories(DeviceRoot::FsDir() + "/VALDREX"); // the folder exists in another case
    fs::create_symlink("/old/build/bin/Messenger", DeviceRoot::FsDir() + "/VALDREX/messenger.EXE");
    Write(DeviceRoot::FsDir() + "/VALDREX/Valdrex.exe", "/opt/valdrex/bin/Valdrex\n");
    ASSERT_TRUE(PrepareDeviceRoot(m_exeDir));

    EXPECT_FALSE(fs::exists(DeviceRoot::FsDir() + "/Valdrex")) << "the existing folder is used";
    EXPECT_EQ(fs::read_symlink(DeviceRoot::FsDir() + "/VALDREX/messenger.EXE").string(), m_exeDir + "/Messenger");
    EXPECT_EQ(Read(DeviceRoot::FsDir() + "/VALDREX/Valdrex.exe"), "/opt/valdrex/bin/Valdrex\n");
}

TEST_F(DevicePreparationTest, ProgramsNotBuiltAreNotLinkedAndAMissingSampleIsReported) {
    fs::remove(m_exeDir + "/Valdrex");
    ASSERT_TRUE(PrepareDeviceRoot(m_exeDir));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("\\Valdrex\\Valdrex.exe"))));
    EXPECT_FALSE(LinkTarget("\\Valdrex\\Messenger.exe").empty());

    fs::remove(Host("\\Valdrex\\passive.dtr"));
    fs::remove(m_exeDir + "/STAMM.DAT");
    Registry_Reset();
    fs::remove(DeviceRoot::RegistryFile());
    EXPECT_FALSE(PrepareDeviceRoot(m_exeDir)) << "a new device without its master data";
}

TEST_F(DevicePreparationTest, AShellWithoutButtonKeysGetsThoseOfAPocketPc) {
    ASSERT_TRUE(PrepareDeviceRoot(m_exeDir));
    const std::vector<std::wstring> owners = ButtonOwners();
    for (int n = 1; n <= ButtonTakeover::BUTTONS; ++n) {
        SCOPED_TRACE(n);
        const std::wstring& owner = owners[size_t(n - 1)];
        EXPECT_EQ(owner.rfind(L"\\Windows\\", 0), 0u) << "a program of the device: " << CString(owner.c_str()).ToUtf8();
        EXPECT_NE(owner, ButtonTakeover::BUTTON_TABLE[n - 1].commandLine);
        HKEY h = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, ButtonKey(n).c_str(), 0, KEY_READ, &h), ERROR_SUCCESS);
        DWORD flags = 1, type = 0, cb = sizeof flags;
        EXPECT_EQ(RegQueryValueEx(h, L"Flags", nullptr, &type, reinterpret_cast<LPBYTE>(&flags), &cb), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_DWORD);
        EXPECT_EQ(flags, 0u);
        RegCloseKey(h);
    }

    // The shell's keys are the device's from now on: a button given to another program and one removed stay so.
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, ButtonKey(3).c_str(), 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    const wchar_t camera[] = L"\\Windows\\Kamera.exe";
    RegSetValueEx(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(camera), sizeof camera);
    RegCloseKey(h);
    ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, ButtonKey(6).c_str()), ERROR_SUCCESS);
    Registry_Reset();
    ASSERT_TRUE(PrepareDeviceRoot(m_exeDir));
    std::vector<std::wstring> expected = owners;
    expected[2] = camera;
    expected[5] = L"";
    EXPECT_EQ(ButtonOwners(), expected);
}

// The whole program on a device prepared afresh: it takes the buttons over from the device's programs and gives
// them back at its end.
class FreshDeviceButtonsTest : public ProgramFixture {};

TEST_F(FreshDeviceButtonsTest, AreTakenOverFromTheDevicesProgramsAndGivenBack) {
    const std::vector<std::wstring> device = ButtonOwners();
    ASSERT_TRUE(Start());
    for (int n = 1; n <= ButtonTakeover::BUTTONS; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(RegistryValue::String(HKEY_LOCAL_MACHINE, ButtonKey(n), nullptr),
                  std::wstring(ButtonTakeover::BUTTON_TABLE[n - 1].commandLine));
    }
    EXPECT_EQ(ButtonOwners(L"Old"), device) << "the device's programs are kept";
    Quit();
    EXPECT_EQ(ButtonOwners(), device);
    // The device's own programs are not there: a press starts nothing, and the key goes to the program in front.
    EXPECT_FALSE(PressHardwareButton(1));
}

TEST(DevicePreparation, TheSampleMasterDataLiesNextToTheBuiltPrograms) {
    EXPECT_EQ(RunningProgramDir(), VALDREX_BINARY_DIR "/bin");
    EXPECT_EQ(Read(RunningProgramDir() + "/STAMM.DAT"), Read(VALDREX_SOURCE_DIR "/app/resources/masterdata/STAMM.DAT"));
}
