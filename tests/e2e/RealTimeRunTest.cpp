// Scripted runs in real time (--real-time) in which the device sends a marked list to a peer outside the program:
// to the built valdrex-office on the far end of a pseudo-terminal pair joined like a null-modem cable
// (tests/e2e/cable_send.script), and to a real FTP server (tests/e2e/ftp_send.script). The peer holds the device's
// export files byte for byte, and the list's transfer mark has become one more transfer.
#include "app/data/ConfigStore.h"
#include "app/data/Datasets.h"
#include "platform/registry/Registry.h"
#include "support/ChildProcess.h"
#include "support/FtpTestServer.h"
#include "support/RegistryValue.h"
#include "support/SerialCable.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadHost(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RealTimeRunTest : public ::testing::Test {
protected:
    void TearDown() override {
        CloseAllDatasets();
        for (CTalvDBDataset* pDataset : AllDatasets())
            pDataset->Connect();
    }

    int RunValdrex(const std::vector<std::string>& extra, const std::string& script) {
        const std::string scriptPath = m_base + "/run.script";
        fs::copy_file(script, scriptPath, fs::copy_options::overwrite_existing);
        Registry_Reset();
        std::vector<std::string> args = {VALDREX_BINARY_DIR "/bin/Valdrex",
                                         "--headless",
                                         "--device-root",
                                         m_root,
                                         "--script",
                                         scriptPath,
                                         "--shots",
                                         Shots()};
        args.insert(args.end(), extra.begin(), extra.end());
        ChildProcess program;
        if (!program.Start(args, ChildProcess::Options().LeaveOut({"VALDREX_*"}).StderrTo(m_base + "/stderr.txt")))
            return -1;
        return program.Wait(std::chrono::seconds(120));
    }
    static std::string Shots() {
        const char* output = std::getenv("VALDREX_TEST_OUTPUT");
        return std::string(output && *output ? output : VALDREX_TEST_OUTPUT) + "/e2e";
    }
    // A first start makes the database; then one list marked for transfer with 120 trees, so that the cable's
    // block digit goes round the ten digits many times.
    void MakeDeviceWithAMarkedList() {
        const std::string quit = m_base + "/quit.script";
        std::ofstream(quit) << "expect-screen 102\nquit\n";
        ASSERT_EQ(RunValdrex({}, quit), 0) << ReadHost(m_base + "/stderr.txt");
        std::string fields;
        for (int n = 1; n <= 16; ++n)
            fields += ", KOPF" + std::to_string(n) + "_A";
        std::string blanks;
        for (int n = 1; n <= 16; ++n)
            blanks += ", ''";
        Sql("INSERT INTO Vald_Kopfdaten (ID_FILE, LISTE_NR, ZUSATZ_A, DATUM_A, KOR_FAKTOR_N, REGION_A" + fields +
            ", DUE_MARK, EXPORTED_N_NI, STRUKTUR) VALUES (1, '1234', 'Abt. 12a', '15.06.2011', 100, 'WR'" + blanks +
            ", 1, 0, 'T00300')");
        Sql("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 119) "
            "INSERT INTO Vald_Holzdaten (ID, ID_FILE, ID_TYPE, PARZ, STK, BAUMART, BHD, DMSTUFE, KUBATUR, NA, KA, "
            "TARIF) SELECT i, 1, 1, '     ', 1, 'FI ', 20 + i % 60, '05', 50, '  ', '  ', 'FI28 ' FROM n");
    }

    // One SQL statement on the program's database (between runs).
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_root + "/fs/Valdrex/Valdrex.cdb").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::string SqlValue(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open((m_root + "/fs/Valdrex/Valdrex.cdb").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

    TempDeviceRoot m_device{TempDeviceRoot::kLeaveCurrent};
    const std::string m_base = m_device.Base();
    const std::string m_root = m_device.Root();
};

TEST_F(RealTimeRunTest, TheDeviceSendsAMarkedListToTheOfficeProgram) {
    MakeDeviceWithAMarkedList();
    NullModemCable cable;
    ASSERT_TRUE(cable.Ok());
    Registry_Reset();
    DeviceRoot::Set(m_root);
    RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Serial", L"COM1",
                             std::wstring(cable.PathA().begin(), cable.PathA().end()).c_str());
    RegistryValue::SetDword(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\DUE", L"Port", 1);
    RegistryValue::SetDword(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\DUE", L"DueMode", 1);

    const std::string into = m_base + "/office";
    ChildProcess office;
    ASSERT_TRUE(office.Start({VALDREX_BINARY_DIR "/bin/valdrex-office", "receive", "--port", cable.PathB(), "--into",
                              into, "--timeout", "60"},
                             ChildProcess::Options().OutputTo(m_base + "/office.txt")));
    EXPECT_EQ(RunValdrex({"--real-time"}, VALDREX_SOURCE_DIR "/tests/e2e/cable_send.script"), 0)
        << ReadHost(m_base + "/stderr.txt");
    EXPECT_EQ(office.Wait(std::chrono::seconds(30)), 0) << ReadHost(m_base + "/office.txt");
    // The device keeps its export files in "\Export" after a serial send: the office has each byte for byte.
    const std::string written = ReadHost(m_root + "/fs/Export/1234    .DAT");
    EXPECT_EQ(written.substr(0, 45), "TD01234    .DATKalvento     0Valdrex_V300_D\r\n");
    EXPECT_NE(written.find("10A"), std::string::npos);
    for (const fs::directory_entry& e : fs::directory_iterator(m_root + "/fs/Export"))
        EXPECT_EQ(ReadHost(fs::path(into) / e.path().filename()), ReadHost(e.path())) << e.path().filename();
    EXPECT_EQ(SqlValue("SELECT DUE_MARK || '/' || EXPORTED_N_NI FROM Vald_Kopfdaten WHERE ID_FILE = 1"), "0/1");
}

TEST_F(RealTimeRunTest, TheDeviceSendsAMarkedListToTheFtpServer) {
    FtpTestServer server(m_base + "/ftp");
    if (!server.Running())
        GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
    fs::create_directories(server.Home() + "/data");
    MakeDeviceWithAMarkedList();
    Registry_Reset();
    DeviceRoot::Set(m_root);
    ConfigStore::WriteInt(ConfigStore::DUE, L"DueMode", 3);
    ConfigStore::WriteString(ConfigStore::FTP, L"Server", server.ServerName().c_str());
    ConfigStore::WriteString(ConfigStore::FTP, L"Name", L"crew");
    ASSERT_TRUE(ConfigStore::WriteFtpPassword(CString::FromUtf8(server.Get().password)));

    EXPECT_EQ(RunValdrex({"--real-time"}, VALDREX_SOURCE_DIR "/tests/e2e/ftp_send.script"), 0)
        << ReadHost(m_base + "/stderr.txt");
    const std::string sent = ReadHost(server.Home() + "/data/1234    .DAT");
    EXPECT_EQ(sent.substr(0, 45), "TD01234    .DATKalvento     0Valdrex_V300_D\r\n");
    size_t trees = 0;
    for (size_t at = sent.find("\r\n10A"); at != std::string::npos; at = sent.find("\r\n10A", at + 1))
        ++trees;
    EXPECT_EQ(trees, 120u);
    EXPECT_EQ(SqlValue("SELECT DUE_MARK || '/' || EXPORTED_N_NI FROM Vald_Kopfdaten WHERE ID_FILE = 1"), "0/1");
}

TEST_F(RealTimeRunTest, TheOfficeProgramSaysWhatIsWrongWithItsCommandLine) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{}, 2, "no command"},
        {{"fetch"}, 2, "unknown command"},
        {{"receive", "--into", "x"}, 2, "needs --port"},
        {{"receive", "--port", "/dev/null", "--into", "x", "--baud", "14400"}, 2, "--baud must be one of"},
        {{"send", "--port", "/dev/null", "--into", "x", "a.DAT"}, 2, "send takes no --into"},
        {{"sync", "--into", "x"}, 2, "needs --device-root"},
        {{"receive", "--port", "/nonexistent/tty", "--into", "x"}, 1, "cannot open /nonexistent/tty"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {VALDREX_BINARY_DIR "/bin/valdrex-office"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildProcess office;
        ASSERT_TRUE(office.Start(args, ChildProcess::Options().OutputTo(m_base + "/office.txt")));
        EXPECT_EQ(office.Wait(std::chrono::seconds(10)), c.exitCode) << c.says;
        EXPECT_NE(ReadHost(m_base + "/office.txt").find(c.says), std::string::npos) << ReadHost(m_base + "/office.txt");
    }
}

} // namespace
