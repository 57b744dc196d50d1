// Scripted runs: the demo program is driven by a script in virtual time; checks pass or fail the run with the
// script's line and both texts; a script with a bad line does not start the program.
#include "DemoDialog.h"

#include "platform/core/Clock.h"
#include "platform/display/DisplayMain.h"
#include "platform/display/Script.h"
#include "platform/win/Backend.h"
#include "support/ReferenceImage.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWindowSystem(); }
    void TearDown() override {
        ResetWindowSystem();
        AfxDeleteTempMaps();
        PlatformClock::DisableVirtual();
    }
    // Runs the demo with the script; the output on stderr goes to *err.
    int Run(const std::string& script, std::string* err = nullptr, bool realTime = false) {
        const std::string path = m_dir + "/demo.txt";
        std::ofstream(path) << script;
        DisplayOptions o;
        o.headless = true;
        o.script = path;
        o.shotsDir = m_dir;
        o.deviceRoot = m_dir + "/device";
        o.programArgs = {"demo"};
        o.realTime = realTime;
        ::testing::internal::CaptureStderr();
        const int rc = RunDisplay(o, demo::RunDemoProgram);
        const std::string captured = ::testing::internal::GetCapturedStderr();
        if (err)
            *err = captured;
        return rc;
    }
    TempDeviceRoot m_device{TempDeviceRoot::kLeaveCurrent}; // the run makes it its device root
    const std::string m_dir = m_device.Base();
};
} // namespace

TEST_F(ScriptRunTest, PassingScriptTapsTypesWaitsAndShoots) {
    std::string err;
    const int rc = Run("# the demo, step by step\n"
                       "expect-screen 9201\n"
                       "expect-focus 1003\n"
                       "\n"
                       "tap 60 115\n"
                       "tap 60 115\n"
                       "expect-text 1001 2\n"
                       "type Fichte 12\n"
                       "key SHIFT+A\n"
                       "expect-text 1003 Fichte 12A\n"
                       "expect-text 1004 \"\"\n"
                       "wait 500\n"
                       "expect-text 1004 tick\n"
                       "shot demo\n"
                       "quit\n"
                       "expect-text 1001 never checked\n",
                       &err);
    EXPECT_EQ(rc, 0) << err;
    Framebuffer shot;
    ASSERT_TRUE(ReadPng(m_dir + "/demo.png", shot));
    EXPECT_EQ(shot.Width(), 240);
    EXPECT_EQ(shot.Height(), 320);
}

TEST_F(ScriptRunTest, InputRunsOnNoTimerItDidNotStart) {
    // The demo's tick (every 500 ms from the start) is due within the horizon of the tap, but the tap did not set
    // it: the run does not wait for it, and the waits add up to exactly its time.
    std::string err;
    const int rc = Run("wait 200\n"
                       "tap 60 115\n"
                       "expect-text 1001 1\n"
                       "wait 249\n"
                       "expect-text 1004 \"\"\n"
                       "wait 1\n"
                       "expect-text 1004 tick\n",
                       &err);
    EXPECT_EQ(rc, 0) << err;
}

TEST_F(ScriptRunTest, InRealTimeTheClockIsTheHostsAndWaitTakesItsTime) {
    // The host's clock goes on during the run: a peer outside the program sees the time the script waits.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run("wait 300\nexpect-screen 9201\nquit\n", nullptr, true), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(PlatformClock::IsVirtual());
}

TEST(DisplayOptionsTest, RealTimeBelongsToAScriptedRun) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        bool realTime;
    };
    const Case cases[] = {
        {{"Valdrex", "--headless", "--script", "s.txt", "--real-time"}, true, true},
        {{"Valdrex", "--headless", "--script", "s.txt"}, true, false},
        {{"Valdrex", "--headless", "--real-time"}, false, false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            argv.push_back(a.data());
        DisplayOptions o;
        std::string error;
        EXPECT_EQ(ParseDisplayOptions(int(argv.size()), argv.data(), o, error), c.ok) << args.back();
        if (c.ok) {
            EXPECT_EQ(o.realTime, c.realTime) << args.back();
        }
    }
}

TEST_F(ScriptRunTest, FailedCheckNamesTheLineAndBothTexts) {
    std::string err;
    const int rc = Run("tap 60 115\n"
                       "# one tap makes 1\n"
                       "\n"
                       "expect-text 1001 5\n"
                       "tap 60 115\n",
                       &err);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find(m_dir + "/demo.txt:4: expect-text 1001: expected \"5\", found \"1\""), std::string::npos) << err;
}

TEST_F(ScriptRunTest, BadLineStopsBeforeTheProgramStarts) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"tap 1 2\nshot ../outside\n", "demo.txt:2: shot needs a plain file name"},
        {"tap 1 2\n\f\n", "demo.txt:2: unknown command \"\\x0c\""},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.script, &err), 2) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/../outside.png"));
}

TEST(ScriptParse, RejectsWhatItCannotDo) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"tapp 1 2", "unknown command \"tapp\""},
        {"tap 1", "tap needs X and Y"},
        {"tap 1 2 3", "tap needs X and Y"},
        {"key NOPE", "unknown key \"NOPE\""},
        {"key SHIFT+", "unknown key \"\""},
        {"wait soon", "wait needs milliseconds"},
        {"button 7", "button needs a number from 1 to 6"},
        {"expect-focus x", "expect-focus needs an id"},
        {"shot a/b", "shot needs a plain file name"},
        {"quit now", "quit takes nothing after it"},
        // Only blanks and tabs separate words: other control characters are part of a word, shown escaped.
        {"\v", "unknown command \"\\x0b\""},
        {" \f ", "unknown command \"\\x0c\""},
        {"tap \v5 7", "tap needs X and Y: \"tap \\x0b5 7\""},
        {"wait +5", "wait needs milliseconds"},
    };
    for (const auto& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(Script::Parse(std::string("# first\n") + c.line + "\n", "t.txt", s, error)) << c.line;
        EXPECT_EQ(error.rfind(std::string("t.txt:2: ") + c.message, 0), 0u) << error;
    }
}

TEST(ScriptParse, ReadsKeysIdsAndTexts) {
    Script s;
    std::string error;
    ASSERT_TRUE(Script::Parse("key shift+tab\nexpect-text 0x3E9   Ä ö \nexpect-text 7 \" a \"\ntype  two  blanks\n",
                              "t.txt", s, error))
        << error;
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[0].keys, (std::vector<BYTE>{VK_SHIFT, VK_TAB}));
    EXPECT_EQ(s.commands[1].id, 1001);
    EXPECT_EQ(s.commands[1].text, L"  Ä ö") << "the rest of the line, trailing blanks dropped";
    EXPECT_EQ(s.commands[2].text, L" a ");
    EXPECT_EQ(s.commands[3].text, L" two  blanks");
    EXPECT_EQ(Script::VirtualKeyFromName("VK_F12"), VK_F12);
    EXPECT_EQ(Script::VirtualKeyFromName("7"), '7');
}
