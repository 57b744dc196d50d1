// The built program from the outside: Valdrex started with --headless --script on a fresh device root, as a user
// would drive it, then the device looked at after the program has ended. The shots of the runs are kept in the test
// output folder (e2e/).
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "dataaccess/CVOConnection.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceRoot.h"
#include "platform/device/AppEvents.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/registry/Registry.h"
#include "support/ChildProcess.h"
#include "support/ReferenceImage.h"
#include "support/RegistryValue.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kButtonKeys = L"Software\\Microsoft\\Shell\\Keys\\";
constexpr RECT kClockTime{0, 0, 80, 15}; // the main menu's time

struct RunResult {
    int exitCode = -1;
    std::string errors; // what the program wrote on stderr
};

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* output = std::getenv("VALDREX_TEST_OUTPUT");
        m_shots = std::string(output && *output ? output : VALDREX_TEST_OUTPUT) + "/e2e";
        fs::create_directories(m_shots);
    }
    void TearDown() override {
        CloseAllDatasets();
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect();
    }

    // Runs the built program on the device root with the script; the registry file is let go meanwhile.
    RunResult RunScript(const std::string& script, const std::vector<std::string>& environment = {}) {
        const std::string scriptPath = m_base + "/run.script";
        std::ofstream(scriptPath) << script;
        const std::string errPath = m_base + "/stderr.txt";
        Registry_Reset();

        ChildProcess program;
        RunResult run;
        if (program.Start({VALDREX_BINARY_DIR "/bin/Valdrex", "--headless", "--device-root", m_root, "--script",
                           scriptPath, "--shots", m_shots},
                          ChildProcess::Options().Set(environment).LeaveOut({"VALDREX_*"}).StderrTo(errPath)))
            run.exitCode = program.Wait();
        std::ifstream in(errPath);
        run.errors.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }

    // A fake battery for the power status the program reads.
    std::string BatteryFolder(int percent) {
        const std::string dir = m_base + "/power";
        fs::create_directories(dir + "/BAT0");
        std::ofstream(dir + "/BAT0/type") << "Battery\n";
        std::ofstream(dir + "/BAT0/status") << "Discharging\n";
        std::ofstream(dir + "/BAT0/capacity") << percent << "\n";
        return "VALDREX_POWER_SUPPLY_DIR=" + dir;
    }

    static void SetString(const std::wstring& key, const wchar_t* name, const wchar_t* value) {
        RegistryValue::SetString(HKEY_LOCAL_MACHINE, key, name, value);
    }
    static void SetDword(HKEY hive, const std::wstring& key, const wchar_t* name, DWORD value) {
        RegistryValue::SetDword(hive, key, name, value);
    }
    static std::optional<std::wstring> GetString(HKEY hive, const std::wstring& key, const wchar_t* name) {
        return RegistryValue::String(hive, key, name);
    }
    static std::optional<DWORD> GetDword(HKEY hive, const std::wstring& key, const wchar_t* name) {
        return RegistryValue::Dword(hive, key, name);
    }

    // The two shots differ inside the rectangle and nowhere else.
    ::testing::AssertionResult OnlyChangedIn(const std::string& a, const std::string& b, const RECT& rc) const {
        Framebuffer first, second;
        if (!ReadPng(m_shots + "/" + a + ".png", first) || !ReadPng(m_shots + "/" + b + ".png", second))
            return ::testing::AssertionFailure() << "a shot is missing";
        bool inside = false;
        for (int y = 0; y < first.Height(); ++y)
            for (int x = 0; x < first.Width(); ++x) {
                if (first.GetPixel(x, y) == second.GetPixel(x, y))
                    continue;
                if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
                    return ::testing::AssertionFailure() << a << " and " << b << " differ at " << x << ", " << y;
                inside = true;
            }
        if (!inside)
            return ::testing::AssertionFailure() << a << " and " << b << " are the same";
        return ::testing::AssertionSuccess();
    }

    TempDeviceRoot m_device;
    const std::string m_base = m_device.Base();
    const std::string m_root = m_device.Root();
    std::string m_shots;
};

