// A restart of the emulated device asked for by one program ends every program of the device root: the built
// program running on the same device root closes through its normal shutdown, and the restart is counted in the
// device's registry.
#include "platform/device/KernelIoControl.h"
#include "platform/win/WinUser.h"
#include "support/ChildProcess.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

bool Until(const std::function<bool()>& condition, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

TEST(DeviceRestartTest, EveryProgramOfTheDeviceRootEnds) {
    TempDeviceRoot device;
    const std::string root = device.Root();
    ChildProcess program;
    ASSERT_TRUE(program.Start({VALDREX_BINARY_DIR "/bin/Valdrex", "--headless", "--device-root", root},
                              ChildProcess::Options().LeaveOut({"VALDREX_*"})));
    ASSERT_TRUE(Until([] { return FindWindow(L"WCE_clsValdrex", nullptr) != nullptr; }, 120))
        << "the program did not come up";
    const DWORD restarts = DeviceRestarts();
    ASSERT_FALSE(program.Ended());

    ASSERT_TRUE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr));
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    } // our own WM_QUIT: this test has no loop to end

    if (!Until([&] { return program.Ended(); }, 60)) {
        program.Kill();
        FAIL() << "the other program kept running";
    }
    EXPECT_EQ(program.ExitCode(), 0) << "ended through its shutdown";
    EXPECT_EQ(DeviceRestarts(), restarts + 1);
    EXPECT_TRUE(fs::is_empty(root + "/run")) << "every endpoint given back";
}
