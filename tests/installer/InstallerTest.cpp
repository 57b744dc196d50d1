// The desktop launcher started as a user starts it, from the package's folder: a test application manager, a
// script in the desktop root registered in the desktop registry, writes the arguments it received one per line.
#include "installer/ManagerCommandLine.h"
#include "platform/core/Process.h"
#include "support/ChildProcess.h"
#include "support/RegistryValue.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::wstring kManagerKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";

class InstallerTest : public ::testing::Test {
protected:
    // A program of a desktop (its host file) that writes its arguments (or its name alone) to the file `written`.
    static void MakeManager(const std::string& host, const std::string& written) {
        fs::create_directories(fs::path(host).parent_path());
        TempDeviceRoot::Write(host, "#!/bin/sh\nout='" + written +
                                        "'\n: > \"$out.tmp\"\n"
                                        "for a; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                                        "mv \"$out.tmp\" \"$out\"\n");
        fs::permissions(host, fs::perms::owner_all);
    }
    void Register(const std::wstring& managerPath) {
        RegistryValue::SetString(HKEY_LOCAL_MACHINE, kManagerKey, nullptr, managerPath.c_str());
    }

    // Starts the launcher from the host folder and returns its exit code.
    int RunInstaller(const std::string& folder, std::vector<std::string> args) {
        fs::create_directories(folder);
        std::vector<std::string> argv{"/bin/sh", "-c",   "cd \"$1\" && shift && exec \"$@\"",
                                      "sh",      folder, VALDREX_BINARY_DIR "/bin/Installer"};
        argv.insert(argv.end(), args.begin(), args.end());
        Registry_Reset();
        ChildProcess run;
        EXPECT_TRUE(run.Start(argv, ChildProcess::Options().LeaveOut({"VALDREX_*"}).OutputTo(m_output)));
        return run.Wait(std::chrono::seconds(60));
    }
    int RunInstaller(const std::string& folder) { return RunInstaller(folder, {"--desktop-root", m_desktop.Root()}); }

    // What the manager wrote, once it has (it runs on after the launcher's end).
    std::string WaitForArguments() const {
        for (int i = 0; i < 600 && !fs::exists(m_arguments); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return TempDeviceRoot::Read(m_arguments);
    }

    TempDeviceRoot m_desktop;
    std::string m_arguments = m_desktop.Base() + "/arguments.txt";
    std::string m_output = m_desktop.Base() + "/output.txt";
};

TEST_F(InstallerTest, HandsTheDescriptionFileToTheManagerAsOneArgument) {
    MakeManager(m_desktop.Fs("Programme/CEAppMgr.exe"), m_arguments);
    Register(L"\\Programme\\CEAppMgr.exe");
    for (const std::string name : {"Valdrex Paket 1.2", "zwei  Blanks", "Paket \"neu\"", "Rück\\strich\\"}) {
        fs::remove(m_arguments);
        const std::string folder = m_desktop.Base() + "/" + name;

        EXPECT_EQ(RunInstaller(folder), 1) << name;

        EXPECT_EQ(WaitForArguments(), folder + "/Valdrex.ini\n") << name;
        EXPECT_EQ(TempDeviceRoot::Read(m_output), "") << name;
    }
}

TEST_F(InstallerTest, AManagerPathWithBlanksStartsThatProgram) {
    // Without quotes the process start would take "\Programme\Microsoft" for the program.
    MakeManager(m_desktop.Fs("Programme/Microsoft"), m_desktop.Base() + "/wrong.txt");
    MakeManager(m_desktop.Fs("Programme/Microsoft ActiveSync/CEAppMgr.exe"), m_arguments);
    for (const std::wstring entry :
         {L"\\Programme\\Microsoft ActiveSync\\CEAppMgr.exe", L"\"\\Programme\\Microsoft ActiveSync\\CEAppMgr.exe\""}) {
        fs::remove(m_arguments);
        Register(entry);
        const std::string folder = m_desktop.Base() + "/Paket";

        EXPECT_EQ(RunInstaller(folder), 1);

        EXPECT_EQ(WaitForArguments(), folder + "/Valdrex.ini\n");
        EXPECT_FALSE(fs::exists(m_desktop.Base() + "/wrong.txt"));
    }
}

TEST_F(InstallerTest, WithoutTheEntryNothingStartsAndNothingIsSaid) {
    MakeManager(m_desktop.Fs("Programme/CEAppMgr.exe"), m_arguments);
    RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\x.exe",
                             nullptr, L"\\Programme\\CEAppMgr.exe");