TEST_F(ProgramRunTest, FirstStartMainMenuSystemInfoAndTheEnd) {
    // The device as the program finds it: a camera on button 1 with its flags, button 5 free, ActiveSync's
    // auto-connect off, and its clock on a known day.
    SetString(std::wstring(kButtonKeys) + L"40C1", nullptr, L"\\Windows\\Kamera.exe");
    SetDword(HKEY_LOCAL_MACHINE, std::wstring(kButtonKeys) + L"40C1", L"Flags", 8);
    SetString(std::wstring(kButtonKeys) + L"40C5", nullptr, L"");
    SetDword(HKEY_CURRENT_USER, L"ControlPanel\\Comm", L"AutoCnct", 0);
    SYSTEMTIME day{2011, 6, 3, 15, 10, 0, 0, 0};
    ASSERT_TRUE(SetLocalTime(&day));

    const RunResult run = RunScript(R"(# first start: the sample master data are imported, then the main menu
expect-screen 102
expect-text 1002 Valdrexerfassung V3.03t
expect-text 1001 15.06.2011
shot menu_1
wait 1000
shot menu_2
# System-Info and back; a hardware button without a letter brings the program to the front
tap 62 225
expect-screen 139
expect-text 1010 Systeminfo
expect-text 1012 Valdrexerfassung V3.03t
shot system_info
button 5
expect-screen 139
key ESCAPE
expect-screen 102
# "NEIN" keeps the program and its clock
key ESCAPE
expect-screen 151
expect-text 1049 Programm beenden?
tap 172 165
expect-screen 102
shot menu_3
wait 1000
shot menu_4
# "JA" ends it
key ESCAPE
expect-text 1049 Programm beenden?
tap 67 165
)",
                                    {BatteryFolder(80)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    EXPECT_TRUE(OnlyChangedIn("menu_1", "menu_2", kClockTime)) << "the clock ticks";
    EXPECT_TRUE(OnlyChangedIn("menu_3", "menu_4", kClockTime)) << "the clock still ticks after \"NEIN\"";

    // The import is complete.
    EXPECT_EQ(ConfigStore::GetInt(ConfigStore::KONFIG, L"Loaded"), 1);
    CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
    g_dsEinstellungen.Reset(L"");
    EXPECT_GT(g_dsEinstellungen.RecordCount(), 0);
    // The device has back what the program took.
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, std::wstring(kButtonKeys) + L"40C1", nullptr), L"\\Windows\\Kamera.exe");
    EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, std::wstring(kButtonKeys) + L"40C1", L"Flags"), 8u);
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, std::wstring(kButtonKeys) + L"40C5", nullptr), L"");
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, L"ControlPanel\\Comm", L"AutoCnct"), 1u);
    EXPECT_TRUE(AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty());
}

