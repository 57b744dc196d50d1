// The window manager: destruction, handles, classes (with the framework prefix), registered messages, window data.

#include "WinTestSupport.h"

#include <atomic>
#include <thread>

using namespace wintest;

namespace {

class WindowManagerTest : public WinTest {
protected:
    static HWND Popup(const wchar_t* cls = kEdit, const wchar_t* title = L"") {
        return CreateWindowEx(0, cls, title, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    }
    static HWND Child(HWND parent, UINT id) {
        return CreateWindowEx(0, kEdit, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, HMENU(uintptr_t(id)), nullptr,
                              nullptr);
    }
};

TEST_F(WindowManagerTest, DestroySendsDestroyParentFirstAndNcDestroyLastAndKillsTheHandle) {
    HWND top = Popup();
    HWND a = Child(top, 1), b = Child(top, 2);
    HWND a1 = Child(a, 3);
    SetTimer(a, 5, 100, nullptr);
    Log().clear();
    ASSERT_TRUE(DestroyWindow(top));

    std::vector<std::pair<HWND, UINT>> seen;
    for (const Rec& r : Log())
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY)
            seen.push_back({r.hwnd, r.message});
    const std::vector<std::pair<HWND, UINT>> expected = {{top, WM_DESTROY},  {a, WM_DESTROY},    {a1, WM_DESTROY},
                                                         {a1, WM_NCDESTROY}, {a, WM_NCDESTROY},  {b, WM_DESTROY},
                                                         {b, WM_NCDESTROY},  {top, WM_NCDESTROY}};
    EXPECT_EQ(seen, expected);
    for (HWND h : {top, a, b, a1})
        EXPECT_FALSE(IsWindow(h));

    // A stale handle is refused everywhere, and a new window never gets it back.
    EXPECT_EQ(SendMessage(a, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(a, WM_USER, 0, 0));
    EXPECT_FALSE(ShowWindow(a, SW_SHOW));
    EXPECT_FALSE(DestroyWindow(a));
    EXPECT_FALSE(KillTimer(a, 5)) << "its timers went with it";
    EXPECT_EQ(GetDlgItem(top, 1), nullptr);
    EXPECT_FALSE(SetWindowText(a, L"x"));
    EXPECT_EQ(GetParent(a), nullptr);
    RECT r{};
    EXPECT_FALSE(GetWindowRect(a, &r));
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(BeginPaint(a, nullptr), nullptr);
    for (int i = 0; i < 50; ++i) {
        HWND n = Popup();
        EXPECT_NE(n, top);
        EXPECT_NE(n, a);
        DestroyWindow(n);
    }
}

TEST_F(WindowManagerTest, AHandleAnotherThreadLookedUpIsRefusedThereOnceDestroyed) {
    HWND h = Popup();
    std::atomic<int> step{0};
    std::atomic<bool> knownBefore{false}, knownAfter{true};
    std::thread other([&] {
        knownBefore = IsWindow(h) != FALSE; // the other thread has looked the handle up
        step = 1;
        while (step != 2)
            std::this_thread::yield();
        knownAfter = IsWindow(h) != FALSE;
    });
    while (step != 1)
        std::this_thread::yield();
    EXPECT_TRUE(IsWindow(h));
    DestroyWindow(h);
    EXPECT_FALSE(IsWindow(h));
    step = 2;
    other.join();
    EXPECT_TRUE(knownBefore);
    EXPECT_FALSE(knownAfter);
}

LRESULT CALLBACK SelfDestroying(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) {
        DestroyWindow(h);
        return 7;
    }
    return DefWindowProc(h, m, w, l);
}

TEST_F(WindowManagerTest, WindowMayDestroyItselfWhileHandlingAMessage) {
    WNDCLASS wc{};
    wc.lpfnWndProc = SelfDestroying;
    wc.lpszClassName = L"SelfDestroying";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND h = Popup(L"SelfDestroying");
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 7);
    EXPECT_FALSE(IsWindow(h));
    HWND g = Popup(L"SelfDestroying");
    PostMessage(g, WM_USER, 0, 0);
    PostMessage(g, WM_USER + 1, 0, 0); // dropped: its window is gone by then
    Pump();
    EXPECT_FALSE(IsWindow(g));
}

