// A device that ran another version of the program: at the start the master-data sections go (through the setup
// library's Install_Exit, loaded from beside the program's binaries) and the kept master data are imported again;
// the device settings stay. The same version, or a new device, keeps everything as it is.
#include "ProgramFixture.h"

#include "app/data/ConfigStore.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/VersionChange.h"

#include <filesystem>

namespace {

using CS = ConfigStore;

class VersionChangeTest : public ProgramFixture {
protected:
    static std::optional<std::wstring> StoredVersion() {
        return GetString(HKEY_LOCAL_MACHINE, VersionChange::VERSION_KEY, VersionChange::VERSION_VALUE);
    }
    static void DeleteStoredVersion() {
        HKEY h = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, VersionChange::VERSION_KEY, 0, KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
        RegDeleteValue(h, VersionChange::VERSION_VALUE);
        RegCloseKey(h);
        ASSERT_FALSE(StoredVersion());
    }
    // The entry of an old master-data section that no master-data file writes.
    static std::optional<std::wstring> OldEntry() {
        return GetString(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\ALLG", L"Alt");
    }
    static bool SetupLibraryBuilt() {
        return std::filesystem::exists(std::string(VALDREX_BINARY_DIR "/bin/") + VersionChange::SETUP_LIBRARY);
    }
    // A device that imported the sample master data and ran once, then got settings of its own, a master-data
    // value changed and an entry no master-data file writes.
    void PrepareUsedDevice() {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(CS::IsMasterDataLoaded());
        m_importedSpecies = CS::GetString(CS::HOLZART, L"Holzart01");
        ASSERT_FALSE(m_importedSpecies.IsEmpty());
        Quit();
        CS::WriteString(CS::HOLZART, L"Holzart01", L"XX ");
        CS::WriteString(CS::ALLG, L"Alt", L"von der alten Version");
        CS::WriteInt(CS::DUE, L"Port", 3);
        CS::WriteString(CS::PRINTER, L"Name", L"Drucker im Auto");
        CS::WriteString(CS::FIRMENKOPF, L"Zeile1", L"Forstbetrieb Nord");
    }
    void ExpectSettingsKept() {
        EXPECT_EQ(CS::GetInt(CS::DUE, L"Port"), 3);
        EXPECT_EQ(CS::GetString(CS::PRINTER, L"Name"), CString(L"Drucker im Auto"));
        EXPECT_EQ(CS::GetString(CS::FIRMENKOPF, L"Zeile1"), CString(L"Forstbetrieb Nord"));
    }

    CString m_importedSpecies;
};

struct OlderDevice {
    const char* name;
    const wchar_t* storedVersion; // null: a device from before the version value
};

void PrintTo(const OlderDevice& device, std::ostream* os) {
    *os << device.name;
}

class VersionChangeOlderTest : public VersionChangeTest, public ::testing::WithParamInterface<OlderDevice> {
protected:
    // The used device given the older version, then started.
    void StartOlderDevice() {
        PrepareUsedDevice();
        if (GetParam().storedVersion)
            SetString(HKEY_LOCAL_MACHINE, VersionChange::VERSION_KEY, VersionChange::VERSION_VALUE,
                      GetParam().storedVersion);
        else
            DeleteStoredVersion();
        ASSERT_TRUE(Start());
        EXPECT_EQ(ScreenId(), 102u);
    }
};

TEST_P(VersionChangeOlderTest, ImportsTheKeptMasterDataAgainKeepsTheSettingsAndStoresTheVersion) {
    StartOlderDevice();
    EXPECT_EQ(StoredVersion(), std::wstring(VersionChange::OwnVersion()));
    EXPECT_TRUE(CS::IsMasterDataLoaded());
    EXPECT_EQ(CS::GetString(CS::HOLZART, L"Holzart01"), m_importedSpecies) << "the kept file is imported again";
    ExpectSettingsKept();
}

TEST_P(VersionChangeOlderTest, ClearsTheMasterDataSectionsThroughTheSetupLibrary) {
    if (!SetupLibraryBuilt())
        GTEST_SKIP() << "no " << VersionChange::SETUP_LIBRARY
                     << " beside the binaries (setup/ builds it): the deletion of the master-data sections is not "
                        "checked";
    StartOlderDevice();
    EXPECT_FALSE(OldEntry()) << "the old master-data section is gone";
    ExpectSettingsKept();
}

INSTANTIATE_TEST_SUITE_P(Devices, VersionChangeOlderTest,
                         ::testing::Values(OlderDevice{"OlderVersion", L"3.02"},
                                           OlderDevice{"BeforeTheVersionValue", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VersionChangeVersion, IsTheVersionTheTitleShows) {
    const std::wstring title = ProgramString(IDS_PROGRAM_TITLE);
    EXPECT_TRUE(title.ends_with(std::wstring(L" V") + VersionChange::OwnVersion())) << CString(title.c_str()).ToUtf8();
}

TEST_F(VersionChangeTest, TheSameVersionKeepsTheMasterDataAsTheyAre) {
    PrepareUsedDevice();
    ASSERT_EQ(StoredVersion(), std::wstring(VersionChange::OwnVersion())) << "the first start stores the version";

    ASSERT_TRUE(Start());
    EXPECT_EQ(CS::GetString(CS::HOLZART, L"Holzart01"), CString(L"XX "));
    EXPECT_EQ(OldEntry(), std::wstring(L"von der alten Version"));
    ExpectSettingsKept();
}

} // namespace
