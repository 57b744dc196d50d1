// The application profile: where it lives, defaults, values read as the other kind, deleting sections and keys.
#include "RegistryFixture.h"

#include "platform/registry/AppProfile.h"

namespace {

const wchar_t kAppKey[] = L"Software\\TALVO\\Valdrex";

class AppProfileTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        m_profile.SetRegistryKey(L"TALVO");
    }
    CAppProfile m_profile{L"Valdrex"};
};

} // namespace

TEST_F(AppProfileTest, ValuesLiveInSectionsOfTheApplicationKey) {
    ASSERT_TRUE(m_profile.WriteProfileInt(L"KONFIG", L"Loaded", 1));
    ASSERT_TRUE(m_profile.WriteProfileString(L"FTP", L"Directory", L"daten"));
    ASSERT_TRUE(m_profile.WriteProfileInt(L"Printer", L"Baudrate", -1));

    ScopedKey konfig, ftp;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", &konfig), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(konfig, L"Loaded"), 1u);
    ASSERT_EQ(Open(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\FTP", &ftp), ERROR_SUCCESS);
    auto [type, data] = Read(ftp, L"Directory");
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(data.size(), 6 * sizeof(wchar_t));
    EXPECT_EQ(ReadString(ftp, L"Directory"), L"daten");

    EXPECT_EQ(m_profile.GetProfileInt(L"konfig", L"LOADED", 0), 1u);
    EXPECT_EQ(m_profile.GetProfileString(L"FTP", L"Directory", L"data"), L"daten");
    EXPECT_EQ(int(m_profile.GetProfileInt(L"Printer", L"Baudrate", 19200)), -1);
}

TEST_F(AppProfileTest, MissingValuesGiveTheDefaultAndReadingCreatesNothing) {
    EXPECT_EQ(m_profile.GetProfileInt(L"DUE", L"Port", 10), 10u);
    EXPECT_EQ(int(m_profile.GetProfileInt(L"DUE", L"Port", -1)), -1);
    EXPECT_EQ(m_profile.GetProfileString(L"FTP", L"Directory2", L"data"), L"data");
    EXPECT_EQ(m_profile.GetProfileString(L"MODEM", L"Init"), L"");
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, L"Software\\TALVO"));

    ASSERT_TRUE(m_profile.WriteProfileInt(L"DUE", L"DueMode", 3));
    EXPECT_EQ(m_profile.GetProfileInt(L"DUE", L"Port", 10), 10u); // the section exists, the value does not
}

TEST_F(AppProfileTest, ValuesAreReadAsTheOtherKindByConversion) {
    struct Case {
        const wchar_t* text;
        UINT asInt;
    };
    const Case cases[] = {
        {L"42", 42}, {L"  -7", UINT(-7)}, {L"+5", 5}, {L"0x1F", 31}, {L"12 Zeilen", 12}, {L"abc", 0}, {L"", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_profile.WriteProfileString(L"Printer", L"Type", c.text));
        EXPECT_EQ(m_profile.GetProfileInt(L"Printer", L"Type", 5), c.asInt) << c.text;
    }

    const std::pair<int, const wchar_t*> numbers[] = {{19200, L"19200"}, {-1, L"-1"}, {0, L"0"}};
    for (const auto& [number, text] : numbers) {
        ASSERT_TRUE(m_profile.WriteProfileInt(L"FIRMENKOPF", L"1", number));
        EXPECT_EQ(m_profile.GetProfileString(L"FIRMENKOPF", L"1", L"Standard"), text);
    }

    // Data of another type read as the default.
    ScopedKey section;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\Kluppe", &section), ERROR_SUCCESS);
    const BYTE blob[] = {1, 2, 3};
    ASSERT_EQ(RegSetValueEx(section, L"Port", 0, REG_BINARY, blob, sizeof(blob)), ERROR_SUCCESS);
    EXPECT_EQ(m_profile.GetProfileInt(L"Kluppe", L"Port", 1), 1u);
    EXPECT_EQ(m_profile.GetProfileString(L"Kluppe", L"Port", L"COM1"), L"COM1");
}

TEST_F(AppProfileTest, NullEntryDeletesTheSectionAndNullValueTheEntry) {
    ASSERT_TRUE(m_profile.WriteProfileString(L"NA", L"NA_Kurz01", L"01"));
    ASSERT_TRUE(m_profile.WriteProfileString(L"NA", L"NA_Lang01", L"Nadelholz"));
    ASSERT_TRUE(m_profile.WriteProfileString(L"KAL", L"KAL_Kurz01", L"K1"));

    ASSERT_TRUE(m_profile.WriteProfileString(L"NA", L"NA_Kurz01", nullptr));
    EXPECT_EQ(m_profile.GetProfileString(L"NA", L"NA_Kurz01", L"-"), L"-");
    EXPECT_EQ(m_profile.GetProfileString(L"NA", L"NA_Lang01", L"-"), L"Nadelholz");
    EXPECT_TRUE(m_profile.WriteProfileString(L"NA", L"NA_Kurz01", nullptr)); // already gone

    ASSERT_TRUE(m_profile.WriteProfileString(L"NA", nullptr, nullptr));
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\NA"));
    EXPECT_EQ(m_profile.GetProfileString(L"KAL", L"KAL_Kurz01", L"-"), L"K1");

    ASSERT_TRUE(m_profile.DeleteSection(L"KAL"));
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KAL"));
    EXPECT_TRUE(m_profile.DeleteSection(L"KAL"));
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, kAppKey));
}

TEST_F(AppProfileTest, DeletingTheApplicationKeyLeavesItsNeighbours) {
    for (const wchar_t* section : {L"ALLG", L"KOPF01", L"Backup"})
        ASSERT_TRUE(m_profile.WriteProfileInt(section, L"Wert", 1));
    CAppProfile messenger(L"Messenger");
    messenger.SetRegistryKey(L"TALVO");
    ASSERT_TRUE(messenger.WriteProfileInt(L"ALLG", L"Wert", 2));

    CAppProfile unnamed;
    unnamed.SetRegistryKey(L"TALVO");
    EXPECT_FALSE(unnamed.DeleteAppKey()); // would be the company's whole key

    ASSERT_TRUE(m_profile.DeleteAppKey());
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, kAppKey));
    EXPECT_EQ(m_profile.GetProfileInt(L"Backup", L"Wert", 0), 0u);
    EXPECT_EQ(messenger.GetProfileInt(L"ALLG", L"Wert", 0), 2u);
    EXPECT_TRUE(m_profile.DeleteAppKey());
}
