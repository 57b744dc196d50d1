// Two starts of the built program at the same moment on one device: one of them finds the other and ends, and the
// one that keeps running is reachable through all of its endpoints (its main window and its task bar) afterwards,
// whichever of the two published first.
#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"
#include "platform/win/WinUser.h"
#include "support/ChildProcess.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTries = 8;

class TwoStartsTest : public ::testing::Test {
protected:
    // The built program on the device root, headless, with the extra arguments (not Started() on failure).
    ChildProcess Spawn(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {VALDREX_BINARY_DIR "/bin/Valdrex", "--headless", "--device-root", m_root};
        args.insert(args.end(), extra.begin(), extra.end());
        ChildProcess program;
        program.Start(args, ChildProcess::Options().LeaveOut({"VALDREX_*"}));
        return program;
    }

    // The process id of the program listening on the endpoint file of run/, 0 when nobody does.
    pid_t Listener(const std::string& file) const {
        const std::string path = m_root + "/run/" + file;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        pid_t pid = 0;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            ucred cred{};
            socklen_t len = sizeof cred;
            if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0)
                pid = cred.pid;
        }
        ::close(fd);
        return pid;
    }

    static bool Until(const std::function<bool()>& condition, int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // True when the process has ended (it is reaped), with its exit code.
    static bool Ended(ChildProcess& program, int& code) {
        if (!program.Ended())
            return false;
        code = program.ExitCode();
        return true;
    }

    TempDeviceRoot m_device;
    const std::string m_root = m_device.Root();
};

} // namespace

TEST_F(TwoStartsTest, TheProgramThatKeepsRunningIsReachableThroughEachOfItsEndpoints) {
    // A first start that ends at once prepares the device and imports the master data.
    ChildProcess first = Spawn({"--script", "/dev/null"});
    ASSERT_TRUE(first.Started());
    int code = -1;
    ASSERT_TRUE(Until([&] { return Ended(first, code); }, 120));
    ASSERT_EQ(code, 0);

    for (int attempt = 0; attempt < kTries; ++attempt) {
        SCOPED_TRACE(attempt);
        ChildProcess a = Spawn();
        ChildProcess b = Spawn();
        ASSERT_TRUE(a.Started());
        ASSERT_TRUE(b.Started());
        ChildProcess* survivor = nullptr;
        int loserCode = -1;
        const bool oneEnded = Until(
            [&] {
                if (Ended(a, loserCode))
                    survivor = &b;
                else if (Ended(b, loserCode))
                    survivor = &a;
                return survivor != nullptr;
            },
            60);
        if (!oneEnded) {
            a.Kill();
            b.Kill();
            FAIL() << "both starts kept running";
        }
        EXPECT_EQ(loserCode, 0);

        for (const char* file : {"WCE_clsValdrex.sock", "HHTaskBar.sock"})
            EXPECT_TRUE(Until([&] { return Listener(file) == survivor->Pid(); }, 10))
                << file << " does not lead to the program that runs";

        // Closed as its window would be: it ends and leaves run/ empty.
        HWND main = FindWindow(L"WCE_clsValdrex", nullptr);
        EXPECT_NE(main, nullptr);
        if (main)
            PostMessage(main, WM_CLOSE, 0, 0);
        if (!Until([&] { return Ended(*survivor, code); }, 60)) {
            survivor->Kill();
            ADD_FAILURE() << "the program did not end when its window was closed";
        }
        EXPECT_TRUE(fs::is_empty(m_root + "/run"));
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(m_root + "/run", ec))
            fs::remove(e.path(), ec); // a failed attempt leaves nothing to the next
    }
}
