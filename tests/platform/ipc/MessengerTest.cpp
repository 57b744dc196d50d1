// The built Messenger against a stand-in of the main program: a main window of class WCE_clsValdrex with a focused
// control. Each command line gives exactly one effect, or none; Messenger always ends with 0, and without a running
// main program it changes nothing on the device.
#include "IpcFixture.h"

#include "platform/core/CString.h"
#include "support/ChildProcess.h"

#include <filesystem>
#include <utility>

using namespace ipctest;
namespace fs = std::filesystem;

namespace {

class MessengerTest : public IpcFixture {
protected:
    // The program started from the host with the device root in its environment (no device path, no fixture);
    // its exit code, or -1.
    static int RunOnRoot(std::vector<std::string> args, const std::string& root) {
        ChildProcess messenger;
        if (!messenger.Start(std::move(args),
                             ChildProcess::Options().Set({"VALDREX_DEVICE_ROOT=" + root}).LeaveOut({"VALDREX_*"})))
            return -1;
        return messenger.Wait();
    }
};

enum class Effect { KeyUp, KeyDown, Message, Nothing };

struct Case {
    const wchar_t* commandLine;
    Effect effect;
    LPARAM lParam;
};

} // namespace

TEST_F(MessengerTest, EachCommandLineHasItsOneEffect) {
    const Case cases[] = {
        {L"\\Valdrex\\Messenger.exe U", Effect::KeyUp, 0},
        {L"\\Valdrex\\Messenger.exe u", Effect::KeyUp, 0},
        {L"\\Valdrex\\Messenger.exe D", Effect::KeyDown, 0},
        {L"\\Valdrex\\Messenger.exe d", Effect::KeyDown, 0},
        {L"\\Valdrex\\Messenger.exe I", Effect::Message, 4},
        {L"\\Valdrex\\Messenger.exe k", Effect::Message, 3},
        {L"\\Valdrex\\Messenger.exe", Effect::Message, 51},
        {L"\\Valdrex\\Messenger.exe Dx", Effect::Message, 51},
        {L"\\Valdrex\\Messenger.exe AppRunAfterWakeup", Effect::Message, 51},
        {L"\\Valdrex\\Messenger.exe x", Effect::Nothing, 0},
    };
    HWND main = CreateMainWindow(L"clsValdrex", L"Valdrex");
    const UINT message = RegisterWindowMessage(L"WM_TALVO_MESSAGE");
    for (const Case& c : cases) {
        const size_t keysBefore = ReceivedBy(FocusChild()).size();
        const size_t messagesBefore = ReceivedBy(main).size();
        SCOPED_TRACE(testing::Message() << CString(c.commandLine).ToUtf8());
        ASSERT_EQ(Run(c.commandLine), 0);

        const std::vector<Received> keys = ReceivedBy(FocusChild());
        const std::vector<Received> messages = ReceivedBy(main);
        const bool key = c.effect == Effect::KeyUp || c.effect == Effect::KeyDown;
        ASSERT_EQ(keys.size() - keysBefore, key ? 1u : 0u);
        ASSERT_EQ(messages.size() - messagesBefore, c.effect == Effect::Message ? 1u : 0u);
        if (key) {
            EXPECT_EQ(keys.back().message, UINT(WM_KEYDOWN)) << "a key-down only";
            EXPECT_EQ(keys.back().wParam, WPARAM(c.effect == Effect::KeyUp ? VK_UP : VK_DOWN));
        }
        if (c.effect == Effect::Message) {
            EXPECT_EQ(messages.back().message, message);
            EXPECT_EQ(messages.back().wParam, 0u);
            EXPECT_EQ(messages.back().lParam, c.lParam);
        }
    }
}

TEST_F(MessengerTest, DoesNothingWhenTheMainProgramDoesNotRun) {
    // Another program's window is there, but not the main program's: the key goes nowhere.
    HWND other = CreateMainWindow(L"clsOther");
    for (const wchar_t* line : {L"\\Valdrex\\Messenger.exe U", L"\\Valdrex\\Messenger.exe"})
        EXPECT_EQ(Run(line), 0);
    EXPECT_TRUE(ReceivedBy(FocusChild()).empty());
    EXPECT_TRUE(ReceivedBy(other).empty());
}

TEST_F(MessengerTest, LeavesADeviceRootWithoutARunningProgramAsItIs) {
    // Started by hand on a device root that does not exist, or on one no program has prepared: nothing is created.
    const std::string missing = Root() + "-missing/device";
    const std::string empty = Root() + "-empty";
    fs::create_directories(empty);
    for (const std::string& root : {missing, empty}) {
        SCOPED_TRACE(root);
        for (const char* letter : {"D", ""}) {
            std::vector<std::string> args = {VALDREX_BINARY_DIR "/bin/Messenger"};
            if (*letter)
                args.emplace_back(letter);
            EXPECT_EQ(RunOnRoot(args, root), 0);
        }
    }
    EXPECT_FALSE(fs::exists(fs::path(missing).parent_path()));
    EXPECT_TRUE(fs::is_empty(empty));
    fs::remove_all(empty);
}
