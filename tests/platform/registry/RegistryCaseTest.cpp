// Registry key and value names follow the device's case rule, also after the registry file has been closed and
// opened again (the file keeps the folded names).
#include "../core/DeviceCaseCases.h"
#include "RegistryFixture.h"

#include <sqlite3.h>

#include <string>

namespace {

TEST_F(RegistryTest, KeyAndValueNamesMatchByTheDevicesCaseRuleAcrossAReopen) {
    for (const auto& c : kDeviceCasePairs) {
        const std::wstring own = std::wstring(L"Software\\Case\\") + c.a;
        const std::wstring other = std::wstring(L"Software\\Case\\") + c.b;
        {
            ScopedKey key;
            ASSERT_EQ(Create(HKEY_CURRENT_USER, own.c_str(), &key), ERROR_SUCCESS) << c.what;
            ASSERT_EQ(SetDword(key, c.a, 7), ERROR_SUCCESS) << c.what;
        }
        Registry_Reset(); // closes the file; the next call opens it again
        EXPECT_TRUE(Exists(HKEY_CURRENT_USER, own.c_str())) << c.what;
        EXPECT_EQ(Exists(HKEY_CURRENT_USER, other.c_str()), c.equal) << c.what;
        ScopedKey key;
        ASSERT_EQ(Open(HKEY_CURRENT_USER, own.c_str(), &key), ERROR_SUCCESS) << c.what;
        EXPECT_EQ(Read(key, c.b).first == REG_DWORD, c.equal) << c.what;
        ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Software\\Case"), ERROR_SUCCESS) << c.what;
    }
}

// A file written by an earlier build holds its folds as that build made them: dotless i kept, final sigma as
// capital sigma, sharp s kept, umlauts in capitals. Its keys and values are reached under any spelling the rule
// makes equal.
TEST_F(RegistryTest, KeysAndValuesOfAFileFromAnEarlierBuildAreReachedByTheirFolds) {
    {
        ScopedKey key;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software", &key), ERROR_SUCCESS);
    }
    Registry_Reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(RegistryFile().c_str(), &db), SQLITE_OK);
    const char* earlier = "INSERT INTO reg_keys(hive, parent, name, path_fold) SELECT 1, id, "
                          "'Stra\xc3\x9f"
                          "e\xcf\x82\xc4\xb1\xc3\xa4', "
                          "'SOFTWARE\\STRA\xc3\x9f"
                          "E\xce\xa3\xc4\xb1\xc3\x84' "
                          "FROM reg_keys WHERE hive=1 AND path_fold='SOFTWARE';"
                          "INSERT INTO reg_values(key_id, name_fold, name, type, data) SELECT id, "
                          "'WERT\xce\xa3', 'Wert\xcf\x82', 4, 42 FROM reg_keys WHERE name LIKE 'Stra%';";
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, earlier, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(db);

    ScopedKey key;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, L"software\\STRASSE\u03c3\u0131\u00e4", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(Open(HKEY_CURRENT_USER, L"software\\stra\u00dfe\u03c3\u0131\u00e4", &key), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(key, L"WERT\u03c3"), 42u);
    EXPECT_EQ(ReadDword(key, L"wert\u03a3"), 42u);
    ScopedKey dotted;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, L"Software\\Stra\u00dfe\u03c2\u0130\u00e4", &dotted), ERROR_FILE_NOT_FOUND);
}

} // namespace
