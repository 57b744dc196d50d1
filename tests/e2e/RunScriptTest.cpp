// scripts/run from the outside, in a copy of the scripts whose bootstrap and build are stand-ins and whose release
// program is the built Valdrex: the build's output reaches the user, and without a display Ctrl+C ends Valdrex
// through its shutdown before the virtual display is stopped.
#include "app/data/Datasets.h"
#include "platform/core/DeviceRoot.h"
#include "platform/device/AppEvents.h"
#include "platform/registry/Registry.h"
#include "support/ChildProcess.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class RunScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_base + "/scripts");
        fs::create_directories(m_base + "/build/release/bin");
        fs::copy_file(VALDREX_SOURCE_DIR "/scripts/run", m_base + "/scripts/run");
        WriteScript("bootstrap", "exit 0\n");
        fs::create_symlink(VALDREX_BINARY_DIR "/bin/Valdrex", m_base + "/build/release/bin/Valdrex");
    }
    void TearDown() override { CloseAllDatasets(); }

    void WriteScript(const std::string& name, const std::string& body) const {
        const std::string path = m_base + "/scripts/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }

    // Starts scripts/run in a process group of its own, as a terminal runs a command, without a display; what it
    // and Valdrex write goes to a file.
    bool StartRun(ChildProcess& run) {
        Registry_Reset(); // the program uses the registry file meanwhile
        return run.Start({"/bin/bash", m_base + "/scripts/run", "--device-root", m_root},
                         ChildProcess::Options()
                             .Set({"SDL_AUDIODRIVER=dummy"})
                             .LeaveOut({"DISPLAY", "WAYLAND_DISPLAY", "VALDREX_*"})
                             .OutputTo(Output())
                             .OwnGroup());
    }

    // The exit code, or -1 when the process did not end normally within a minute (its group is then killed).
    static int WaitForExit(ChildProcess& run) { return run.Wait(std::chrono::seconds(60)); }

    std::string Output() const { return m_base + "/output.txt"; }
    std::string ReadOutput() const {
        std::ifstream in(Output());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDeviceRoot m_device;
    const std::string m_base = m_device.Base();
    const std::string m_root = m_device.Root();
};

TEST_F(RunScriptTest, TheBuildsProgressAndErrorsAreShown) {
    WriteScript("build", "echo '[1/2] Building CXX object app/main.cpp.o'\n"
                         "echo 'app/main.cpp:3:1: error: expected declaration' >&2\n"
                         "exit 1\n");
    ChildProcess run;
    ASSERT_TRUE(StartRun(run));
    EXPECT_EQ(WaitForExit(run), 1);
    const std::string said = ReadOutput();
    EXPECT_NE(said.find("[1/2] Building CXX object app/main.cpp.o"), std::string::npos) << said;
    EXPECT_NE(said.find("app/main.cpp:3:1: error: expected declaration"), std::string::npos) << said;
}

TEST_F(RunScriptTest, CtrlCWithoutADisplayEndsValdrexBeforeTheVirtualDisplay) {
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb";
    WriteScript("build", "exit 0\n");
    ChildProcess run;
    ASSERT_TRUE(StartRun(run));
    // Valdrex has started when its wake-up start is registered (the last thing its start does).
    bool started = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!started && std::chrono::steady_clock::now() < deadline && !run.Ended()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Registry_Reset();
        started = !AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty();
    }
    ASSERT_TRUE(started) << ReadOutput();

    run.Signal(SIGINT); // Ctrl+C: the terminal signals the whole foreground group
    EXPECT_EQ(WaitForExit(run), 0);
    const std::string said = ReadOutput();
    EXPECT_EQ(said.find("broke"), std::string::npos) << "the display went before Valdrex:\n" << said;
    std::smatch display;
    ASSERT_TRUE(std::regex_search(said, display, std::regex("Xvfb :([0-9]+)"))) << said;
    EXPECT_FALSE(fs::exists("/tmp/.X11-unix/X" + display[1].str())) << "the virtual display was stopped";
    Registry_Reset();
    EXPECT_TRUE(AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty()) << "Valdrex ended through its shutdown";
}

} // namespace
