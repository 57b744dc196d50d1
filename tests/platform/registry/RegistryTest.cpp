// The registry functions: persistence, names, deletion, sizes, enumeration, damaged files, batches.
#include "RegistryFixture.h"

#include "platform/registry/RegistryBatch.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

namespace {

std::vector<BYTE> Bytes(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    return std::vector<BYTE>(b, b + n);
}

std::vector<BYTE> WideBytes(const std::wstring& s) {
    return Bytes(s.data(), s.size() * sizeof(wchar_t));
}

// Counts the values stored under a name, looking at the file the way another process would.
int CountStoredValues(const std::string& file, const char* name) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM reg_values WHERE name=?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW)
                count = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return count;
}

} // namespace

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveReopen) {
    const DWORD dword = 0xFFFFFFFF;
    const unsigned long long qword = 0x0102030405060708ull;
    const BYTE binary[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    const BYTE shortDword[] = {0x12, 0x34};
    struct Case {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    const std::vector<Case> cases = {
        {nullptr, REG_SZ, WideBytes(std::wstring(L"Standard") + L'\0')}, // the default value
        {L"Text", REG_SZ, WideBytes(std::wstring(L"\\Valdrex\\Messenger.exe U, Größe: 5 €") + L'\0')},
        {L"Empty", REG_SZ, WideBytes(std::wstring(1, L'\0'))},
        {L"Path", REG_EXPAND_SZ, WideBytes(std::wstring(L"%WINDIR%\\x") + L'\0')},
        {L"List", REG_MULTI_SZ, WideBytes(std::wstring(L"eins\0zwei\0\0", 11))},
        {L"NoList", REG_MULTI_SZ, {}},
        {L"Flags", REG_DWORD, Bytes(&dword, sizeof(dword))},
        {L"Offset", REG_QWORD, Bytes(&qword, sizeof(qword))},
        {L"Blob", REG_BINARY, Bytes(binary, sizeof(binary))},
        {L"NoBytes", REG_BINARY, {}},
        {L"OddDword", REG_DWORD, Bytes(shortDword, sizeof(shortDword))},
    };
    {
        ScopedKey key;
        ASSERT_EQ(Create(HKEY_LOCAL_MACHINE, L"Platform\\Test", &key), ERROR_SUCCESS);
        for (const Case& c : cases)
            ASSERT_EQ(RegSetValueEx(key, c.name, 0, c.type, c.data.data(), DWORD(c.data.size())), ERROR_SUCCESS);
    }
    Registry_Reset();
    ScopedKey key;
    ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, L"Platform\\Test", &key), ERROR_SUCCESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : L"(default)");
        auto [type, data] = Read(key, c.name);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(data, c.data);
    }
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheCaseFirstGiven) {
    ScopedKey first;
    DWORD disposition = 0;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\Übersicht", &first, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    ASSERT_EQ(SetDword(first, L"Loaded", 1), ERROR_SUCCESS);

    ScopedKey second;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"SOFTWARE\\talvo\\VALDREX\\üBERSICHT", &second, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
    ASSERT_EQ(SetDword(second, L"LOADED", 2), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(first, L"loaded"), 2u);

    wchar_t name[64];
    DWORD cch = 64;
    ASSERT_EQ(RegEnumValue(first, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"Loaded");
    cch = 64;
    EXPECT_EQ(RegEnumValue(first, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    ScopedKey talvo;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, L"software\\talvo", &talvo), ERROR_SUCCESS);
    cch = 64;
    ASSERT_EQ(RegEnumKeyEx(talvo, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"Valdrex");

    // Hives are separate.
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, L"Software\\TALVO"));
    ScopedKey missing;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, L"Software\\TALVO\\Messenger", &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing.h, nullptr);
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeSubtreeAndNothingElse) {
    for (const wchar_t* path :
         {L"Soft\\A", L"Soft\\A\\B", L"Soft\\A\\B\\C", L"Soft\\AB", L"Soft\\A B", L"Soft\\A]", L"Soft\\B\\A"}) {
        ScopedKey key;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS);
        ASSERT_EQ(SetString(key, L"Name", path), ERROR_SUCCESS);
    }
    ScopedKey stale;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, L"Soft\\A\\B", &stale), ERROR_SUCCESS);

    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"soft\\a"), ERROR_SUCCESS);
    for (const wchar_t* gone : {L"Soft\\A", L"Soft\\A\\B", L"Soft\\A\\B\\C"})
        EXPECT_FALSE(Exists(HKEY_CURRENT_USER, gone)) << gone;
    for (const wchar_t* kept : {L"Soft\\AB", L"Soft\\A B", L"Soft\\A]", L"Soft\\B\\A"}) {
        ScopedKey key;
        ASSERT_EQ(Open(HKEY_CURRENT_USER, kept, &key), ERROR_SUCCESS) << kept;
        EXPECT_EQ(ReadString(key, L"Name"), kept);
    }

    // A key made again at the same path starts empty, and a handle to the deleted one does not write into it.
    ScopedKey again;
    DWORD disposition = 0;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Soft\\A\\B", &again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    EXPECT_EQ(RegQueryValueEx(again, L"Name", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SetDword(stale, L"Late", 1), ERROR_KEY_DELETED);
    ScopedKey child;
    EXPECT_EQ(Create(stale, L"Child", &child), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryValueEx(again, L"Late", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);

    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Soft\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L""), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, L"Soft"));
}

