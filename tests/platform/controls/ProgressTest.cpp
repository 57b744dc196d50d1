// The progress bar: its range and position, the filled part it paints, and a class of the program that paints
// it itself in place of the control's own drawing.
#include "ControlTest.h"

#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CProgressCtrl.h"

namespace {

constexpr int kBar = 1100;

class ProgressTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Open({Control(PROGRESS_CLASS, kBar, nullptr, XYWH(10, 10, 102, 20), 0)});
    }
};

TEST_F(ProgressTest, PositionStaysInRangeAndStepsGoRound) {
    CProgressCtrl bar;
    bar.Attach(Item(kBar));
    EXPECT_EQ(bar.SetPos(150), 0);
    EXPECT_EQ(bar.GetPos(), 100);
    bar.SetRange32(10, 20);
    EXPECT_EQ(bar.GetPos(), 20);
    int lo = 0, hi = 0;
    bar.GetRange(lo, hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 20);
    bar.SetPos(18);
    bar.SetStep(4);
    EXPECT_EQ(bar.StepIt(), 18);
    EXPECT_EQ(bar.GetPos(), 12); // past the end it starts again
    EXPECT_EQ(bar.OffsetPos(-5), 12);
    EXPECT_EQ(bar.GetPos(), 10);
    bar.Detach();
}

TEST_F(ProgressTest, PaintsTheFilledPart) {
    SendMessage(Item(kBar), PBM_SETPOS, 50, 0);
    RunUntilIdle();
    const RECT r = ScreenRectOf(kBar);
    const int y = (r.top + r.bottom) / 2;
    // Inside the one-pixel frame: 100 pixels, the first half filled.
    EXPECT_EQ(Pixel(r.left, y), 0x000000u);
    EXPECT_EQ(Pixel(r.left + 1, y), 0x000080u);
    EXPECT_EQ(Pixel(r.left + 50, y), 0x000080u);
    EXPECT_EQ(Pixel(r.left + 51, y), 0xFFFFFFu);
    EXPECT_EQ(Pixel(r.right - 2, y), 0xFFFFFFu);
}

// Paints the bar green, as a framework class paints its own progress bar.
class CGreenProgress : public CWnd {
protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(0, 255, 0));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CGreenProgress, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(ProgressTest, SubclassThatPaintsReplacesTheDrawing) {
    CGreenProgress green;
    ASSERT_TRUE(green.SubclassDlgItem(kBar, &Dialog()));
    SendMessage(Item(kBar), PBM_SETPOS, 50, 0); // still the control's position, now drawn by the class
    green.Invalidate();
    RunUntilIdle();
    const RECT r = ScreenRectOf(kBar);
    for (int x = r.left; x < r.right; x += 10)
        EXPECT_EQ(Pixel(x, (r.top + r.bottom) / 2), 0x00FF00u) << x;
    EXPECT_EQ(SendMessage(Item(kBar), PBM_GETPOS, 0, 0), 50);
    green.UnsubclassWindow();
}

} // namespace
