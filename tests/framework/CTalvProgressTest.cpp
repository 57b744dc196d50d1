// The progress bar's painting, pixel by pixel on two small bars (one growing to the right, one upwards), and the
// filled extent for values at and beyond the ends.
#include "framework/CTalvProgress.h"
#include "platform/controls/CommCtrl.h"
#include "platform/mfc/CDialog.h"
#include "platform/win/Backend.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr UINT kBarTemplate = 9303;
constexpr int kBar = 1052;
constexpr int kUpBar = 1015;
constexpr RECT kBarRect = XYWH(10, 10, 100, 30);
constexpr RECT kUpRect = XYWH(150, 10, 30, 100);
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

const DialogTemplate s_barTemplate{kBarTemplate,
                                   L"Balken",
                                   WS_POPUP | WS_VISIBLE,
                                   0,
                                   XYWH(0, 0, 240, 320),
                                   nullptr,
                                   0,
                                   {
                                       {PROGRESS_CLASS, UINT(kBar), L"", kBarRect, WS_VISIBLE, 0},
                                       {PROGRESS_CLASS, UINT(kUpBar), L"", kUpRect, WS_VISIBLE, 0},
                                   }};

class CBarScreen : public CDialog {
public:
    CBarScreen() : CDialog(kBarTemplate) {}
    CTalvProgress m_bar{FALSE};
    CTalvProgress m_upBar{TRUE};

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kBar, m_bar);
        DDX_Control(pDX, kUpBar, m_upBar);
    }
};

class ProgressTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterDialogTemplate(&s_barTemplate);
        m_screen = std::make_unique<CBarScreen>();
        ASSERT_TRUE(m_screen->Create(kBarTemplate));
        RunUntilIdle();
    }
    void TearDown() override {
        m_screen.reset();
        ScreenTest::TearDown();
    }

    void Show(CTalvProgress& bar, float value) {
        bar.m_fValue = value;
        bar.Invalidate();
        RunUntilIdle();
        ComposeScreen(m_frame);
    }
    uint32_t At(int x, int y) const { return m_frame.GetPixel(x, y); }
    // Pixels of the bar's inside (its 1-pixel outline left out) that are neither black nor white: the percentage.
    int TextPixels(const RECT& r) const {
        int n = 0;
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 1; x < r.right - 1; ++x)
                n += At(x, y) != kBlack && At(x, y) != kWhite;
        return n;
    }

    std::unique_ptr<CBarScreen> m_screen;
    Framebuffer m_frame;
};

TEST_F(ProgressTest, HorizontalBarFillsFromTheLeft) {
    const RECT& r = kBarRect;
    const int clearRow = r.top + 2; // above the percentage
    Show(m_screen->m_bar, 0);
    for (int x = r.left + 1; x < r.right - 1; ++x)
        ASSERT_EQ(At(x, clearRow), kWhite) << "x " << x;
    EXPECT_EQ(At(r.left, clearRow), kBlack) << "the outline";
    EXPECT_GT(TextPixels(r), 20) << "0% is written";

    Show(m_screen->m_bar, 50);
    EXPECT_EQ(At(r.left + 5, clearRow), kBlack);
    EXPECT_EQ(At(r.left + 49, clearRow), kBlack);
    EXPECT_EQ(At(r.left + 52, clearRow), kWhite);
    EXPECT_EQ(At(r.right - 3, clearRow), kWhite);

    Show(m_screen->m_bar, 100);
    for (int x = r.left; x < r.right; ++x)
        ASSERT_EQ(At(x, clearRow), kBlack) << "x " << x;
    EXPECT_GT(TextPixels(r), 20) << "100% is written over the bar";
}

TEST_F(ProgressTest, VerticalBarFillsFromTheBottom) {
    const RECT& r = kUpRect;
    const int clearColumn = r.left + 2;
    Show(m_screen->m_upBar, 25);
    EXPECT_EQ(At(clearColumn, r.bottom - 3), kBlack);
    EXPECT_EQ(At(clearColumn, r.bottom - 24), kBlack);
    EXPECT_EQ(At(clearColumn, r.bottom - 27), kWhite);
    EXPECT_EQ(At(clearColumn, r.top + 3), kWhite);
}

TEST_F(ProgressTest, FilledExtentStaysWithinTheBar) {
    struct Case {
        int size;
        float value;
        int extent;
    };
    const Case cases[] = {{215, 0, 0},
                          {215, 100, 215},
                          {215, 50, 107},
                          {200, 33.3f, 66},
                          {10, -5, 0},
                          {10, 150, 10},
                          {10, std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CTalvProgress::FilledExtent(c.size, c.value), c.extent) << c.size << " at " << c.value;
}

} // namespace
