// Stylus and keyboard input: where taps and keys go, in which order, and the characters key events make.

#include "WinTestSupport.h"

using namespace wintest;

namespace {

class InputTest : public WinTest {
protected:
    HWND MakeDialog() {
        DialogTemplate t{1,
                         L"Dlg",
                         WS_POPUP | WS_VISIBLE,
                         0,
                         XYWH(0, 0, 240, 320),
                         nullptr,
                         0,
                         {{kEdit, 100, L"", XYWH(10, 10, 100, 20), WS_VISIBLE | WS_TABSTOP, 0},
                          {kEdit, 101, L"", XYWH(10, 40, 100, 20), WS_VISIBLE | WS_TABSTOP, 0},
                          {kButton, 200, L"OK", XYWH(20, 100, 80, 30), WS_VISIBLE | WS_TABSTOP, 0}}};
        HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
        Pump(dlg);
        return dlg;
    }
};

TEST_F(InputTest, TapOnButtonGoesToButtonInClientCoordinatesAndLeavesFocus) {
    HWND dlg = MakeDialog();
    HWND edit = GetDlgItem(dlg, 100), button = GetDlgItem(dlg, 200);
    ASSERT_EQ(GetFocus(), edit);
    Log().clear();

    Tap(30, 115);
    Pump(dlg);

    EXPECT_EQ(MessagesOf(button), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CAPTURECHANGED}));
    const Rec* down = LastOf(button, WM_LBUTTONDOWN);
    ASSERT_TRUE(down);
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 15);
    EXPECT_EQ(down->wParam & MK_LBUTTON, WPARAM(MK_LBUTTON));
    EXPECT_EQ(MessagesOf(dlg), (std::vector<UINT>{WM_COMMAND}));
    EXPECT_EQ(LastOf(dlg, WM_COMMAND)->wParam, MAKEWPARAM(200, BN_CLICKED));
    EXPECT_EQ(GetFocus(), edit) << "a tap does not move the focus by itself";
}

TEST_F(InputTest, DisabledWindowSwallowsTapAndCaptureGetsReleaseOutside) {
    HWND dlg = MakeDialog();
    HWND button = GetDlgItem(dlg, 200);
    EnableWindow(button, FALSE);
    Log().clear();
    Tap(30, 115);
    Pump(dlg);
    EXPECT_TRUE(MessagesOf(button).empty());
    EXPECT_TRUE(MessagesOf(dlg).empty()) << "the tap must not fall through to the parent";

    EnableWindow(button, TRUE);
    Log().clear();
    InjectMouse(WM_LBUTTONDOWN, 30, 115);
    InjectMouse(WM_MOUSEMOVE, 200, 300);
    InjectMouse(WM_LBUTTONUP, 200, 300);
    Pump(dlg);
    EXPECT_EQ(MessagesOf(button), (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED}));
    const Rec* up = LastOf(button, WM_LBUTTONUP);
    EXPECT_EQ(GET_X_LPARAM(up->lParam), 180);
    EXPECT_EQ(GET_Y_LPARAM(up->lParam), 200);
    EXPECT_EQ(LastOf(dlg, WM_COMMAND), nullptr) << "released outside: no click";
}

TEST_F(InputTest, SecondDownBecomesDoubleClickOnlyWhenQuickCloseAndWanted) {
    struct Case {
        UINT classStyle;
        DWORD gapMs;
        int dx;
        UINT second;
    };
    const Case cases[] = {
        {CS_DBLCLKS, 200, 0, WM_LBUTTONDBLCLK},
        {CS_DBLCLKS, 500, 3, WM_LBUTTONDBLCLK},
        {CS_DBLCLKS, 501, 0, WM_LBUTTONDOWN},
        {CS_DBLCLKS, 100, 8, WM_LBUTTONDOWN},
        {0, 100, 0, WM_LBUTTONDOWN},
    };
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TestEditProc;
    wc.lpszClassName = L"TestDbl";
    ASSERT_NE(RegisterClass(&wc), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.classStyle << " gap " << c.gapMs << " dx " << c.dx);
        HWND w = CreateWindowEx(0, c.classStyle ? L"TestDbl" : kEdit, L"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                nullptr, nullptr, nullptr, nullptr);
        Pump();
        Log().clear();
        Tap(50, 50);
        Pump();
        PlatformClock::Advance(c.gapMs);
        Tap(50 + c.dx, 50);
        Pump();
        std::vector<UINT> downs;
        for (UINT m : MessagesOf(w))
            if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK)
                downs.push_back(m);
        EXPECT_EQ(downs, (std::vector<UINT>{WM_LBUTTONDOWN, c.second}));
        DestroyWindow(w);
        PlatformClock::Advance(1000);
    }
}

