// Shared pieces of the window-system tests: the message recorder of the test windows, two small test controls (an
// edit-like control whose WM_GETDLGCODE answer the test chooses, and a push button that clicks on release), a
// fixture on the virtual clock, a pump, key helpers and a scripted display backend.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Clock.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/Backend.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/WinUser.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace wintest {

using Rec = MessageRecorder::Record;

// Every message of the test windows, in order across windows: their procedures hand each one to the recorder.
inline MessageRecorder& Recorder() {
    static MessageRecorder s_recorder;
    return s_recorder;
}
inline std::vector<Rec>& Log() {
    return Recorder().Records();
}

// The messages one window received, in order, leaving out what painting and creation add.
inline std::vector<UINT> MessagesOf(HWND h, bool all = false) {
    std::vector<UINT> out;
    for (const Rec& r : Log()) {
        if (r.hwnd != h)
            continue;
        if (!all && (r.message == WM_PAINT || r.message == WM_ERASEBKGND || r.message == WM_GETDLGCODE ||
                     r.message == WM_CTLCOLORDLG || r.message == WM_NCPAINT))
            continue;
        out.push_back(r.message);
    }
    return out;
}

inline const Rec* LastOf(HWND h, UINT msg) {
    for (auto it = Log().rbegin(); it != Log().rend(); ++it)
        if (it->hwnd == h && it->message == msg)
            return &*it;
    return nullptr;
}

inline const wchar_t* const kEdit = L"TestEdit";
inline const wchar_t* const kButton = L"TestButton";

// A window painted in one colour: the "brush" property, else the class brush.
inline LRESULT EraseWithProp(HWND h, HDC hdc) {
    if (HBRUSH b = HBRUSH(GetProp(h, L"brush"))) {
        RECT r;
        GetClipBox(hdc, &r);
        FillRect(hdc, &r, b);
        return 1;
    }
    return 0;
}

inline LRESULT CALLBACK TestEditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    Recorder().Add(h, m, w, l);
    switch (m) {
    case WM_GETDLGCODE: {
        HANDLE code = GetProp(h, L"code");
        return code ? LRESULT(uintptr_t(code) - 1) : (DLGC_WANTARROWS | DLGC_WANTCHARS);
    }
    case WM_ERASEBKGND:
        if (EraseWithProp(h, HDC(w)))
            return 1;
        break;
    default:
        break;
    }
    return DefWindowProc(h, m, w, l);
}

inline void SetDlgCode(HWND h, UINT code) {
    SetProp(h, L"code", HANDLE(uintptr_t(code) + 1));
}

inline LRESULT CALLBACK TestButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    Recorder().Add(h, m, w, l);
    switch (m) {
    case WM_GETDLGCODE:
        return DLGC_BUTTON | ((GetWindowLong(h, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON
                                                                                              : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
        SetWindowLong(h, GWL_STYLE, LONG((GetWindowLong(h, GWL_STYLE) & ~BS_TYPEMASK) | (w & BS_TYPEMASK)));
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(h);
        return 0;
    case WM_LBUTTONUP: {
        if (GetCapture() != h)
            return 0;
        ReleaseCapture();
        RECT r;
        GetClientRect(h, &r);
        if (PtInRect(&r, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}))
            SendMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED), LPARAM(h));
        return 0;
    }
    case WM_ERASEBKGND:
        if (EraseWithProp(h, HDC(w)))
            return 1;
        break;
    default:
        break;
    }
    return DefWindowProc(h, m, w, l);
}

// Records every message of a dialog, answers WM_CTLCOLORDLG with the dialog's "brush" property and lets the
// dialog manager set the first focus.
inline INT_PTR CALLBACK RecordingDlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    Recorder().Add(h, m, w, l);
    switch (m) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CTLCOLORDLG:
        if (HBRUSH b = HBRUSH(GetProp(h, L"brush")))
            return INT_PTR(b);
        return FALSE;
    default:
        return FALSE;
    }
}

class WinTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformClock::EnableVirtual(1000);
        ResetWindowSystem(true);
        Log().clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = TestEditProc;
        wc.hbrBackground = HBRUSH(uintptr_t(COLOR_WINDOW + 1));
        wc.lpszClassName = kEdit;
        ASSERT_NE(RegisterClass(&wc), 0);
        wc.lpfnWndProc = TestButtonProc;
        wc.lpszClassName = kButton;
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    void TearDown() override {
        SetDisplayBackend(nullptr);
        ResetWindowSystem(true);
        for (HBRUSH b : m_brushes)
            DeleteObject(b);
        Log().clear();
    }

    HBRUSH Brush(COLORREF c) {
        m_brushes.push_back(CreateSolidBrush(c));
        return m_brushes.back();
    }

    // Runs the loop until nothing is left, giving keys to the dialog manager of dlg.
    static int Pump(HWND dlg = nullptr) {
        MSG m;
        int n = 0;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            ++n;
            if (m.message == WM_QUIT)
                break;
            if (!dlg || !IsDialogMessage(dlg, &m)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
        }
        return n;
    }

    static void Tap(int x, int y) {
        InjectMouse(WM_LBUTTONDOWN, x, y);
        InjectMouse(WM_LBUTTONUP, x, y);
    }
    static void Key(BYTE vk, bool up = false) { keybd_event(vk, 0, KEYEVENTF_SILENT | (up ? KEYEVENTF_KEYUP : 0), 0); }
    static void Press(BYTE vk) {
        Key(vk);
        Key(vk, true);
    }
    static void ShiftPress(BYTE vk) {
        Key(VK_SHIFT);
        Press(vk);
        Key(VK_SHIFT, true);
    }

    static uint32_t Pixel(int x, int y) { return Framebuffer::Screen().GetPixel(x, y); }

private:
    std::vector<HBRUSH> m_brushes;
};

// A backend that plays a script whenever the loop is idle, and keeps the last frame presented.
class ScriptBackend : public IDisplayBackend {
public:
    std::function<void(int call)> onIdle;
    int idleCalls = 0;
    int wakes = 0;
    int presents = 0;
    Framebuffer last;

    void WaitForInput(DWORD) override {
        ++idleCalls;
        if (onIdle && idleCalls < 50) {
            onIdle(idleCalls);
            return;
        }
        // Nothing more to do: end whatever loop waits, rather than hang the test.
        ADD_FAILURE() << "the loop waited with nothing left to do";
        PostQuitMessage(99);
    }
    void Wake() override { ++wakes; }
    void Present(const Framebuffer& frame) override {
        ++presents;
        last = frame;
    }
};

} // namespace wintest