TEST_F(WindowManagerTest, FrameworkClassIsKnownWithItsPrefix) {
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = L"clsValdrex";
    ASSERT_TRUE(RegisterFrameworkClass(&wc));
    EXPECT_FALSE(RegisterFrameworkClass(&wc)) << "registered twice";
    HWND main =
        CreateWindowEx(0x300, L"clsValdrex", L"Valdrex", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(main);
    wchar_t name[32];
    GetClassName(main, name, 32);
    EXPECT_EQ(std::wstring(name), L"WCE_clsValdrex");
    EXPECT_EQ(FindWindow(L"WCE_clsValdrex", nullptr), main);
    EXPECT_EQ(FindWindow(L"wce_CLSVALDREX", L"valdrex"), main);
    EXPECT_EQ(FindWindow(L"clsValdrex", nullptr), nullptr);
    EXPECT_EQ(FindWindow(L"WCE_clsValdrex", L"Other"), nullptr);
    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(nullptr, L"clsValdrex", &info));
    EXPECT_EQ(info.style, UINT(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    EXPECT_FALSE(UnregisterClass(L"clsValdrex", nullptr)) << "a window of the class exists";
    DestroyWindow(main);
    EXPECT_TRUE(UnregisterClass(L"WCE_clsValdrex", nullptr));
}

TEST_F(WindowManagerTest, RegisteredMessagesAreStablePerName) {
    UINT a = RegisterWindowMessage(L"WM_TALVO_MESSAGE");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage(L"wm_talvo_message"), a);
    EXPECT_NE(RegisterWindowMessage(L"WM_OTHER_MESSAGE"), a);
    // Beyond ASCII the names follow the device's case rule too: umlauts have capitals, dotless i is not I.
    EXPECT_EQ(RegisterWindowMessage(L"WM_GR\u00d6SSE"), RegisterWindowMessage(L"wm_gr\u00f6sse"));
    EXPECT_NE(RegisterWindowMessage(L"WM_L\u0131ST"), RegisterWindowMessage(L"WM_LIST"));
    EXPECT_EQ(RegisterWindowMessage(L""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST_F(WindowManagerTest, WindowDataSubclassingAndTree) {
    HWND top = Popup(kEdit, L"Titel");
    HWND a = Child(top, 10), b = Child(top, 20);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a) << "window order is creation order";
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetParent(a), top);
    EXPECT_EQ(GetDlgCtrlID(b), 20);
    EXPECT_TRUE(IsChild(top, b));

    SetWindowLongPtr(a, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtr(a, GWLP_USERDATA), 1234);
    int object = 0;
    SetWindowObject(a, &object);
    EXPECT_EQ(GetWindowObject(a), &object);
    SetProp(a, L"Key", HANDLE(uintptr_t(5)));
    EXPECT_EQ(GetProp(a, L"KEY"), HANDLE(uintptr_t(5)));

    static WNDPROC s_old = nullptr;
    s_old = WNDPROC(SetWindowLongPtr(a, GWLP_WNDPROC, LONG_PTR(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                         if (m == WM_GETTEXTLENGTH)
                                             return 99;
                                         return CallWindowProc(s_old, h, m, w, l);
                                     })));
    EXPECT_EQ(s_old, TestEditProc);
    EXPECT_EQ(GetWindowTextLength(a), 99);
    SetWindowText(a, L"abc");
    wchar_t text[8];
    EXPECT_EQ(GetWindowText(a, text, 3), 2) << "truncated to the buffer";
    EXPECT_EQ(std::wstring(text), L"ab");

    wchar_t title[16];
    GetWindowText(top, title, 16);
    EXPECT_EQ(std::wstring(title), L"Titel");
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
}

TEST_F(WindowManagerTest, CreationHookRunsBeforeCreationMessagesOnce) {
    static std::vector<UINT> s_seenByHook;
    SetNextWindowCreateHook(
        [](HWND h, LPCREATESTRUCT cs, void* ctx) {
            s_seenByHook = MessagesOf(h, true);
            SetWindowObject(h, ctx);
            EXPECT_EQ(std::wstring(cs->lpszName), L"hooked");
        },
        &s_seenByHook);
    HWND h = Popup(kEdit, L"hooked");
    HWND other = Popup();
    EXPECT_TRUE(s_seenByHook.empty()) << "no message before the hook";
    EXPECT_EQ(GetWindowObject(h), &s_seenByHook);
    EXPECT_EQ(GetWindowObject(other), nullptr);
    EXPECT_EQ(MessagesOf(h, true).front(), UINT(WM_NCCREATE));
}

} // namespace
