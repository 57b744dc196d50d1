// The test harness on the demo dialog: taps, typing and keys reach the controls; time passes only when the test
// advances it; modal boxes are answered by their button texts and recorded; a box without an answer fails the test
// and is closed; the recorder sees messages in their order.
#include "DemoDialog.h"

#include "support/MessageRecorder.h"
#include "support/ReferenceImage.h"
#include "support/ScreenTest.h"

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <vector>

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

// A reference that differs in one pixel fails the comparison, names that pixel and writes the three panels; the
// reference itself stays as it was.
TEST_F(HarnessTest, OnePixelOffItsReferenceFailsWithTheThreePanels) {
    ExpectMatchesReference("harness/demo");
    if (UpdatingReferences())
        GTEST_SKIP() << "the references are being rewritten";
    Framebuffer screen;
    ComposeScreen(screen);
    const std::string refPath = ReferenceDir() + "/harness/demo.png";
    Framebuffer before;
    ASSERT_TRUE(ReadPng(refPath, before));
    screen.SetPixel(7, 3, screen.GetPixel(7, 3) ^ 0x00FF00);

    const ::testing::AssertionResult result = MatchesReference(screen, "harness/demo");
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("first differing pixel at (7, 3)"), std::string::npos) << message;
    EXPECT_NE(message.find("1 pixel(s) differ"), std::string::npos) << message;

    Framebuffer panels;
    ASSERT_TRUE(ReadPng(TestOutputDir() + "/harness/demo.mismatch.png", panels)) << message;
    const int w = screen.Width(), gap = (panels.Width() - 3 * w) / 2;
    ASSERT_EQ(panels.Height(), screen.Height());
    EXPECT_GT(gap, 0);
    EXPECT_EQ(panels.GetPixel(7, 3), screen.GetPixel(7, 3)) << "the picture as drawn";
    EXPECT_EQ(panels.GetPixel(w + gap + 7, 3), before.GetPixel(7, 3)) << "the reference";
    EXPECT_EQ(panels.GetPixel(2 * (w + gap) + 7, 3), 0xFF00FFu) << "the difference";
    EXPECT_EQ(panels.GetPixel(2 * (w + gap) + 9, 3), 0xFFB0FFu) << "the ring around it";
    EXPECT_NE(panels.GetPixel(2 * (w + gap) + 20, 3), 0xFF00FFu) << "the rest is the reference, faded";

    Framebuffer after;
    ASSERT_TRUE(ReadPng(refPath, after));
    EXPECT_EQ(std::vector<uint32_t>(after.Pixels(), after.Pixels() + after.Width() * after.Height()),
              std::vector<uint32_t>(before.Pixels(), before.Pixels() + before.Width() * before.Height()))
        << "a failing comparison never touches the reference";

    // Equal again: the comparison passes and the panels of the failure are gone.
    screen.SetPixel(7, 3, screen.GetPixel(7, 3) ^ 0x00FF00);
    EXPECT_TRUE(MatchesReference(screen, "harness/demo"));
    EXPECT_FALSE(std::filesystem::exists(TestOutputDir() + "/harness/demo.mismatch.png"));
}

TEST_F(HarnessTest, APictureWithoutReferenceFailsAndMakesNone) {
    if (UpdatingReferences())
        GTEST_SKIP() << "the references are being rewritten";
    Framebuffer screen;
    ComposeScreen(screen);
    const ::testing::AssertionResult result = MatchesReference(screen, "harness/never_made");
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("no reference"), std::string::npos) << result.message();
    EXPECT_FALSE(std::filesystem::exists(ReferenceDir() + "/harness/never_made.png"));
    EXPECT_TRUE(std::filesystem::exists(TestOutputDir() + "/harness/never_made.png")) << "the picture, for looking";
}
