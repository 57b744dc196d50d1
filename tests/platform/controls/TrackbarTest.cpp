// The trackbar: a tap puts the thumb at the tapped position, the keys step it, and the parent hears each move
// with its scroll code.
#include "ControlTest.h"

#include "platform/mfc/CSliderCtrl.h"

namespace {

constexpr int kSlider = 800;

class TrackbarTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Open({Control(TRACKBAR_CLASS, kSlider, nullptr, XYWH(10, 10, 200, 30), WS_TABSTOP | TBS_AUTOTICKS)});
        m_slider.Attach(Item(kSlider));
        m_slider.SetRange(0, 8, TRUE);
        m_slider.SetPos(2);
        RunUntilIdle();
    }

    void TearDown() override {
        m_slider.Detach();
        ControlTest::TearDown();
    }

    // The x of a position in the control, from the channel it reports.
    int XOf(int pos) {
        RECT channel;
        m_slider.GetChannelRect(&channel);
        const int left = channel.left + 2, right = channel.right - 2;
        return left + pos * (right - left) / 8;
    }

    CSliderCtrl m_slider;
};

TEST_F(TrackbarTest, TapMovesTheThumbToTheTappedPosition) {
    TapIn(kSlider, XOf(6), 15);
    EXPECT_EQ(m_slider.GetPos(), 6);
    EXPECT_EQ(Dialog().scrolls,
              (std::vector<RecordingDialog::Scroll>{{TB_THUMBTRACK, 6}, {TB_THUMBPOSITION, 6}, {TB_ENDTRACK, 0}}));
    EXPECT_EQ(GetFocus(), Item(kSlider));
    // Beyond the ends the thumb stops at the range.
    TapIn(kSlider, 0, 15);
    EXPECT_EQ(m_slider.GetPos(), 0);
    TapIn(kSlider, 199, 15);
    EXPECT_EQ(m_slider.GetPos(), 8);
}

TEST_F(TrackbarTest, KeysStepByLineAndPage) {
    SetFocus(Item(kSlider));
    m_slider.SetPageSize(3);
    struct Step {
        BYTE vk;
        int pos;
        int code;
    };
    const Step steps[] = {{VK_RIGHT, 3, TB_LINEDOWN}, {VK_LEFT, 2, TB_LINEUP},    {VK_NEXT, 5, TB_PAGEDOWN},
                          {VK_END, 8, TB_BOTTOM},     {VK_RIGHT, 8, TB_LINEDOWN}, {VK_HOME, 0, TB_TOP}};
    for (const Step& s : steps) {
        Dialog().scrolls.clear();
        PressKey(s.vk);
        EXPECT_EQ(m_slider.GetPos(), s.pos) << int(s.vk);
        EXPECT_EQ(Dialog().scrolls, (std::vector<RecordingDialog::Scroll>{{s.code, 0}, {TB_ENDTRACK, 0}})) << int(s.vk);
    }
}

TEST_F(TrackbarTest, RangeKeepsThePositionInside) {
    m_slider.SetPos(20);
    EXPECT_EQ(m_slider.GetPos(), 8);
    m_slider.SetRange(1, 6);
    EXPECT_EQ(m_slider.GetPos(), 6);
    int lo = 0, hi = 0;
    m_slider.GetRange(lo, hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 6);
    EXPECT_EQ(m_slider.GetNumTics(), 6u);
    EXPECT_EQ(m_slider.GetPageSize(), 1); // a fifth of the range, at least one, unless it was set
}

} // namespace
