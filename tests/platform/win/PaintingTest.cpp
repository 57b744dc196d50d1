// Painting and composition into the screen framebuffer, checked on its pixels.

#include "WinTestSupport.h"

using namespace wintest;

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

class PaintingTest : public WinTest {
protected:
    // A full-screen red dialog with a green child at (20,20)-(120,60) and a second green child at
    // (20,200)-(120,240); a small blue box over the middle of the screen, (40,150)-(200,250).
    void SetUp() override {
        WinTest::SetUp();
        DialogTemplate screen{1,
                              L"Screen",
                              WS_POPUP | WS_VISIBLE,
                              0,
                              XYWH(0, 0, 240, 320),
                              nullptr,
                              0,
                              {{kEdit, 10, L"", XYWH(20, 20, 100, 40), WS_VISIBLE, 0},
                               {kEdit, 11, L"", XYWH(20, 200, 100, 40), WS_VISIBLE, 0}}};
        m_screen = CreateDialogIndirectParam(nullptr, &screen, nullptr, RecordingDlgProc, 0);
        SetProp(m_screen, L"brush", Brush(RGB(255, 0, 0)));
        for (int id : {10, 11})
            SetProp(GetDlgItem(m_screen, id), L"brush", Brush(RGB(0, 255, 0)));
        DialogTemplate box{2, L"Box", WS_POPUP | WS_VISIBLE, 0, XYWH(40, 150, 160, 100), nullptr, 0, {}};
        m_box = CreateDialogIndirectParam(nullptr, &box, m_screen, RecordingDlgProc, 0);
        SetProp(m_box, L"brush", Brush(RGB(0, 0, 255)));
        InvalidateRect(nullptr, nullptr, TRUE);
        Pump();
    }

    HWND m_screen = nullptr;
    HWND m_box = nullptr;
};

TEST_F(PaintingTest, SmallBoxStaysOnTopOfFullScreenDialogWhateverRepaints) {
    struct Probe {
        int x, y;
        uint32_t color;
    };
    const Probe composed[] = {{5, 5, kRed},     {30, 30, kGreen}, {100, 160, kBlue}, {30, 210, kGreen},
                              {60, 210, kBlue}, {210, 210, kRed}, {100, 300, kRed}};
    auto check = [&](const char* when) {
        for (const Probe& p : composed)
            EXPECT_EQ(Pixel(p.x, p.y), p.color) << when << " at " << p.x << "," << p.y;
    };
    check("first paint");

    // The dialog and the covered child repaint everything; the box must still be on top.
    InvalidateRect(m_screen, nullptr, TRUE);
    InvalidateRect(GetDlgItem(m_screen, 11), nullptr, TRUE);
    Pump();
    check("after the screen repainted");

    // Drawing outside WM_PAINT (through GetDC) under the box is covered again by the box.
    HDC hdc = GetDC(GetDlgItem(m_screen, 11));
    RECT all{0, 0, 100, 40};
    HBRUSH yellow = Brush(RGB(255, 255, 0));
    FillRect(hdc, &all, yellow);
    ReleaseDC(GetDlgItem(m_screen, 11), hdc);
    EXPECT_EQ(Pixel(30, 210), kYellow);
    Pump();
    EXPECT_EQ(Pixel(30, 210), kYellow) << "drawn outside the box stays";
    EXPECT_EQ(Pixel(60, 210), kBlue) << "under the box the box shows";
}

TEST_F(PaintingTest, HidingMovingAndDestroyingUncoverWhatLiesBelow) {
    ShowWindow(m_box, SW_HIDE);
    Pump();
    EXPECT_EQ(Pixel(100, 160), kRed);
    EXPECT_EQ(Pixel(60, 210), kGreen);

    ShowWindow(m_box, SW_SHOW);
    MoveWindow(m_box, 0, 0, 50, 50, TRUE);
    Pump();
    EXPECT_EQ(Pixel(10, 10), kBlue);
    EXPECT_EQ(Pixel(30, 30), kBlue);
    EXPECT_EQ(Pixel(60, 30), kGreen);
    EXPECT_EQ(Pixel(100, 160), kRed) << "the old place is repainted";

    DestroyWindow(m_box);
    Pump();
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(30, 30), kGreen);

    DestroyWindow(m_screen);
    Pump();
    EXPECT_EQ(Pixel(30, 30), ColorRefToPixel(GetSysColor(COLOR_BACKGROUND))) << "the desktop shows";
}