TEST_F(RegistryTest, QueryReportsSizesAndMoreData) {
    ScopedKey key;
    ASSERT_EQ(Create(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Shell\\Keys\\40C1", &key), ERROR_SUCCESS);
    // A command line of 24 characters fills a 100-byte buffer exactly, terminator included.
    const std::wstring command = L"\\Valdrex\\Messenger.exe U";
    ASSERT_EQ(SetString(key, nullptr, command), ERROR_SUCCESS);
    const DWORD needed = DWORD((command.size() + 1) * sizeof(wchar_t));

    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(size, needed);

    struct Case {
        DWORD bufferBytes;
        LONG result;
    };
    for (const Case& c : {Case{100, ERROR_SUCCESS}, Case{needed - 1, ERROR_MORE_DATA},
                          Case{needed - DWORD(sizeof(wchar_t)), ERROR_MORE_DATA}, Case{0, ERROR_MORE_DATA}}) {
        SCOPED_TRACE(c.bufferBytes);
        std::vector<wchar_t> buffer(64, L'#');
        size = c.bufferBytes;
        EXPECT_EQ(RegQueryValueEx(key, L"", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size), c.result);
        EXPECT_EQ(size, needed);
        if (c.result == ERROR_SUCCESS)
            EXPECT_EQ(std::wstring(buffer.data()), command);
        else
            EXPECT_EQ(buffer[0], L'#');
    }

    // Text written without its terminator reads back terminated.
    const std::wstring bare = L"Flags";
    ASSERT_EQ(RegSetValueEx(key, L"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(bare.data()),
                            DWORD(bare.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadString(key, L"Bare"), bare);
    auto [bareType, bareData] = Read(key, L"Bare");
    EXPECT_EQ(bareData.size(), (bare.size() + 1) * sizeof(wchar_t));

    BYTE data[4];
    EXPECT_EQ(RegQueryValueEx(key, L"Bare", nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueEx(key, L"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegSetValueEx(key, L"Bad", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteValue(key, L"BARE"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, L"Bare"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, EnumerationsListEveryEntryOnce) {
    ScopedKey key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex", &key), ERROR_SUCCESS);
    for (const wchar_t* sub : {L"KONFIG", L"allg", L"HDL_KOPF", L"KONFIG\\Inner"}) {
        ScopedKey s;
        ASSERT_EQ(Create(key, sub, &s), ERROR_SUCCESS);
    }
    ASSERT_EQ(SetDword(key, L"Stufenanzahl", 12), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, L"Name", L"Valdrex"), ERROR_SUCCESS);

    std::vector<std::wstring> keys;
    wchar_t name[32];
    DWORD i = 0;
    for (;; ++i) {
        DWORD cch = 32;
        LONG r = RegEnumKeyEx(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(cch, std::wcslen(name));
        keys.push_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"allg", L"HDL_KOPF", L"KONFIG"}));
    DWORD small = 8; // "HDL_KOPF" needs 9 with its terminator
    EXPECT_EQ(RegEnumKeyEx(key, 1, name, &small, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    std::vector<std::pair<std::wstring, DWORD>> values;
    for (i = 0;; ++i) {
        DWORD cch = 32, type = 0, size = 0;
        LONG r = RegEnumValue(key, i, name, &cch, nullptr, &type, nullptr, &size);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        values.emplace_back(name, type);
    }
    EXPECT_EQ(values, (std::vector<std::pair<std::wstring, DWORD>>{{L"Name", REG_SZ}, {L"Stufenanzahl", REG_DWORD}}));

    DWORD subKeys = 0, maxSubKey = 0, count = 0, maxName = 0, maxData = 0;
    ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &count, &maxName, &maxData,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    EXPECT_EQ(maxSubKey, 8u); // "HDL_KOPF"
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(maxName, 12u);                  // "Stufenanzahl"
    EXPECT_EQ(maxData, 8u * sizeof(wchar_t)); // "Valdrex" and its terminator
}

TEST_F(RegistryTest, DamagedFileIsKeptAsideAndAnEmptyRegistryUsed) {
    // Two kinds of damage: not a database at all, and a database cut short.
    {
        ScopedKey key;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Big", &key), ERROR_SUCCESS);
        CRegistryBatch batch;
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(SetString(key, std::to_wstring(i).c_str(), std::wstring(200, L'x')), ERROR_SUCCESS);
    }
    Registry_Reset();
    std::string truncated;
    {
        std::ifstream in(RegistryFile(), std::ios::binary);
        truncated.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_GT(truncated.size(), 64u * 1024);
        truncated.resize(truncated.size() / 2);
    }
    for (const std::string& damaged : {std::string("This is not a registry file.\n", 29), truncated}) {
        SCOPED_TRACE(damaged.size());
        Registry_Reset();
        for (const auto& e : std::filesystem::directory_iterator(m_root))
            if (e.path().filename().string().rfind("registry.db", 0) == 0)
                std::filesystem::remove(e.path());
        std::ofstream(RegistryFile(), std::ios::binary) << damaged;

        testing::internal::CaptureStderr();
        ScopedKey key;
        LONG created = Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", &key);
        std::string message = testing::internal::GetCapturedStderr();
        ASSERT_EQ(created, ERROR_SUCCESS);
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
        EXPECT_FALSE(Exists(HKEY_CURRENT_USER, L"Big"));
        ASSERT_EQ(SetDword(key, L"Loaded", 1), ERROR_SUCCESS);

        std::vector<std::filesystem::path> kept;
        for (const auto& e : std::filesystem::directory_iterator(m_root))
            if (e.path().filename().string().rfind("registry.db.damaged-", 0) == 0 &&
                e.path().string().find("-wal") == std::string::npos)
                kept.push_back(e.path());
        ASSERT_EQ(kept.size(), 1u);
        std::ifstream in(kept[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
        EXPECT_NE(message.find(kept[0].filename().string()), std::string::npos) << message;
        std::filesystem::remove(kept[0]);

        Registry_Reset();
        ScopedKey reopened;
        ASSERT_EQ(Open(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", &reopened), ERROR_SUCCESS);
        EXPECT_EQ(ReadDword(reopened, L"Loaded"), 1u);
    }
}

TEST_F(RegistryTest, AFileThatCannotBeOpenedIsToldOnceNotAtEveryCall) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    } cases[] = {
        {"a folder in its place", [](const std::string& file) { std::filesystem::create_directory(file); }},
        {"a full disk", [](const std::string& file) { std::filesystem::create_symlink("/dev/full", file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registry_Reset();
        std::filesystem::remove_all(RegistryFile());
        c.spoil(RegistryFile());

        testing::internal::CaptureStderr();
        for (int i = 0; i < 50; ++i) {
            ScopedKey key;
            EXPECT_NE(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", &key), ERROR_SUCCESS);
            EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, L"Platform"));
        }
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        EXPECT_NE(told.find(RegistryFile()), std::string::npos) << told;

        // Once it opens again, a later failure is told again.
        std::filesystem::remove_all(RegistryFile());
        ScopedKey key;
        ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO", &key), ERROR_SUCCESS);
        Registry_Reset();
        std::filesystem::remove_all(RegistryFile());
        c.spoil(RegistryFile());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Exists(HKEY_CURRENT_USER, L"Software\\TALVO"));
        EXPECT_FALSE(Exists(HKEY_CURRENT_USER, L"Software\\TALVO"));
        const std::string again = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 1) << again;
        Registry_Reset();
        std::filesystem::remove_all(RegistryFile());
    }
}

TEST_F(RegistryTest, FileIsOwnerOnly) {
    for (bool existedBefore : {false, true}) {
        SCOPED_TRACE(existedBefore);
        Registry_Reset();
        std::filesystem::remove(RegistryFile());
        if (existedBefore) {
            std::ofstream(RegistryFile()).close();
            ::chmod(RegistryFile().c_str(), 0644);
        }
        ScopedKey key;
        ASSERT_EQ(Create(HKEY_LOCAL_MACHINE, L"Platform\\Clock", &key), ERROR_SUCCESS);
        ASSERT_EQ(SetDword(key, L"Offset", 0), ERROR_SUCCESS);
        for (const std::string& file : {RegistryFile(), RegistryFile() + "-wal"}) {
            struct stat st {};
            ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
        }
    }
}

TEST_F(RegistryTest, EachDeviceRootHasItsOwnRegistry) {
    const std::string other = m_root + "/other-device";
    ScopedKey first;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", &first), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(first, L"Loaded", 1), ERROR_SUCCESS);

    ASSERT_TRUE(DeviceRoot::Set(other));
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, L"Software\\TALVO"));
    EXPECT_EQ(SetDword(first, L"Loaded", 2), ERROR_INVALID_HANDLE); // a handle into the other device's file
    ScopedKey second;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", &second), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(second, L"Loaded", 0), ERROR_SUCCESS);

    ASSERT_TRUE(DeviceRoot::Set(m_root));
    ScopedKey back;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", &back), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(back, L"Loaded"), 1u);

    // A device root removed and made again at the same place starts empty, and writes reach its new file.
    ASSERT_TRUE(DeviceRoot::Set(other));
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, L"Software\\TALVO"));
    std::filesystem::remove_all(other);
    ASSERT_TRUE(DeviceRoot::Set(other));
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, L"Software\\TALVO"));
    ScopedKey fresh;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", &fresh), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(fresh, L"Fresh", 1), ERROR_SUCCESS);
    EXPECT_EQ(CountStoredValues(other + "/registry.db", "Fresh"), 1);
}

TEST_F(RegistryTest, NestedBatchesCommitTogetherWithTheOutermost) {
    ScopedKey key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\HOLZART", &key), ERROR_SUCCESS);
    {
        CRegistryBatch outer;
        ASSERT_TRUE(outer.IsGrouping());
        ASSERT_EQ(SetString(key, L"Holzart01", L"FI "), ERROR_SUCCESS);
        {
            CRegistryBatch inner;
            ASSERT_EQ(SetString(key, L"Holzart02", L"KI "), ERROR_SUCCESS);
            ScopedKey section;
            ASSERT_EQ(Create(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\NA", &section), ERROR_SUCCESS);
            ASSERT_EQ(SetString(section, L"NA_Kurz01", L"01"), ERROR_SUCCESS);
            EXPECT_EQ(inner.End(), ERROR_SUCCESS);
        }
        // Written, readable here, and not yet in the file for anyone else.
        EXPECT_EQ(ReadString(key, L"Holzart02"), L"KI ");
        EXPECT_EQ(CountStoredValues(RegistryFile(), "Holzart02"), 0);
        EXPECT_EQ(CountStoredValues(RegistryFile(), "NA_Kurz01"), 0);
        EXPECT_EQ(outer.End(), ERROR_SUCCESS);
    }
    for (const char* name : {"Holzart01", "Holzart02", "NA_Kurz01"})
        EXPECT_EQ(CountStoredValues(RegistryFile(), name), 1) << name;
    // Outside a batch each write is in the file when it returns.
    ASSERT_EQ(SetString(key, L"Holzart03", L"BU "), ERROR_SUCCESS);
    EXPECT_EQ(CountStoredValues(RegistryFile(), "Holzart03"), 1);
}
