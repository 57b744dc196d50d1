// scripts/run from the outside, in a copy of the scripts whose bootstrap and build are stand-ins and whose release
// program is the built Valdrex: the build's output reaches the user, and without a display Ctrl+C ends Valdrex
// through its shutdown before the virtual display is stopped.
#include "app/data/Datasets.h"
#include "platform/core/DeviceRoot.h"
#include "platform/device/AppEvents.h"
#include "platform/registry/Registry.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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
    pid_t StartRun() {
        std::vector<std::string> args = {"/bin/bash", m_base + "/scripts/run", "--device-root", m_root};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 &&
                std::strncmp(*e, "VALDREX_", 8) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, Output().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        pid_t pid = 0;
        Registry_Reset(); // the program uses the registry file meanwhile
        if (posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        return pid;
    }

    // The exit code, or -1 when the process did not end normally within a minute (its group is then killed).
    static int WaitForExit(pid_t pid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(-pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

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
    const pid_t pid = StartRun();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid), 1);
    const std::string said = ReadOutput();
    EXPECT_NE(said.find("[1/2] Building CXX object app/main.cpp.o"), std::string::npos) << said;
    EXPECT_NE(said.find("app/main.cpp:3:1: error: expected declaration"), std::string::npos) << said;
}

TEST_F(RunScriptTest, CtrlCWithoutADisplayEndsValdrexBeforeTheVirtualDisplay) {
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb";
    WriteScript("build", "exit 0\n");
    const pid_t pid = StartRun();
    ASSERT_GT(pid, 0);
    // Valdrex has started when its wake-up start is registered (the last thing its start does).
    bool started = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!started && std::chrono::steady_clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Registry_Reset();
        started = !AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty();
    }
    ASSERT_TRUE(started) << ReadOutput();

    kill(-pid, SIGINT); // Ctrl+C: the terminal signals the whole foreground group
    EXPECT_EQ(WaitForExit(pid), 0);
    const std::string said = ReadOutput();
    EXPECT_EQ(said.find("broke"), std::string::npos) << "the display went before Valdrex:\n" << said;
    std::smatch display;
    ASSERT_TRUE(std::regex_search(said, display, std::regex("Xvfb :([0-9]+)"))) << said;
    EXPECT_FALSE(fs::exists("/tmp/.X11-unix/X" + display[1].str())) << "the virtual display was stopped";
    Registry_Reset();
    EXPECT_TRUE(AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty()) << "Valdrex ended through its shutdown";
}

} // namespace