    EXPECT_EQ(RunInstaller(m_desktop.Base() + "/Paket"), 1);

    EXPECT_EQ(TempDeviceRoot::Read(m_output), "");
    std::this_thread::sleep_for(std::chrono::seconds(1)); // a manager started would have written by now
    EXPECT_FALSE(fs::exists(m_arguments));
}

TEST_F(InstallerTest, WithoutADesktopRootNothingIsMade) {
    const std::string missing = m_desktop.Base() + "/kein desktop";

    EXPECT_EQ(RunInstaller(m_desktop.Base() + "/Paket", {"--desktop-root", missing}), 1);

    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(TempDeviceRoot::Read(m_output), "");
}

TEST_F(InstallerTest, RegistersTheManagerForTheNextStart) {
    TempDeviceRoot other(TempDeviceRoot::kLeaveCurrent); // a desktop root the launcher makes
    const std::string root = other.Root();
    MakeManager(other.Fs("Programme/CEAppMgr.exe"), m_arguments);

    EXPECT_EQ(
        RunInstaller(m_desktop.Base(), {"--desktop-root", root, "--register-manager", "\\Programme\\CEAppMgr.exe"}), 0);
    const std::string folder = m_desktop.Base() + "/Paket";
    EXPECT_EQ(RunInstaller(folder, {"--desktop-root", root}), 1);

    EXPECT_EQ(WaitForArguments(), folder + "/Valdrex.ini\n");
}

TEST_F(InstallerTest, UnknownArgumentsShowTheUsage) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--desktop-root"}, {"--register-manager", ""}, {"Valdrex.ini"}}) {
        EXPECT_EQ(RunInstaller(m_desktop.Base(), args), 2) << ::testing::PrintToString(args);
        EXPECT_NE(TempDeviceRoot::Read(m_output).find("Usage: Installer"), std::string::npos);
    }
    EXPECT_EQ(RunInstaller(m_desktop.Base(), {"--help"}), 0);
}

// The command line splits back, by the rules of the process start, into the program and the file's path.
TEST(ManagerCommandLineTest, SplitsBackIntoProgramAndPath) {
    for (const std::wstring folder :
         {L"/tmp/a b", L"/tmp/q\"uote", L"/tmp/back\\", L"/tmp/x\\\"y", L"/", L"/tmp/\\\\"}) {
        for (const std::wstring manager : {L"\\Programme\\CEAppMgr.exe", L"\\Programme\\Microsoft ActiveSync\\m.exe"}) {
            const std::wstring line = ManagerCommandLine::Build(manager, folder);
            std::wstring program;
            const std::vector<std::wstring> args = SplitCommandLine(SplitProgramName(line.c_str(), program).c_str());
            EXPECT_EQ(program, manager) << line;
            const std::wstring file = folder.back() == L'/' ? folder + L"Valdrex.ini" : folder + L"/Valdrex.ini";
            EXPECT_EQ(args, std::vector<std::wstring>{file}) << line;
        }
    }
}

TEST(ManagerCommandLineTest, AnOrdinaryFolderIsJustPutInQuotes) {
    EXPECT_EQ(ManagerCommandLine::Build(L"\\Programme\\CEAppMgr.exe", L"/home/anna/Valdrex Paket"),
              L"\\Programme\\CEAppMgr.exe \"/home/anna/Valdrex Paket/Valdrex.ini\"");
}

} // namespace
