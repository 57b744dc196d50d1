// The configuration store: defaults of a fresh device, the main species defaulting to the species list, the FTP
// password kept protected in the registry file, the installation's defaults, and the deletes.
#include "app/data/ConfigSecret.h"
#include "app/data/ConfigStore.h"
#include "platform/registry/Registry.h"
#include "support/TempDeviceRoot.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ConfigStoreTest : public ::testing::Test {
protected:
    // The raw bytes of a file of the device root.
    static std::string FileBytes(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // True when the text appears in the file as UTF-8 or as 4-byte wide characters.
    static bool FileHolds(const std::string& path, const CString& text) {
        const std::string bytes = FileBytes(path);
        std::string wide(reinterpret_cast<const char*>(text.GetString()), size_t(text.GetLength()) * sizeof(wchar_t));
        return bytes.find(text.ToUtf8()) != std::string::npos || bytes.find(wide) != std::string::npos;
    }
    // The FTP password, which must open.
    static CString FtpPassword() {
        CString password;
        EXPECT_TRUE(ConfigStore::GetFtpPassword(password));
        return password;
    }
    static void SetInstallationDefault(LPCWSTR name, const CString& value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, ConfigStore::DEFAULTS_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                      DWORD((value.GetLength() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    TempDeviceRoot m_device;
};

} // namespace

TEST_F(ConfigStoreTest, FreshDeviceRunsWithTheDefaults) {
    struct Case {
        LPCWSTR section, entry;
        int value;
    } cases[] = {
        {L"DUE", L"DueMode", 1},
        {L"DUE", L"Port", 10},
        {L"DUE", L"Baudrate", 5},
        {L"DUE", L"Wordlength", 1},
        {L"Printer", L"Type", 5},
        {L"Printer", L"Port", 7},
        {L"Printer", L"Baudrate", 19200},
        {L"Printer", L"Seitenlaenge0", 68},
        {L"Printer", L"Seitenlaenge3", 67},
        {L"Printer", L"Seitenlaenge5", 65},
        {L"Printer", L"FieldSoftwarePrinterType", 22},
        {L"Kluppe", L"Aktiv", 0},
        {L"Kluppe", L"Port", 1},
        {L"Backup", L"Auto", 0},
        {L"Backup", L"Karte", 0},
        {L"KONFIG", L"Loaded", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigStore::GetInt(c.section, c.entry), c.value)
            << CString(c.section).ToUtf8() << " " << CString(c.entry).ToUtf8();
    EXPECT_EQ(ConfigStore::GetString(L"Printer", L"Path"), L"\\My Documents");
    EXPECT_EQ(ConfigStore::GetString(L"FTP", L"Directory2"), L"data");
    EXPECT_FALSE(ConfigStore::IsMasterDataLoaded());

    // A stored value wins over the default, and names compare without regard to case.
    ConfigStore::WriteInt(L"DUE", L"Port", 3);
    EXPECT_EQ(ConfigStore::GetInt(L"due", L"PORT"), 3);
}

TEST_F(ConfigStoreTest, MainSpeciesDefaultToTheFirstTwelveSpecies) {
    for (int i = 1; i <= 15; ++i)
        ConfigStore::WriteString(L"HOLZART", ConfigStore::Entry(L"Holzart%02d", i), ConfigStore::Entry(L"S%02d", i));
    ConfigStore::WriteString(L"HA_HAUPT", L"Holzart03", L"BU ");
    for (int i = 1; i <= 12; ++i) {
        CString expected = i == 3 ? CString(L"BU ") : ConfigStore::Entry(L"S%02d", i);
        EXPECT_EQ(ConfigStore::GetString(L"HA_HAUPT", ConfigStore::Entry(L"Holzart%02d", i)), expected) << i;
    }
}

TEST_F(ConfigStoreTest, FtpPasswordIsStoredProtected) {
    const CString password = L"Wald-Geheimnis-42";
    ASSERT_TRUE(ConfigStore::WriteFtpPassword(password));
    Registry_Reset(); // the registry file holds everything written

    EXPECT_FALSE(FileHolds(DeviceRoot::RegistryFile(), password)) << "the password is in registry.db in clear";
    CString stored = ConfigStore::GetString(L"FTP", L"Password");
    EXPECT_TRUE(stored.Left(5) == L"enc1:") << stored.ToUtf8();
    EXPECT_EQ(FtpPassword(), password);

    struct stat st {};
    ASSERT_EQ(::stat(DeviceRoot::KeyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // Sealed twice, the stored forms differ (fresh nonce), and both open.
    ASSERT_TRUE(ConfigStore::WriteFtpPassword(password));
    EXPECT_NE(ConfigStore::GetString(L"FTP", L"Password"), stored);
    EXPECT_EQ(FtpPassword(), password);
}

TEST_F(ConfigStoreTest, APasswordThatDoesNotOpenIsEmptyAndTheUserIsToldWhy) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const wchar_t* reason;
    } cases[] = {
        {"another device's key", [] { std::ofstream(DeviceRoot::KeyFile(), std::ios::trunc) << std::string(32, 'k'); },
         L"FTP-Passwort mit anderem Schlüssel gespeichert, bitte neu eingeben!"},
        {"a key cut short", [] { std::ofstream(DeviceRoot::KeyFile(), std::ios::trunc) << "kurz"; },
         L"Geräteschlüssel beschädigt, FTP-Passwort bitte neu eingeben!"},
        {"no key", [] { std::filesystem::remove(DeviceRoot::KeyFile()); },
         L"Geräteschlüssel fehlt, FTP-Passwort bitte neu eingeben!"},
        {"a damaged value", [] { ConfigStore::WriteString(L"FTP", L"Password", L"enc1:%%%"); },
         L"FTP-Passwort beschädigt, bitte neu eingeben!"},
        {"a key of another user", [] { ASSERT_EQ(::chown(DeviceRoot::KeyFile().c_str(), 65534, 65534), 0); },
         L"Geräteschlüssel nicht verwendbar, FTP-Passwort nicht lesbar!"},
        {"a link in the key's place",
         [] {
             std::filesystem::rename(DeviceRoot::KeyFile(), DeviceRoot::KeyFile() + ".real");
             std::filesystem::create_symlink(DeviceRoot::KeyFile() + ".real", DeviceRoot::KeyFile());
         },
         L"Geräteschlüssel nicht verwendbar, FTP-Passwort nicht lesbar!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "a key of another user" && ::geteuid() != 0)
            continue; // only the superuser gives a file away
        std::filesystem::remove(DeviceRoot::KeyFile());
        ASSERT_TRUE(ConfigStore::WriteFtpPassword(L"Wald-Geheimnis-42"));
        c.spoil();
        const std::string keyBefore = FileBytes(DeviceRoot::KeyFile());

        CString password = L"vorher";
        CString reason;
        EXPECT_FALSE(ConfigStore::GetFtpPassword(password, &reason));
        EXPECT_EQ(password, L"") << "no garbage comes back";
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(FileBytes(DeviceRoot::KeyFile()), keyBefore) << "reading changes no key";
    }
}

TEST_F(ConfigStoreTest, AKeyReadableByOthersIsMadeOwnerOnlyBeforeItIsUsed) {
    for (bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "reading the password" : "storing it");
        ASSERT_TRUE(ConfigStore::WriteFtpPassword(L"Wald-Geheimnis-42"));
        const std::string key = FileBytes(DeviceRoot::KeyFile());
        ASSERT_EQ(::chmod(DeviceRoot::KeyFile().c_str(), 0644), 0);

        if (reading)
            EXPECT_EQ(FtpPassword(), L"Wald-Geheimnis-42");
        else
            EXPECT_TRUE(ConfigStore::WriteFtpPassword(L"neu"));
        struct stat st {};
        ASSERT_EQ(::stat(DeviceRoot::KeyFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(FileBytes(DeviceRoot::KeyFile()), key) << "the same key, kept";
    }
}

TEST_F(ConfigStoreTest, PlainPasswordOfAnEarlierInstallationIsReadAndProtectedWhenSaved) {
    ConfigStore::WriteString(L"FTP", L"Password", L"alt123");
    EXPECT_EQ(FtpPassword(), L"alt123");
    ConfigStore::WriteFtpPassword(FtpPassword());
    EXPECT_TRUE(ConfigSecret::IsProtected(ConfigStore::GetString(L"FTP", L"Password")));
    EXPECT_EQ(FtpPassword(), L"alt123");
}

TEST_F(ConfigStoreTest, InstallationDefaultsAreSettingsNotConstants) {
    EXPECT_EQ(ConfigStore::GetString(L"FTP", L"Server"), L"");
    EXPECT_EQ(FtpPassword(), L"");

    CString sealed;
    ASSERT_TRUE(ConfigSecret::Protect(L"setup-pw", sealed));
    SetInstallationDefault(L"FtpServer", L"ftp.example.org");
    SetInstallationDefault(L"FtpName", L"revier7");
    SetInstallationDefault(L"FtpPassword", sealed);
    SetInstallationDefault(L"Firmenkopf2", L"Forstbetrieb Nord");
    EXPECT_EQ(ConfigStore::GetString(L"FTP", L"Server"), L"ftp.example.org");
    EXPECT_EQ(ConfigStore::GetString(L"FTP", L"Name"), L"revier7");
    EXPECT_EQ(FtpPassword(), L"setup-pw");
    EXPECT_EQ(ConfigStore::DefaultCompanyHeader(2), L"Forstbetrieb Nord");
    EXPECT_EQ(ConfigStore::DefaultCompanyHeader(1), L"");

    // What the user stored wins; deleting the program's key brings the installation's values back.
    ConfigStore::WriteString(L"FTP", L"Server", L"ftp.local");
    EXPECT_EQ(ConfigStore::GetString(L"FTP", L"Server"), L"ftp.local");
    ASSERT_TRUE(ConfigStore::DeleteProgramKey());
    EXPECT_EQ(ConfigStore::GetString(L"FTP", L"Server"), L"ftp.example.org");
}

TEST_F(ConfigStoreTest, MasterDataSectionsGoDeviceSettingsStay) {
    ConfigStore::WriteInt(L"ALLG", L"Stufenanzahl", 20);
    ConfigStore::WriteString(L"HDL_KOPF", L"KOPF04", L"Forstamt");
    ConfigStore::WriteString(L"KOPF16", L"AUSWAHL01", L"x");
    ConfigStore::WriteString(L"NA", L"NA_Kurz01", L"A ");
    ConfigStore::WriteString(L"FIRMENKOPF", L"1", L"Kopf");
    ConfigStore::WriteInt(L"KONFIG", L"Loaded", 1);
    ConfigStore::WriteInt(L"DUE", L"DueMode", 3);

    ConfigStore::DeleteMasterDataSections(FALSE);
    EXPECT_EQ(ConfigStore::GetInt(L"ALLG", L"Stufenanzahl"), 0);
    EXPECT_EQ(ConfigStore::GetString(L"HDL_KOPF", L"KOPF04"), L"");
    EXPECT_EQ(ConfigStore::GetString(L"KOPF16", L"AUSWAHL01"), L"");
    EXPECT_EQ(ConfigStore::GetString(L"NA", L"NA_Kurz01"), L"");
    EXPECT_EQ(ConfigStore::GetString(L"FIRMENKOPF", L"1"), L"Kopf");
    EXPECT_EQ(ConfigStore::GetInt(L"KONFIG", L"Loaded"), 1);
    EXPECT_EQ(ConfigStore::GetInt(L"DUE", L"DueMode"), 3);

    ConfigStore::DeleteMasterDataSections(TRUE);
    EXPECT_EQ(ConfigStore::GetInt(L"KONFIG", L"Loaded"), 0);
    EXPECT_EQ(ConfigStore::GetInt(L"DUE", L"DueMode"), 3);
}