TEST_F(ProgramRunTest, TheLineAfterATapSeesWhatTheKeyDidAfterItsRelease) {
    // The cancel key acts 100 ms after its release; the next line must already see the question.
    const RunResult run = RunScript(R"(expect-screen 102
tap 20 309
expect-screen 151
expect-text 1049 Programm beenden?
tap 172 165
expect-screen 102
quit
)");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST_F(ProgramRunTest, LaterStartsKeepTheLoadedMasterData) {
    ASSERT_EQ(RunScript("expect-screen 102\nquit\n").exitCode, 0);
    // A value the import would delete with its section.
    ConfigStore::WriteString(ConfigStore::KAL, L"Merker", L"bleibt");
    const RunResult run = RunScript("expect-screen 102\nexpect-text 1002 Valdrexerfassung V3.03t\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ConfigStore::GetString(ConfigStore::KAL, L"Merker"), CString(L"bleibt")) << "no second import";
    EXPECT_EQ(ConfigStore::GetInt(ConfigStore::KONFIG, L"Loaded"), 1);
}

// A script of tests/e2e.
std::string ScriptFile(const char* name) {
    std::ifstream in(std::string(VALDREX_SOURCE_DIR "/tests/e2e/") + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The rows a query gives, each as its columns' texts joined by "|" (NULL as an empty text).
void Exec(const std::string& database, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
    sqlite3_close(db);
}

std::vector<std::string> Rows(const std::string& database, const char* sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << database;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db) << ": " << sql;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

TEST_F(ProgramRunTest, TheCoreLoopFromANewListToTheNextStartIsInTheDatabase) {
    // A new list with its header and the tariffs of its new region, ten trees by keys, the tally left and opened
    // again, the end; then the next start opens the list once more. Each step checks its screen, so a tap that
    // misses fails on its own line.
    SYSTEMTIME day{2011, 6, 3, 15, 10, 0, 0, 0};
    ASSERT_TRUE(SetLocalTime(&day));
    const RunResult first = RunScript(ScriptFile("core_loop.script"));
    ASSERT_EQ(first.exitCode, 0) << "run.script is tests/e2e/core_loop.script: " << first.errors;
    const RunResult next = RunScript(ScriptFile("core_loop_restart.script"));
    ASSERT_EQ(next.exitCode, 0) << "run.script is tests/e2e/core_loop_restart.script: " << next.errors;

    const std::string database = m_root + "/fs/Valdrex/Valdrex.cdb";
    EXPECT_EQ(Rows(database, "SELECT ID_FILE, rtrim(LISTE_NR), ZUSATZ_A, DATUM_A, KOR_FAKTOR_N, REGION_A, "
                             "rtrim(KOPF1_A), rtrim(KOPF2_A), KOPF3_A, KOPF4_A, rtrim(KOPF7_A), rtrim(KOPF8_A) "
                             "FROM Vald_Kopfdaten"),
              std::vector<std::string>{"1|47|Abt. 12a|15.06.2011|100|Hochland|Forstamt Talwald|Revier Hochwald|III|12|"
                                       "Staatswald|Vollaufnahme"});
    // The tariffs of the new region, as the region screen stored them.
    EXPECT_EQ(Rows(database, "SELECT REGION_A, BAUMART, TARIF FROM Vald_Einstellungen "
                             "WHERE ID_TYPE = 3 AND REGION_A = 'Hochland' ORDER BY BAUMART"),
              (std::vector<std::string>{"Hochland|FI |FI28 ", "Hochland|KI |KI24 "}));
    // Each tree in its class (4 cm wide, stored as its nominal diameter) with the volume of its tariff for that
    // class in the sample master data, in hundredths of a cubic metre. BU has no tariff in the region: its default
    // tariff applies.
    EXPECT_EQ(Rows(database, "SELECT ID, ID_FILE, ID_TYPE, STK, BAUMART, BHD, DMSTUFE, KUBATUR, TARIF "
                             "FROM Vald_Holzdaten ORDER BY ID"),
              (std::vector<std::string>{
                  "1|1|1|1|FI |26|05|70|FI28 ",  // 24 cm, 0.699 m3
                  "2|1|1|1|FI |30|06|93|FI28 ",  // 31 cm, 0.930
                  "3|1|1|1|FI |18|03|34|FI28 ",  // 18 cm, 0.335
                  "4|1|1|1|KI |22|04|41|KI24 ",  // 22 cm, 0.411
                  "5|1|1|1|KI |34|07|98|KI24 ",  // 35 cm, 0.981
                  "6|1|1|1|KI |26|05|57|KI24 ",  // 27 cm, 0.573
                  "7|1|1|1|BU |42|09|198|BU28 ", // 40 cm, 1.978
                  "8|1|1|1|BU |30|06|101|BU28 ", // 29 cm, 1.009
                  "9|1|1|1|FI |46|10|219|FI28 ", // 45 cm, 2.187
                  "10|1|1|1|KI |18|03|28|KI24 ", // 16 cm, 0.275
              }));
}

// A list header row and its tally rows, stored as the list screens and the tally store them.
struct TallyRow {
    const wchar_t* species;
    LONG stk;
    LONG kubatur;
};
void StoreList(LONG id, const wchar_t* name, LONG factor, std::initializer_list<TallyRow> rows) {
    CTalvDBDataset& head = g_dsKopfdaten;
    head.Reset(L"");
    if (head.MoveLastDS())
        head.MoveNextDS();
    head.ClearFields();
    head.Field(L"ID_FILE")->SetLValue(id);
    head.Field(L"LISTE_NR")->SetBstrValue(name);
    head.Field(L"DATUM_A")->SetBstrValue(L"15.06.2011");
    head.Field(L"KOR_FAKTOR_N")->SetLValue(factor);
    head.Field(L"REGION_A")->SetBstrValue(L"WR");
    head.Field(L"STRUKTUR")->SetBstrValue(L"T00300");
    head.SaveDS();
    CTalvDBDataset& ds = g_dsHolzdaten;
    for (const TallyRow& r : rows) {
        ds.Reset(L"");
        const LONG rowId = ds.MoveLastDS() ? ds.Load(L"ID").ToLong() + 1 : 1;
        if (!ds.Eof())
            ds.MoveNextDS();
        ds.ClearFields();
        ds.Field(L"ID")->SetLValue(rowId);
        ds.Field(L"ID_FILE")->SetLValue(id);
        ds.Field(L"ID_TYPE")->SetLValue(1);
        ds.Field(L"BAUMART")->SetBstrValue(r.species);
        ds.Field(L"STK")->SetLValue(r.stk);
        ds.Field(L"KUBATUR")->SetLValue(r.kubatur);
        ds.Field(L"TARIF")->SetBstrValue(L"FI28 ");
        ds.SaveDS();
    }
}

TEST_F(ProgramRunTest, TheTotalsOfAListByTapsFromTheListSelection) {
    // A first start makes the device and its database; the lists go in before the second.
    ASSERT_EQ(RunScript("expect-screen 102\nquit\n").exitCode, 0);
    CVOConnection::SetDatabasePath(VALDREX_DATABASE_PATH);
    ReopenAllDatasets();
    // 0001 at 0.95: 1999 becomes 1899 and 11 becomes 10 row by row, FI 21.19 m3 in all (its stored 22.32 m3
    // corrected in one sum would make 21.20); "Fi " is a species of its own. 0002: one species, 4 stems of 1.00 m3.
    StoreList(1, L"0001", 95,
              {{L"FI ", 1, 1999},
               {L"KI ", 2, 60},
               {L"FI ", 3, 200},
               {L"FI ", 1, 11},
               {L"Fi ", 1, 100},
               {L"KI ", 1, 40},
               {L"FI ", 1, 11},
               {L"FI ", 1, 11}});
    StoreList(2, L"0002", 100, {{L"KI ", 1, 40}, {L"KI ", 3, 60}});
    StoreList(3, L"0003", 100, {});
    CloseAllDatasets();
    std::filesystem::create_directories(m_root + "/fs/My Documents"); // the default printer's RTF folder

    const RunResult run = RunScript(ScriptFile("totals.script"));
    ASSERT_EQ(run.exitCode, 0) << "run.script is tests/e2e/totals.script: " << run.errors;
    EXPECT_TRUE(std::filesystem::exists(m_root + "/fs/My Documents/0002.rtf"));
    for (const char* shot : {"totals_0001", "totals_0002", "totals_printed"}) {
        Framebuffer picture;
        ASSERT_TRUE(ReadPng(m_shots + "/" + shot + ".png", picture)) << shot;
        EXPECT_TRUE(MatchesReference(picture, std::string("e2e/") + shot));
    }
}

TEST_F(ProgramRunTest, SendingAndReceivingThroughActiveSyncWithTheOfficePcOnTheOtherSide) {
    // The device with two marked lists of one tree each.
    ASSERT_EQ(RunScript("expect-screen 102\nquit\n").exitCode, 0);
    const std::string database = m_root + "/fs/Valdrex/Valdrex.cdb";
    Exec(database, "INSERT INTO Vald_Kopfdaten (ID_FILE, LISTE_NR, ZUSATZ_A, DATUM_A, KOR_FAKTOR_N, REGION_A, "
                   "DUE_MARK, EXPORTED_N_NI, STRUKTUR) VALUES (1, 'A1      ', 'Erste', '01.06.2011', 100, "
                   "'WR      ', 1, 0, 'T00300'), (2, 'B2      ', 'Zweite', '02.06.2011', 100, 'WR      ', 1, 2, "
                   "'T00300')");
    Exec(database, "INSERT INTO Vald_Holzdaten (ID, ID_FILE, ID_TYPE, PARZ, STK, BAUMART, BHD, DMSTUFE, KUBATUR, NA, "
                   "KA, TARIF) VALUES (1, 1, 1, '     ', 1, 'FI ', 26, '05', 70, '  ', '  ', 'FI28 '), (1, 2, 1, "
                   "'     ', 3, 'KI ', 22, '04', 123, '  ', '  ', 'KI24 ')");

    // The office PC: when the device waits with "export.tmp", it answers, copies the files and says it is done.
    const std::string office = m_base + "/office";
    fs::create_directories(office);
    const std::string pc = m_base + "/pc.sh";
    // When it waits with "import.tmp", the PC delivers the office's list file.
    std::ofstream(pc) << "#!/bin/sh\n"
                         "export_dir=\"$VALDREX_DEVICE_ROOT/fs/Export\"\n"
                         "import_dir=\"$VALDREX_DEVICE_ROOT/fs/Import\"\n"
                         "if [ -f \"$export_dir/export.tmp\" ]; then\n"
                         "    : > \"$export_dir/start.tmp\"\n"
                         "    cp \"$export_dir\"/*.DAT \"$OFFICE_DIR\"/\n"
                         "    : > \"$export_dir/end.tmp\"\n"
                         "fi\n"
                         "if [ -f \"$import_dir/import.tmp\" ]; then\n"
                         "    : > \"$import_dir/start.tmp\"\n"
                         "    cp \"$OFFICE_DIR/to_device/neu.dat\" \"$import_dir\"/\n"
                         "    : > \"$import_dir/end.tmp\"\n"
                         "fi\n";
    fs::create_directories(office + "/to_device");
    std::ofstream(office + "/to_device/neu.dat", std::ios::binary)
        << "001NEU     Liste               03.06.2011Datum               1.00Faktor              WR      T00300\r\n"
           "10A      2FI  3006   0.93    FI28 \r\n";
    fs::permissions(pc, fs::perms::owner_all);
    fs::create_directories(m_root + "/fs/PC");
    fs::create_symlink(pc, m_root + "/fs/PC/ActiveSync.exe");
    ASSERT_TRUE(CeRunAppAtEvent(L"\\PC\\ActiveSync.exe", NOTIFICATION_EVENT_WAKEUP));

    const RunResult run = RunScript(ScriptFile("activesync_send.script"), {"OFFICE_DIR=" + office});
    ASSERT_EQ(run.exitCode, 0) << "run.script is tests/e2e/activesync_send.script: " << run.errors;

    // The PC got both files; both lists lost their marks and count one send more, the second list's mark of
    // the failed send stays.
    std::vector<std::string> received;
    for (const auto& e : fs::directory_iterator(office))
        if (e.is_regular_file())
            received.push_back(e.path().filename().string());
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, (std::vector<std::string>{"A1      .DAT", "B2      .DAT"}));
    std::ifstream in(office + "/A1      .DAT", std::ios::binary);
    const std::string a1(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(a1.substr(0, 45), "TD0A1      .DATKalvento     0Valdrex_V300_D\r\n");
    EXPECT_NE(a1.find("\r\n10A      1FI  2605   0.70    FI28 \r\n"), std::string::npos) << a1;
    EXPECT_EQ(Rows(database, "SELECT ID_FILE, DUE_MARK, EXPORTED_N_NI FROM Vald_Kopfdaten ORDER BY ID_FILE"),
              (std::vector<std::string>{"1|0|1", "2|1|3", "3|0|0"}));
    EXPECT_TRUE(fs::is_empty(m_root + "/fs/Export")) << "emptied after the send and after the failure";
    // The office's list came in as list 3 with its tree; "\Import" is empty again.
    EXPECT_EQ(Rows(database, "SELECT ID_FILE, LISTE_NR, DATUM_A, KOR_FAKTOR_N FROM Vald_Kopfdaten WHERE ID_FILE = 3"),
              std::vector<std::string>{"3|NEU     |03.06.2011|100"});
    EXPECT_EQ(Rows(database, "SELECT ID, STK, BAUMART, BHD, KUBATUR FROM Vald_Holzdaten WHERE ID_FILE = 3"),
              std::vector<std::string>{"0|2|FI |30|93"});
    EXPECT_TRUE(fs::is_empty(m_root + "/fs/Import"));
}

} // namespace
