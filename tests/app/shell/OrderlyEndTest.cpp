// The built program ended from outside: SIGINT, SIGTERM and SIGHUP, and an X display that goes away, end it through
// its own shutdown, so what it took over from the device is given back (the hardware buttons, the wake-up start of
// Messenger) and it exits with 0.
#include "ProgramFixture.h"

#include "platform/device/AppEvents.h"
#include "support/ChildProcess.h"
#include "support/Xvfb.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

constexpr const wchar_t* kButton1 = L"Software\\Microsoft\\Shell\\Keys\\40C1";
constexpr const wchar_t* kCamera = L"\\Windows\\Kamera.exe";

class OrderlyEndTest : public ProgramFixture {
protected:
    // Button 1 belongs to the camera; the registry file is let go so that the program sees it.
    void SetUp() override {
        ProgramFixture::SetUp();
        SetString(HKEY_LOCAL_MACHINE, kButton1, nullptr, kCamera);
        Registry_Reset();
    }

    // Starts the built program and waits until its start is done (its wake-up start is registered last).
    ChildProcess StartProgram(const std::vector<std::string>& options, const std::vector<std::string>& environment) {
        std::vector<std::string> args = {VALDREX_BINARY_DIR "/bin/Valdrex", "--device-root", DeviceRoot::Get()};
        args.insert(args.end(), options.begin(), options.end());
        ChildProcess program;
        program.Start(args, ChildProcess::Options().Set(environment));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (program.Started() && std::chrono::steady_clock::now() < deadline && !program.Ended()) {
            Registry_Reset();
            if (!AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty())
                return program;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "the program did not finish its start";
        return program;
    }

    // What the shutdown gives back.
    void ExpectDeviceGivenBack() {
        Registry_Reset();
        EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kButton1, nullptr), std::wstring(kCamera)) << "button 1 given back";
        EXPECT_TRUE(AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty()) << "wake-up start taken back";
    }
};

TEST_F(OrderlyEndTest, CloseSignalsEndTheProgramThroughItsShutdown) {
    struct Case {
        const char* name;
        int signal;
    };
    for (const Case& c : {Case{"SIGINT", SIGINT}, Case{"SIGTERM", SIGTERM}, Case{"SIGHUP", SIGHUP}}) {
        SCOPED_TRACE(c.name);
        ChildProcess program = StartProgram({"--headless"}, {});
        ASSERT_TRUE(program.Started());
        Registry_Reset();
        ASSERT_EQ(GetString(HKEY_LOCAL_MACHINE, kButton1, nullptr), std::wstring(L"\\Valdrex\\Messenger.exe U"))
            << "the running program took button 1 over";
        program.Signal(c.signal);
        EXPECT_EQ(program.Wait(std::chrono::seconds(60)), 0);
        ExpectDeviceGivenBack();
    }
}

TEST_F(OrderlyEndTest, ALostDisplayEndsTheProgramThroughItsShutdown) {
    Xvfb xvfb;
    if (access("/usr/bin/Xvfb", X_OK) != 0 || !xvfb.Start(141, 190))
        GTEST_SKIP() << "Xvfb cannot start";
    ChildProcess program = StartProgram({}, {"DISPLAY=" + xvfb.Display(), "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(program.Started());
    xvfb.Stop();
    EXPECT_EQ(program.Wait(std::chrono::seconds(60)), 0);
    ExpectDeviceGivenBack();
}

} // namespace
