// The setup library as the device's installer uses it: valdrex-setup loads libSetup.so with dlopen and calls one
// export on a device root of the test; the test then looks at that device's registry and files.
#include "support/ChildProcess.h"
#include "support/RegistryValue.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::wstring kProfile = L"Software\\TALVO\\Valdrex\\";

class SetupLibraryTest : public ::testing::Test {
protected:
    // Runs the runner on this test's device root; its exit code.
    int RunSetup(const std::vector<std::string>& args) {
        std::vector<std::string> argv{VALDREX_BINARY_DIR "/bin/valdrex-setup"};
        argv.insert(argv.end(), args.begin(), args.end());
        Registry_Reset(); // the library opens the registry file itself
        ChildProcess run;
        EXPECT_TRUE(run.Start(argv, ChildProcess::Options().LeaveOut({"VALDREX_*"}).StderrTo(m_stderr)));
        const int code = run.Wait(std::chrono::seconds(60));
        Registry_Reset();
        return code;
    }
    int RunOnDevice(const std::string& command) { return RunSetup({command, "--device-root", m_device.Root()}); }

    void MakeFile(const std::string& devicePath) {
        const std::string host = m_device.Host(devicePath);
        fs::create_directories(fs::path(host).parent_path());
        TempDeviceRoot::Write(host, "x");
    }
    bool Exists(const std::string& devicePath) const { return fs::exists(m_device.Host(devicePath)); }

    TempDeviceRoot m_device;
    std::string m_stderr = m_device.Base() + "/stderr.txt";
};

// Device settings a new version keeps, and master-data sections it loads afresh.
const wchar_t* const kKeptSections[] = {L"DUE",   L"Printer", L"Kluppe",     L"Backup",
                                        L"MODEM", L"FTP",     L"FIRMENKOPF", L"HA_HAUPT"};
const wchar_t* const kClearedSections[] = {L"ALLG",   L"HDL_KOPF", L"HOLZART", L"KAL",    L"KOPF01", L"KOPF02",
                                           L"KOPF03", L"KOPF04",   L"KOPF05",  L"KOPF06", L"KOPF07", L"KOPF08",
                                           L"KOPF09", L"KOPF10",   L"KOPF11",  L"KOPF12", L"KOPF13", L"KOPF14",
                                           L"KOPF15", L"KOPF16",   L"NA",      L"KONFIG"};

TEST_F(SetupLibraryTest, ReinstallKeepsDeviceSettingsAndClearsMasterData) {
    for (const wchar_t* s : kKeptSections)
        RegistryValue::SetString(HKEY_CURRENT_USER, kProfile + s, L"Wert", s);
    for (const wchar_t* s : kClearedSections)
        RegistryValue::SetString(HKEY_CURRENT_USER, kProfile + s, L"Wert", s);
    RegistryValue::SetDword(HKEY_CURRENT_USER, kProfile + L"KONFIG", L"Loaded", 1);
    RegistryValue::SetDword(HKEY_CURRENT_USER, kProfile + L"DUE", L"DueMode", 3);
    RegistryValue::SetString(HKEY_CURRENT_USER, kProfile + L"KOPF17", L"AUSWAHL01", L"bleibt"); // no master data

    ASSERT_EQ(RunOnDevice("install-exit"), 0);

    for (const wchar_t* s : kKeptSections)
        EXPECT_EQ(RegistryValue::String(HKEY_CURRENT_USER, kProfile + s, L"Wert"), std::wstring(s)) << s;
    for (const wchar_t* s : kClearedSections) {
        HKEY h = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (kProfile + s).c_str(), 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND) << s;
    }
    EXPECT_EQ(RegistryValue::Dword(HKEY_CURRENT_USER, kProfile + L"KONFIG", L"Loaded"), std::nullopt);
    EXPECT_EQ(RegistryValue::Dword(HKEY_CURRENT_USER, kProfile + L"DUE", L"DueMode"), 3u);
    EXPECT_EQ(RegistryValue::String(HKEY_CURRENT_USER, kProfile + L"KOPF17", L"AUSWAHL01"), L"bleibt");
}

TEST_F(SetupLibraryTest, InstallExitOnAnEmptyDeviceSucceeds) {
    EXPECT_EQ(RunOnDevice("install-exit"), 0);
}

