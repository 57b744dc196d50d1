// The device shell's own events: in a scripted run "button N" and "wakeup" start the registered programs, and the
// run goes on only when those have ended, so that what they did is done before the next line; in the window F1..F6
// and F12 do the same (without waiting) and never reach the program as keys.
#include "DemoDialog.h"

#include "platform/core/Clock.h"
#include "platform/core/DeviceRoot.h"
#include "platform/device/AppEvents.h"
#include "platform/display/DisplayMain.h"
#include "platform/display/Script.h"
#include "platform/display/SdlBackend.h"
#include "platform/registry/Registry.h"
#include "platform/win/Backend.h"
#include "support/TempDeviceRoot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class DeviceEventScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWindowSystem();
        // A device program that writes down its arguments, slowly enough that a run that does not wait misses it.
        const std::string program = DeviceRoot::FsDir() + "/Test/Record.exe";
        std::filesystem::create_directories(DeviceRoot::FsDir() + "/Test");
        std::ofstream(program) << "#!/bin/sh\nsleep 0.2\nprintf '[%s]' \"$@\" >> \"$VALDREX_DEVICE_ROOT/record.txt\"\n";
        ::chmod(program.c_str(), 0755);
    }
    void TearDown() override {
        ResetWindowSystem();
        AfxDeleteTempMaps();
        PlatformClock::DisableVirtual();
    }
    int Run(const std::string& script) {
        const std::string path = m_dir + "/events.txt";
        std::ofstream(path) << script;
        DisplayOptions o;
        o.headless = true;
        o.script = path;
        o.deviceRoot = m_dir + "/device";
        o.programArgs = {"demo"};
        return RunDisplay(o, demo::RunDemoProgram);
    }
    void RegisterButton3() {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Shell\\Keys\\40C3", 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const std::wstring command = L"\\Test\\Record.exe U";
        RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                      DWORD((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    std::string Recorded() const {
        std::ifstream in(m_dir + "/device/record.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempDeviceRoot m_device;
    const std::string m_dir = m_device.Base();
};
} // namespace

TEST_F(DeviceEventScriptTest, ButtonAndWakeUpRunTheirProgramsToTheEnd) {
    RegisterButton3();
    ASSERT_TRUE(CeRunAppAtEvent(L"\\Test\\Record.exe", NOTIFICATION_EVENT_WAKEUP));

    EXPECT_EQ(Run("button 3\nwakeup\nquit\n"), 0);
    EXPECT_EQ(Recorded(), "[U][AppRunAfterWakeup]");
}

TEST(DeviceEventScript, WakeUpTakesNoArguments) {
    Script s;
    std::string error;
    EXPECT_TRUE(Script::Parse("wakeup\n", "x", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::WakeUp);
    EXPECT_FALSE(Script::Parse("wakeup now\n", "x", s, error));
    EXPECT_EQ(error, "x:1: wakeup takes nothing after it: \"wakeup now\"");
}

TEST_F(DeviceEventScriptTest, WindowKeysPressButtonsAndWakeTheDeviceWithoutReachingTheProgram) {
    RegisterButton3();
    ASSERT_TRUE(CeRunAppAtEvent(L"\\Test\\Record.exe", NOTIFICATION_EVENT_WAKEUP));
    SdlBackend window; // not opened: its key handling is all that is used
    for (SDL_Keycode sym : {SDLK_F3, SDLK_F12}) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event ev{};
            ev.type = type;
            ev.key.keysym.sym = sym;
            window.HandleEvent(ev);
        }
        // The programs run on their own: give them real time to write.
        const size_t want = sym == SDLK_F3 ? 3 : 3 + 19;
        for (int i = 0; i < 500 && Recorded().size() < want; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Recorded(), "[U][AppRunAfterWakeup]");
    EXPECT_EQ(GetQueueStatus(QS_KEY) >> 16, 0u) << "no key event was queued";
}