TEST_F(InputTest, KeyEventsBecomeCharactersOfUsLayout) {
    struct Ev {
        BYTE vk;
        bool up;
    };
    struct Case {
        const char* name;
        std::vector<Ev> events;
        std::wstring text;
    };
    const Case cases[] = {
        {"shift A", {{VK_SHIFT, false}, {'A', false}, {'A', true}, {VK_SHIFT, true}}, L"A"},
        {"plain letter", {{'A', false}, {'A', true}}, L"a"},
        {"comma", {{0xBC, false}, {0xBC, true}}, L","},
        {"shifted seven", {{VK_SHIFT, false}, {0x37, false}, {0x37, true}, {VK_SHIFT, true}}, L"&"},
        {"shifted quote", {{VK_LSHIFT, false}, {0xDE, false}, {0xDE, true}, {VK_LSHIFT, true}}, L"\""},
        {"oem keys", {{0xBA, false}, {0xBD, false}, {0xBF, false}, {0xDB, false}, {0xDC, false}}, L";-/[\\"},
        {"digits and return", {{'1', false}, {'2', false}, {VK_RETURN, false}}, L"12\r"},
        {"control keys", {{VK_BACK, false}, {VK_ESCAPE, false}, {VK_TAB, false}, {VK_SPACE, false}}, L"\b\x1b\t "},
        {"caps lock",
         {{VK_CAPITAL, false}, {VK_CAPITAL, true}, {'B', false}, {VK_CAPITAL, false}, {'B', false}},
         L"Bb"},
        {"alt and numeric pad",
         {{VK_LMENU, false},
          {VK_NUMPAD0, false},
          {VK_NUMPAD0, true},
          {VK_NUMPAD1, false},
          {VK_NUMPAD1, true},
          {VK_NUMPAD6, false},
          {VK_NUMPAD6, true},
          {VK_NUMPAD7, false},
          {VK_NUMPAD7, true},
          {VK_LMENU, true}},
         L"\u00A7"},
        {"key up makes nothing", {{'C', true}}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWindowSystem();
        HWND w =
            CreateWindowEx(0, kEdit, L"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
        ASSERT_EQ(GetFocus(), w);
        Pump();
        Log().clear();
        for (const Ev& e : c.events)
            Key(e.vk, e.up);
        Pump();
        std::wstring text;
        for (const Rec& r : Log())
            if (r.hwnd == w && r.message == WM_CHAR)
                text += wchar_t(r.wParam);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(InputTest, ShiftIsDownWhileItsKeysAreHandledAndKeysGoToFocusWhenRetrieved) {
    HWND dlg = MakeDialog();
    HWND first = GetDlgItem(dlg, 100), second = GetDlgItem(dlg, 101);
    ShiftPress('A');
    SetFocus(second); // after queueing: the keys go to the window that has the focus when they are retrieved
    Log().clear();
    MSG m;
    bool sawA = false;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_KEYDOWN && m.wParam == 'A') {
            sawA = true;
            EXPECT_LT(GetKeyState(VK_SHIFT), 0);
            EXPECT_EQ(m.hwnd, second);
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    EXPECT_TRUE(sawA);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(MessagesOf(first), std::vector<UINT>{});
    EXPECT_EQ(MessagesOf(second), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP}));
}

TEST_F(InputTest, FocusChangeOrderAndFocusLeavingHiddenOrDestroyedControl) {
    HWND dlg = MakeDialog();
    HWND first = GetDlgItem(dlg, 100), second = GetDlgItem(dlg, 101);
    Log().clear();
    EXPECT_EQ(SetFocus(second), first);
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].hwnd, first);
    EXPECT_EQ(Log()[0].message, UINT(WM_KILLFOCUS));
    EXPECT_EQ(HWND(Log()[0].wParam), second);
    EXPECT_EQ(Log()[1].hwnd, second);
    EXPECT_EQ(Log()[1].message, UINT(WM_SETFOCUS));
    EXPECT_EQ(HWND(Log()[1].wParam), first);

    ShowWindow(second, SW_HIDE);
    EXPECT_EQ(GetFocus(), dlg);
    SetFocus(first);
    DestroyWindow(first);
    EXPECT_EQ(GetFocus(), dlg);
    EnableWindow(GetDlgItem(dlg, 200), FALSE);
    SetFocus(GetDlgItem(dlg, 200)); // allowed: that is the caller's decision
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 200));
}

} // namespace