TEST_F(PaintingTest, PaintMessagesComeBottomUpAndOnlyForWhatIsInvalid) {
    HWND child = GetDlgItem(m_screen, 10);
    Log().clear();
    RECT part{0, 0, 10, 10};
    InvalidateRect(child, &part, FALSE);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT(WM_PAINT));
    EXPECT_EQ(m.hwnd, child);
    Pump();
    EXPECT_EQ(MessagesOf(child, true), (std::vector<UINT>{WM_PAINT}));
    EXPECT_TRUE(MessagesOf(m_screen, true).empty());
    EXPECT_TRUE(MessagesOf(m_box, true).empty()) << "the box does not overlap the child";

    InvalidateRect(m_screen, nullptr, TRUE);
    Log().clear();
    Pump();
    std::vector<HWND> order;
    for (const Rec& r : Log())
        if (r.message == WM_PAINT)
            order.push_back(r.hwnd);
    EXPECT_EQ(order, (std::vector<HWND>{m_screen, GetDlgItem(m_screen, 11), child, m_box}))
        << "the screen first, then its children, then the box over it";
}

TEST_F(PaintingTest, ChildrenOfWindowThatDrawsNothingArePaintedWhenItIsShown) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc; // no background, no painting of its own
    wc.lpszClassName = L"Bare";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND bare = CreateWindowEx(0, L"Bare", L"", WS_POPUP, 150, 10, 60, 60, nullptr, nullptr, nullptr, nullptr);
    HWND kid = CreateWindowEx(0, kEdit, L"", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, bare, nullptr, nullptr, nullptr);
    SetProp(kid, L"brush", Brush(RGB(0, 255, 0)));
    Pump();
    EXPECT_EQ(Pixel(165, 25), kRed) << "hidden: the screen shows";
    ShowWindow(bare, SW_SHOWNA);
    Pump();
    EXPECT_EQ(Pixel(165, 25), kGreen);
}

TEST_F(PaintingTest, BorderIsDrawnAroundTheClientArea) {
    HWND framed = CreateWindowEx(WS_EX_CLIENTEDGE, kEdit, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 130, 20, 80, 40,
                                 m_screen, HMENU(uintptr_t(12)), nullptr, nullptr);
    SetProp(framed, L"brush", Brush(RGB(0, 255, 0)));
    Pump();
    RECT client;
    GetClientRect(framed, &client);
    EXPECT_EQ(client.right, 80 - 6);
    EXPECT_EQ(client.bottom, 40 - 6);
    POINT origin{0, 0};
    ClientToScreen(framed, &origin);
    EXPECT_EQ(origin.x, 133);
    EXPECT_EQ(origin.y, 23);
    EXPECT_EQ(Pixel(130, 20), ColorRefToPixel(GetSysColor(COLOR_WINDOWFRAME))) << "the one-pixel border";
    EXPECT_NE(Pixel(131, 21), kGreen) << "the sunken edge";
    EXPECT_NE(Pixel(131, 21), kRed);
    EXPECT_EQ(Pixel(133, 23), kGreen) << "the client area";
    InvalidateRect(m_screen, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(130, 20), ColorRefToPixel(GetSysColor(COLOR_WINDOWFRAME))) << "redrawn over the parent";
}

TEST_F(PaintingTest, WaitCursorIsDrawnOverThePresentedFrameOnly) {
    ScriptBackend backend;
    SetDisplayBackend(&backend);
    UpdateScreen();
    ASSERT_GE(backend.presents, 1);
    const uint32_t center = backend.last.GetPixel(120, 150);
    EXPECT_EQ(center, kBlue);

    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_TRUE(wait);
    const int before = backend.presents;
    SetCursor(wait);
    EXPECT_TRUE(IsWaitCursorShown());
    EXPECT_EQ(backend.presents, before + 1) << "shown at once, without the loop";
    EXPECT_EQ(backend.last.GetPixel(120, 170), 0x000000u) << "the hourglass's bottom";
    EXPECT_EQ(Pixel(120, 170), kBlue) << "the screen itself is untouched";

    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_FALSE(IsWaitCursorShown());
    EXPECT_EQ(backend.last.GetPixel(120, 170), kBlue);
}

} // namespace
