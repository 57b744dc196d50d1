// Statics: the parent chooses their colours, SS_NOTIFY statics report taps, and bitmap statics show their image.
#include "ControlTest.h"

#include "platform/mfc/CStatic.h"

namespace {

constexpr int kTitle = 700;
constexpr int kPlain = 701;
constexpr int kNotify = 702;
constexpr int kPicture = 703;

class StaticTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Open({Control(WC_STATIC, kTitle, L"Systeminfo", XYWH(0, 0, 240, 20), SS_CENTER),
              Control(WC_STATIC, kPlain, L"Hardware:", XYWH(0, 30, 240, 20), SS_LEFT),
              Control(WC_STATIC, kNotify, L"Tippen", XYWH(0, 60, 240, 20), SS_LEFT | SS_NOTIFY),
              Control(WC_STATIC, kPicture, nullptr, XYWH(0, 90, 40, 40), SS_BITMAP)});
    }
};

TEST_F(StaticTest, ParentPaintsATitleWhiteOnBlack) {
    Dialog().invertedId = kTitle;
    InvalidateRect(Item(kTitle), nullptr, TRUE);
    RunUntilIdle();
    const RECT r = ScreenRectOf(kTitle);
    EXPECT_EQ(Pixel(r.left + 1, r.top + 1), 0x000000u);
    EXPECT_GT(CountBrightIn(kTitle, 0xC0), 20);  // the letters, light on the black face
    EXPECT_GT(CountIn(kPlain, 0xFFFFFFu), 2000); // the other static keeps the white background
    EXPECT_LT(CountIn(kPlain, 0x000000u), 300);
}

TEST_F(StaticTest, NotifyStaticReportsTapsOthersDoNot) {
    TapIn(kNotify, 10, 10);
    TapIn(kPlain, 10, 10);
    EXPECT_EQ(Dialog().CommandsOf(kNotify), (std::vector<RecordingDialog::Command>{{kNotify, STN_CLICKED}}));
    EXPECT_TRUE(Dialog().CommandsOf(kPlain).empty());
}

TEST_F(StaticTest, BitmapStaticShowsItsImage) {
    std::vector<uint32_t> red(16 * 16, 0xFF0000u);
    HBITMAP bitmap = CreateBitmapFromPixels(16, 16, red.data());
    CStatic picture;
    picture.Attach(Item(kPicture));
    EXPECT_EQ(picture.SetBitmap(bitmap), nullptr);
    EXPECT_EQ(picture.GetBitmap(), bitmap);
    RunUntilIdle();
    EXPECT_EQ(CountIn(kPicture, 0xFF0000u), 16 * 16);
    picture.SetBitmap(nullptr);
    picture.Detach();
    DeleteObject(bitmap);
}

} // namespace
