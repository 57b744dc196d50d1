// Preparing a device root: the installation folder with links to the built programs, and the sample master data on
// a new device only. Preparing again changes nothing.
#include "app/data/DeviceRootFixture.h"
#include "app/shell/DevicePreparation.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class DevicePreparationTest : public DeviceRootFixture {
protected:
    void SetUp() override {
        DeviceRootFixture::SetUp();
        m_exeDir = m_root + "-bin";
        fs::create_directories(m_exeDir);
        Write(m_exeDir + "/Messenger", "messenger");
        Write(m_exeDir + "/Valdrex", "valdrex");
        Write(m_exeDir + "/STAMM.DAT", "TD0STAMM300.DAT sample");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_exeDir, ec);
        DeviceRootFixture::TearDown();
    }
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

    std::string m_exeDir;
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

TEST(DevicePreparation, TheSampleMasterDataLiesNextToTheBuiltPrograms) {
    EXPECT_EQ(RunningProgramDir(), VALDREX_BINARY_DIR "/bin");
    EXPECT_EQ(Read(RunningProgramDir() + "/STAMM.DAT"), Read(VALDREX_SOURCE_DIR "/app/resources/masterdata/STAMM.DAT"));
}
