// Modal loops: a modal dialog over a modeless screen, and the message box, driven through a scripted backend
// that acts whenever the nested loop has nothing left to do.

#include "WinTestSupport.h"

using namespace wintest;

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;
constexpr UINT WM_RUN_MODAL = WM_APP + 1;

const DialogTemplate g_box{20,
                           L"Box",
                           WS_POPUP | WS_VISIBLE,
                           0,
                           XYWH(40, 100, 160, 80),
                           nullptr,
                           0,
                           {{kButton, IDOK, L"OK", XYWH(20, 40, 120, 30), WS_VISIBLE | WS_TABSTOP, 0}}};
INT_PTR g_result = -100;

INT_PTR CALLBACK BoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_INITDIALOG:
        SetProp(h, L"brush", HANDLE(l));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(w) == IDOK)
            EndDialog(h, 42);
        return TRUE;
    default:
        return RecordingDlgProc(h, m, w, l);
    }
}

INT_PTR CALLBACK ScreenProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_RUN_MODAL) {
        g_result = DialogBoxIndirectParam(nullptr, &g_box, h, BoxProc, l);
        return TRUE;
    }
    return RecordingDlgProc(h, m, w, l);
}

class ModalTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        DialogTemplate t{1,
                         L"Screen",
                         WS_POPUP | WS_VISIBLE,
                         0,
                         XYWH(0, 0, 240, 320),
                         nullptr,
                         0,
                         {{kEdit, 100, L"", XYWH(10, 10, 100, 20), WS_VISIBLE | WS_TABSTOP, 0},
                          {kEdit, 101, L"", XYWH(10, 280, 100, 20), WS_VISIBLE | WS_TABSTOP, 0}}};
        m_screen = CreateDialogIndirectParam(nullptr, &t, nullptr, ScreenProc, 0);
        SetProp(m_screen, L"brush", Brush(RGB(255, 0, 0)));
        Pump(m_screen);
        SetDisplayBackend(&m_backend);
        g_result = -100;
    }

    static HWND FindButton(HWND box, const std::wstring& text) {
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            wchar_t buf[32];
            GetWindowText(c, buf, 32);
            if (text == buf)
                return c;
        }
        return nullptr;
    }
    static void TapWindow(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    HWND m_screen = nullptr;
    ScriptBackend m_backend;
};

TEST_F(ModalTest, ModalDialogOverModelessScreenReturnsResultAndScreenRepaints) {
    HWND second = GetDlgItem(m_screen, 101);
    SetFocus(second);
    HWND box = nullptr;
    m_backend.onIdle = [&](int call) {
        ASSERT_EQ(call, 1);
        box = GetActiveWindow();
        EXPECT_NE(box, m_screen);
        EXPECT_FALSE(IsWindowEnabled(m_screen)) << "the owner is disabled while the box is up";
        EXPECT_EQ(GetFocus(), GetDlgItem(box, IDOK));
        EXPECT_EQ(m_backend.last.GetPixel(60, 110), kBlue) << "the box is presented over the screen";
        EXPECT_EQ(m_backend.last.GetPixel(20, 110), kRed);
        Tap(20, 15); // on the disabled screen's edit: swallowed
        Press(VK_RETURN);
    };
    PostMessage(m_screen, WM_RUN_MODAL, 0, LPARAM(Brush(RGB(0, 0, 255))));
    Log().clear();
    Pump(m_screen);

    EXPECT_EQ(g_result, 42);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(m_screen));
    EXPECT_EQ(GetActiveWindow(), m_screen);
    EXPECT_EQ(GetFocus(), second) << "the focus returns to the control that had it";
    EXPECT_EQ(LastOf(GetDlgItem(m_screen, 100), WM_LBUTTONDOWN), nullptr);
    EXPECT_EQ(Pixel(60, 110), kRed) << "the screen repainted where the box was";
    EXPECT_EQ(m_backend.last.GetPixel(60, 110), kRed);
}

// A tap held in another window when a box opens (a box owned by the screen, the stylus captured by a second
// window): that window is told to cancel and loses the capture, so the release goes to the box.
TEST_F(ModalTest, AModalBoxTakesTheCaptureFromAWindowOutsideIt) {
    DialogTemplate other{2, L"Other", WS_POPUP | WS_VISIBLE, 0, XYWH(0, 200, 240, 120), nullptr, 0, {}};
    HWND holder = CreateDialogIndirectParam(nullptr, &other, nullptr, RecordingDlgProc, 0);
    Pump(holder);
    SetCapture(holder);
    bool captured = true;
    m_backend.onIdle = [&](int) {
        captured = GetCapture() == holder;
        Press(VK_RETURN);
    };
    Log().clear();
    PostMessage(m_screen, WM_RUN_MODAL, 0, LPARAM(Brush(RGB(0, 0, 255))));
    Pump(m_screen);
    EXPECT_EQ(g_result, 42);
    EXPECT_FALSE(captured) << "no capture outside the box while it is up";
    EXPECT_NE(LastOf(holder, WM_CANCELMODE), nullptr);
    EXPECT_NE(LastOf(holder, WM_CAPTURECHANGED), nullptr);
    DestroyWindow(holder);
}

