// The test harness on the demo dialog: taps, typing and keys reach the controls; time passes only when the test
// advances it; modal boxes are answered by their button texts and recorded; a box without an answer fails the test
// and is closed; the recorder sees messages in their order.
#include "DemoDialog.h"

#include "support/MessageRecorder.h"
#include "support/ReferenceImage.h"
#include "support/ScreenTest.h"

#include <gtest/gtest-spi.h>

namespace {
class HarnessTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        demo::RegisterControls();
        ASSERT_TRUE(m_dlg.Create(demo::kScreen));
        m_dlg.ShowWindow(SW_SHOW);
        m_dlg.SetForegroundWindow();
        RunUntilIdle();
    }
    demo::CDemoDlg m_dlg;
};
} // namespace

TEST_F(HarnessTest, TapsTypingAndKeysReachTheControls) {
    EXPECT_EQ(ScreenId(), demo::kScreen);
    EXPECT_EQ(FocusId(), demo::kEdit);
    TapControl(demo::kPlus);
    TapAt(demo::kPlusCentre.x, demo::kPlusCentre.y);
    EXPECT_EQ(TextOf(demo::kCounter), L"2");
    Type(L"Kiefer ");
    PressKey('B');
    PressKeys({VK_SHIFT, 'C'});
    EXPECT_EQ(TextOf(demo::kEdit), L"Kiefer bC");
}

TEST_F(HarnessTest, TimersFireOnlyWhenTheTestAdvancesTime) {
    RunUntilIdle();
    EXPECT_EQ(TextOf(demo::kTick), L"");
    Advance(demo::kTickMs - 1);
    EXPECT_EQ(TextOf(demo::kTick), L"");
    Advance(1);
    EXPECT_EQ(TextOf(demo::kTick), L"tick");
}

TEST_F(HarnessTest, ModalBoxIsAnsweredByItsButtonText) {
    AnswerModal(L"nein");
    TapControl(demo::kAsk);
    EXPECT_EQ(TextOf(demo::kAnswer), L"NEIN");
    AnswerModal(L"JA");
    TapControl(demo::kAsk);
    EXPECT_EQ(TextOf(demo::kAnswer), L"JA");
    ASSERT_EQ(ModalBoxes().size(), 2u);
    EXPECT_EQ(ModalBoxes()[0].caption, L"Frage");
    EXPECT_TRUE(ModalBoxes()[0].Shows(L"Wirklich?"));
    EXPECT_EQ(ModalBoxes()[0].pressed, L"nein");
    EXPECT_EQ(ModalBoxes()[1].templateId, demo::kQuestion);
    EXPECT_EQ(ScreenId(), demo::kScreen) << "the box is gone";
}

TEST_F(HarnessTest, UnansweredModalBoxFailsTheTestAndIsClosed) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        TapControl(demo::kAsk);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("\"Wirklich?\""), std::string::npos)
        << failures.GetTestPartResult(0).message();
    EXPECT_EQ(TextOf(demo::kAnswer), L"?") << "the box was closed with IDCANCEL";
}

TEST_F(HarnessTest, RecorderSeesKeyMessagesInOrder) {
    MessageRecorder rec(m_dlg.GetDlgItem(demo::kEdit)->m_hWnd);
    rec.Only({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    PressKey('X');
    ASSERT_EQ(rec.Messages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP})) << rec.Names();
    EXPECT_EQ(rec.Records()[1].wParam, WPARAM('x'));
}

TEST_F(HarnessTest, ReferenceComparisonFindsTheFirstDifferentPixel) {
    const std::string path = Screenshot("harness_demo");
    ASSERT_FALSE(path.empty());
    Framebuffer screen;
    ComposeScreen(screen);
    std::string difference;
    EXPECT_TRUE(CompareWithReference(screen, path, difference)) << difference;
    screen.SetPixel(7, 3, screen.GetPixel(7, 3) ^ 0x010101);
    EXPECT_FALSE(CompareWithReference(screen, path, difference));
    EXPECT_EQ(difference.rfind("first difference at (7, 3)", 0), 0u) << difference;
}
