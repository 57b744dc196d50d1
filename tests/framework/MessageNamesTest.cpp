// The keyboard engine's messages by name in the platform's message trace: a keyboard screen names them, and a key
// typed into a field shows them by name around the new text.
#include "KeyboardFixture.h"

#include "platform/win/Backend.h"

#include <gtest/gtest.h>

#include <string>

using namespace talvtest;

namespace {

const CTalvKey kKeys[] = {
    CTalvKey(0, 0, 240, 40, L"XY", kField, 0, 0, 0),
    CTalvKey(0),
};

class KeyboardMessageNames : public FrameworkTest {
protected:
    void TearDown() override {
        SetMessageTrace(false);
        FrameworkTest::TearDown();
    }
    CTalvKeyboard m_kb{0, 160, 240, 160, kKeys, 0, 0};
};

TEST_F(KeyboardMessageNames, AKeyboardScreenNamesTheEngineMessages) {
    OpenScreen(&m_kb);
    const struct {
        UINT message;
        const char* name;
    } cases[] = {
        {WM_TALV_BEFOREINPUT, "WM_TALV_BEFOREINPUT"},
        {WM_TALV_AFTERINPUT, "WM_TALV_AFTERINPUT"},
        {WM_TALV_SETKEYBOARD, "WM_TALV_SETKEYBOARD"},
        {WM_TALV_SHIFTLOCK, "WM_TALV_SHIFTLOCK"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetMessageName(c.message), c.name);
}

TEST_F(KeyboardMessageNames, TheTraceOfAKeyShowsThemByName) {
    OpenScreen(&m_kb);
    ::testing::internal::CaptureStderr();
    SetMessageTrace(true);
    TapKey(m_kb, 0);
    SetMessageTrace(false);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(TextOf(kField), L"XY");
    EXPECT_NE(out.find("send     WM_TALV_BEFOREINPUT"), std::string::npos) << out;
    EXPECT_NE(out.find("send     WM_TALV_AFTERINPUT"), std::string::npos) << out;
    EXPECT_EQ(out.find("0x1401"), std::string::npos) << "no number where a name is known";
}

} // namespace