// Bringing the owner of a running modal box to the front brings the box, which keeps the focus: the owner is
// disabled and only the box can be answered.
TEST_F(ModalTest, TheOwnerOfAModalBoxComesToTheFrontWithTheBoxOverIt) {
    HWND other =
        CreateWindowEx(0, kEdit, L"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    HWND box = nullptr;
    bool boxInFront = false, boxFocused = false;
    m_backend.onIdle = [&](int) {
        box = GetActiveWindow();
        SetForegroundWindow(other);    // another program comes over the box
        SetForegroundWindow(m_screen); // and the program is brought back
        boxInFront = GetForegroundWindow() == box;
        boxFocused = GetFocus() == GetDlgItem(box, IDOK);
        Press(VK_RETURN);
    };
    PostMessage(m_screen, WM_RUN_MODAL, 0, LPARAM(Brush(RGB(0, 0, 255))));
    Pump(m_screen);
    EXPECT_EQ(g_result, 42) << "the box was answered by key";
    EXPECT_TRUE(boxInFront);
    EXPECT_TRUE(boxFocused);
    DestroyWindow(other);
}

// A box raised during a long operation (the wait cursor set) shows the arrow, and the wait cursor comes back when
// it closes, for the rest of the operation.
TEST_F(ModalTest, ABoxShowsTheArrowOverAWaitAndTheWaitComesBack) {
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    for (HCURSOR before : {wait, arrow}) {
        SetCursor(before);
        HCURSOR during = nullptr;
        m_backend.idleCalls = 0;
        m_backend.onIdle = [&](int) {
            during = GetCursor();
            Press(VK_RETURN);
        };
        PostMessage(m_screen, WM_RUN_MODAL, 0, LPARAM(Brush(RGB(0, 0, 255))));
        Pump(m_screen);
        EXPECT_EQ(g_result, 42);
        EXPECT_EQ(during, arrow);
        EXPECT_EQ(GetCursor(), before);
    }
    SetCursor(nullptr);
}

TEST_F(ModalTest, EndDialogDuringInitDialogSkipsTheLoop) {
    static const DialogTemplate s_quick{21, L"Quick", WS_POPUP | WS_VISIBLE, 0, XYWH(0, 0, 50, 50), nullptr, 0, {}};
    INT_PTR r = DialogBoxIndirectParam(
        nullptr, &s_quick, m_screen,
        [](HWND h, UINT m, WPARAM, LPARAM) -> INT_PTR {
            if (m == WM_INITDIALOG)
                EndDialog(h, 5);
            return FALSE;
        },
        0);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(m_backend.idleCalls, 0);
    EXPECT_TRUE(IsWindowEnabled(m_screen));
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(31337), m_screen, BoxProc, 0), -1) << "no such template";
}

TEST_F(ModalTest, MessageBoxAnswersByButtonReturnAndEscape) {
    struct Case {
        const char* name;
        UINT type;
        std::vector<std::wstring> buttons;
        std::vector<std::wstring> script; // per idle call: "<key>" or a button text to tap
        int result;
    };
    const Case cases[] = {
        {"tap no", MB_YESNO | MB_ICONQUESTION, {L"Ja", L"Nein"}, {L"Nein"}, IDNO},
        {"return presses the default", MB_YESNO | MB_DEFBUTTON2, {L"Ja", L"Nein"}, {L"<return>"}, IDNO},
        {"escape is ignored without cancel", MB_YESNO, {L"Ja", L"Nein"}, {L"<escape>", L"Ja"}, IDYES},
        {"escape cancels", MB_OKCANCEL, {L"OK", L"Abbrechen"}, {L"<escape>"}, IDCANCEL},
        {"escape in an OK box is OK", MB_OK | MB_ICONEXCLAMATION, {L"OK"}, {L"<escape>"}, IDOK},
        {"three buttons", MB_YESNOCANCEL, {L"Ja", L"Nein", L"Abbrechen"}, {L"Abbrechen"}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecordedBeeps();
        m_backend.idleCalls = 0;
        m_backend.onIdle = [&](int call) {
            HWND box = GetActiveWindow();
            ASSERT_NE(box, m_screen);
            if (call == 1) {
                for (const std::wstring& b : c.buttons)
                    EXPECT_TRUE(FindButton(box, b)) << CString(b.c_str()).ToUtf8();
            }
            ASSERT_LE(size_t(call), c.script.size());
            const std::wstring& step = c.script[size_t(call) - 1];
            if (step == L"<return>")
                Press(VK_RETURN);
            else if (step == L"<escape>")
                Press(VK_ESCAPE);
            else if (HWND b = FindButton(box, step))
                TapWindow(b);
        };
        int r = MessageBox(m_screen, L"Programm beenden?", L"Frage", c.type);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(GetRecordedBeeps(), std::vector<UINT>{c.type & MB_ICONMASK});
        EXPECT_EQ(GetActiveWindow(), m_screen);
        EXPECT_TRUE(IsWindowEnabled(m_screen));
        Pump(m_screen);
        EXPECT_EQ(Pixel(120, 160), kRed) << "nothing of the box is left on the screen";
    }
}

} // namespace
