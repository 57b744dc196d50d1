// Programs the device starts by itself: for a hardware button, and for the wake-up they registered for.
#include "DeviceFixture.h"

#include "platform/device/AppEvents.h"
#include "platform/device/HardwareButtons.h"

namespace {

class ProgramStartTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        MakeRecorder();
    }
    void SetButton(int n, const std::wstring& commandLine) {
        SetString(HKEY_LOCAL_MACHINE, (L"Software\\Microsoft\\Shell\\Keys\\40C" + std::to_wstring(n)).c_str(), nullptr,
                  commandLine);
    }
};

} // namespace

TEST_F(ProgramStartTest, HardwareButtonStartsItsCommandLineSplitAsTheDeviceSplitsIt) {
    struct Case {
        std::wstring commandLine;
        std::string recorded;
    };
    const Case cases[] = {
        {L"\\Test\\Record.exe U", "[U]"},
        {L"\\test\\record.EXE", "[]"},
        {L"\"\\Test\\Record.exe\" \"a b\" c\\\"d", "[a b][c\"d]"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SetButton(2, cases[i].commandLine);
        HANDLE process = nullptr;
        ASSERT_TRUE(PressHardwareButton(2, &process));
        WaitAndClose(process);
        ASSERT_EQ(Recorded().size(), i + 1);
        EXPECT_EQ(Recorded().back(), cases[i].recorded);
    }
}

TEST_F(ProgramStartTest, ButtonWithoutAProgramStartsNothing) {
    EXPECT_FALSE(PressHardwareButton(1)) << "no key";
    SetButton(1, L"");
    EXPECT_FALSE(PressHardwareButton(1)) << "an empty command line";
    SetButton(1, L"\\Test\\Missing.exe U");
    EXPECT_FALSE(PressHardwareButton(1));
    SetButton(6, L"\\Test\\Record.exe");
    EXPECT_FALSE(PressHardwareButton(0));
    EXPECT_FALSE(PressHardwareButton(7));
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(ProgramStartTest, WakeUpStartsWhatIsRegisteredUntilItCancels) {
    EXPECT_EQ(SimulateWakeUp(), 0);
    ASSERT_TRUE(CeRunAppAtEvent(L"\\Test\\Record.exe", NOTIFICATION_EVENT_WAKEUP));
    ASSERT_TRUE(CeRunAppAtEvent(L"\\TEST\\record.exe", NOTIFICATION_EVENT_WAKEUP)) << "the same program once";
    ASSERT_TRUE(CeRunAppAtEvent(L"\\Test\\Record.exe", NOTIFICATION_EVENT_ON_AC_POWER));
    Registry_Reset(); // the registration outlives the program that made it
    EXPECT_EQ(AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).size(), 1u);

    std::vector<HANDLE> started;
    EXPECT_EQ(SimulateWakeUp(&started), 1);
    ASSERT_EQ(started.size(), 1u);
    WaitAndClose(started[0]);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"[AppRunAfterWakeup]"});

    ASSERT_TRUE(CeRunAppAtEvent(L"\\Test\\Record.exe", NOTIFICATION_EVENT_NONE));
    EXPECT_TRUE(AppsRegisteredAtEvent(NOTIFICATION_EVENT_WAKEUP).empty());
    EXPECT_TRUE(AppsRegisteredAtEvent(NOTIFICATION_EVENT_ON_AC_POWER).empty()) << "cancelled for every event";
    EXPECT_EQ(SimulateWakeUp(), 0);

    EXPECT_FALSE(CeRunAppAtEvent(nullptr, NOTIFICATION_EVENT_WAKEUP));
    EXPECT_FALSE(CeRunAppAtEvent(L"\\Test\\Record.exe", 99));
}

TEST_F(ProgramStartTest, AProgramThatIsGoneDoesNotKeepTheOthersFromWaking) {
    ASSERT_TRUE(CeRunAppAtEvent(L"\\Test\\Gone.exe", NOTIFICATION_EVENT_WAKEUP));
    ASSERT_TRUE(CeRunAppAtEvent(L"\\Test\\Record.exe", NOTIFICATION_EVENT_WAKEUP));
    std::vector<HANDLE> started;
    EXPECT_EQ(SimulateWakeUp(&started), 1);
    for (HANDLE h : started)
        WaitAndClose(h);
    EXPECT_EQ(Recorded().size(), 1u);
}