TEST_F(SetupLibraryTest, InstallInitChangesNothing) {
    RegistryValue::SetDword(HKEY_CURRENT_USER, kProfile + L"KONFIG", L"Loaded", 1);
    MakeFile("\\Valdrex\\Valdrex.cdb");
    ASSERT_EQ(RunOnDevice("install-init"), 0);
    EXPECT_EQ(RegistryValue::Dword(HKEY_CURRENT_USER, kProfile + L"KONFIG", L"Loaded"), 1u);
    EXPECT_TRUE(Exists("\\Valdrex\\Valdrex.cdb"));
}

TEST_F(SetupLibraryTest, RemovalEmptiesTheFoldersAndLeavesOneWithASubfolder) {
    for (const char* f : {"\\Valdrex\\Valdrex.cdb", "\\Valdrex\\passive.dtr", "\\Valdrex\\Sicherung\\Auto1.cdb",
                          "\\Import\\liste.imp", "\\Export\\liste.exp", "\\My Documents\\brief.txt"})
        MakeFile(f);
    fs::create_directories(m_device.Host("\\Export\\leer")); // an empty subfolder also keeps its folder

    ASSERT_EQ(RunOnDevice("uninstall-exit"), 0);

    EXPECT_EQ(TempDeviceRoot::Names(m_device.Host("\\Valdrex")), std::set<std::string>{"Sicherung"});
    EXPECT_TRUE(Exists("\\Valdrex\\Sicherung\\Auto1.cdb")); // only the files directly inside go
    EXPECT_FALSE(Exists("\\Import"));
    EXPECT_EQ(TempDeviceRoot::Names(m_device.Host("\\Export")), std::set<std::string>{"leer"});
    EXPECT_TRUE(Exists("\\My Documents\\brief.txt"));
}

TEST_F(SetupLibraryTest, RemovalWithoutTheFoldersSucceeds) {
    EXPECT_EQ(RunOnDevice("uninstall-exit"), 0);
    EXPECT_FALSE(Exists("\\Valdrex"));
}

TEST_F(SetupLibraryTest, RemovalMovesTheFontAsideAndDeletesIt) {
    struct Case {
        std::vector<std::string> fonts;
    };
    const std::string schriftarten = "\\Windows\\Schriftarten\\lucon.ttf", fonts = "\\Windows\\Fonts\\lucon.ttf";
    for (const Case& c : {Case{{schriftarten, fonts}}, Case{{schriftarten}}, Case{{fonts}}, Case{{}}}) {
        fs::create_directories(m_device.Host("\\Windows\\Fonts"));
        fs::create_directories(m_device.Host("\\Windows\\Schriftarten"));
        for (const std::string& f : c.fonts)
            MakeFile(f);
        MakeFile("\\Windows\\Fonts\\tahoma.ttf");

        ASSERT_EQ(RunOnDevice("uninstall-init"), 0);

        const std::string names = ::testing::PrintToString(c.fonts);
        EXPECT_FALSE(Exists(schriftarten)) << names;
        EXPECT_FALSE(Exists(fonts)) << names;
        EXPECT_FALSE(Exists("\\Windows\\vald_uist.tmp")) << names;
        EXPECT_TRUE(Exists("\\Windows\\Fonts\\tahoma.ttf")) << names;
    }
}

TEST_F(SetupLibraryTest, RunnerLeavesAMissingDeviceRootMissing) {
    const std::string missing = m_device.Base() + "/kein Geraet";
    EXPECT_EQ(RunSetup({"uninstall-exit", "--device-root", missing}), 1);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_NE(TempDeviceRoot::Read(m_stderr).find("no device root"), std::string::npos);
}

TEST_F(SetupLibraryTest, RunnerRefusesUnknownArguments) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"install"}, {"install-exit", "--bogus"}, {"install-exit", "uninstall-exit"}, {"--device-root"}}) {
        EXPECT_EQ(RunSetup(args), 2) << ::testing::PrintToString(args);
        EXPECT_NE(TempDeviceRoot::Read(m_stderr).find("valdrex-setup install-init"), std::string::npos);
    }
    EXPECT_EQ(RunSetup({"--help"}), 0);
}

} // namespace
