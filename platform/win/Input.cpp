// Keyboard and stylus input: key events (keybd_event) and stylus events (InjectMouse, mouse_event) enter the
// queue in order and are given their target when retrieved: keys go to the focus window (else the active
// window), the stylus to the capture window or the topmost visible window under it. The key-state table that
// GetKeyState reads follows the key messages as they are retrieved. TranslateMessage makes characters with a US
// layout, and Alt + numeric pad digits give the character of that code (code page 1252).
// Left out on purpose: other keyboard layouts and dead keys, auto-repeat, mouse buttons other than the stylus,
// the key click (KEYEVENTF_SILENT is accepted; nothing clicks without it either).

#include "platform/win/WinInternal.h"

#include "platform/win/RemoteWindows.h"

#include "platform/core/CString.h"
#include "platform/core/Clock.h"

#include <cstdlib>

namespace win {

namespace {

constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

// The one key a pair of left/right keys stands for in key messages.
BYTE GenericKey(BYTE vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

void ApplyKey(BYTE* table, BYTE vk, bool up) {
    BYTE generic = GenericKey(vk);
    for (BYTE k : {vk, generic}) {
        if (up) {
            table[k] &= BYTE(~0x80);
        } else {
            if (!(table[k] & 0x80))
                table[k] ^= 0x01; // toggled on each press
            table[k] |= 0x80;
        }
        if (k == generic)
            break;
    }
}

bool Down(const BYTE* table, BYTE vk) {
    return (table[vk] & 0x80) != 0;
}

struct OemKey {
    BYTE vk;
    wchar_t normal;
    wchar_t shifted;
};
constexpr OemKey kOemKeys[] = {
    {VK_OEM_1, L';', L':'},      {VK_OEM_PLUS, L'=', L'+'}, {VK_OEM_COMMA, L',', L'<'}, {VK_OEM_MINUS, L'-', L'_'},
    {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'},    {VK_OEM_3, L'`', L'~'},     {VK_OEM_4, L'[', L'{'},
    {VK_OEM_5, L'\\', L'|'},     {VK_OEM_6, L']', L'}'},    {VK_OEM_7, L'\'', L'"'},    {VK_SPACE, L' ', L' '},
    {VK_MULTIPLY, L'*', L'*'},   {VK_ADD, L'+', L'+'},      {VK_SUBTRACT, L'-', L'-'},  {VK_DECIMAL, L'.', L'.'},
    {VK_DIVIDE, L'/', L'/'},     {VK_TAB, L'\t', L'\t'},    {VK_ESCAPE, 0x1B, 0x1B},
};
constexpr wchar_t kShiftedDigits[] = L")!@#$%^&*(";

// The character a key makes on a US keyboard with the given modifier state; 0 for none.
wchar_t CharForKey(BYTE vk, const BYTE* keys) {
    const bool shift = Down(keys, VK_SHIFT);
    const bool ctrl = Down(keys, VK_CONTROL);
    const bool caps = (keys[VK_CAPITAL] & 0x01) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl)
            return wchar_t(vk - 'A' + 1);
        return (shift != caps) ? wchar_t(vk) : wchar_t(vk - 'A' + 'a');
    }
    if (vk == VK_RETURN)
        return ctrl ? L'\n' : L'\r';
    if (vk == VK_BACK)
        return ctrl ? wchar_t(0x7F) : L'\b';
    if (ctrl)
        return 0;
    if (vk >= '0' && vk <= '9')
        return shift ? kShiftedDigits[vk - '0'] : wchar_t(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return wchar_t(L'0' + (vk - VK_NUMPAD0));
    for (const OemKey& k : kOemKeys)
        if (k.vk == vk)
            return shift ? k.shifted : k.normal;
    return 0;
}

HWND KeyTarget() {
    State& s = S();
    if (IsLiveHandle(s.focus))
        return s.focus;
    if (IsLiveHandle(s.active))
        return s.active;
    return nullptr;
}

bool ResolveKey(const QueuedItem& item, MSG* out, bool commit) {
    State& s = S();
    const BYTE vk = BYTE(item.msg.wParam);
    const DWORD flags = DWORD(item.msg.lParam) & 0xFFFF;
    const BYTE scan = BYTE(DWORD(item.msg.lParam) >> 16);
    const bool up = (flags & KEYEVENTF_KEYUP) != 0;
    const BYTE generic = GenericKey(vk);
    const bool wasDown = Down(s.keys, generic);
    const bool altHeld = Down(s.keys, VK_MENU) || (generic == VK_MENU && !up);
    const bool ctrlHeld = Down(s.keys, VK_CONTROL) || (generic == VK_CONTROL && !up);
    if (commit)
        ApplyKey(s.keys, vk, up);
    HWND target = KeyTarget();
    if (!target)
        return false;
    const bool sys = altHeld && !ctrlHeld;
    *out = MSG{};
    out->hwnd = target;
    out->message = sys ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    out->wParam = generic;
    DWORD lp = 1u | (DWORD(scan) << 16);
    if (flags & KEYEVENTF_EXTENDEDKEY)
        lp |= 1u << 24;
    if (altHeld)
        lp |= 1u << 29;
    if (wasDown || up)
        lp |= 1u << 30;
    if (up)
        lp |= 1u << 31;
    out->lParam = LPARAM(lp);
    out->time = item.msg.time;
    out->pt = s.cursor;
    return true;
}

bool ResolveMouse(const QueuedItem& item, MSG* out, bool commit) {
    State& s = S();
    const POINT pt = item.msg.pt;
    const UINT kind = item.msg.message;
    const bool buttonDown = kind == WM_LBUTTONDOWN || (kind == WM_MOUSEMOVE && Down(s.keys, VK_LBUTTON));
    if (commit) {
        s.cursor = pt;
        if (kind == WM_LBUTTONDOWN)
            ApplyKey(s.keys, VK_LBUTTON, false);
        else if (kind == WM_LBUTTONUP)
            ApplyKey(s.keys, VK_LBUTTON, true);
    }
    Window* target = Lookup(s.capture);
    if (!target) {
        target = HitTest(pt);
        if (!target || !IsEnabledChain(target))
            return false; // nothing there, or a disabled window: the tap is swallowed
    }
    UINT message = kind;
    if (kind == WM_LBUTTONDOWN) {
        const bool dbl = (target->cls->wc.style & CS_DBLCLKS) && s.lastDownValid && s.lastDownHwnd == target->hwnd &&
                         item.msg.time - s.lastDownTime <= kDoubleClickMs &&
                         std::abs(pt.x - s.lastDownPt.x) <= kDoubleClickSlop &&
                         std::abs(pt.y - s.lastDownPt.y) <= kDoubleClickSlop;
        if (dbl)
            message = WM_LBUTTONDBLCLK;
        if (commit) {
            s.lastDownValid = !dbl;
            s.lastDownHwnd = target->hwnd;
            s.lastDownTime = item.msg.time;
            s.lastDownPt = pt;
        }
    }
    HWND h = target->hwnd;
    if (commit && kind == WM_LBUTTONDOWN && !s.capture) {
        // A tap on a window of another top-level window activates that one first.
        Window* top = TopLevelOf(target);
        if (top->hwnd != s.active && top->Enabled())
            SetActiveWindow(top->hwnd);
        target = Lookup(h);
        if (!target)
            return false;
    }
    POINT origin = ClientOriginOnScreen(target);
    WPARAM keys = buttonDown ? MK_LBUTTON : 0;
    if (Down(s.keys, VK_SHIFT))
        keys |= MK_SHIFT;
    if (Down(s.keys, VK_CONTROL))
        keys |= MK_CONTROL;
    *out = MSG{};
    out->hwnd = h;
    out->message = message;
    out->wParam = keys;
    out->lParam = MAKELPARAM(WORD(SHORT(pt.x - origin.x)), WORD(SHORT(pt.y - origin.y)));
    out->time = item.msg.time;
    out->pt = pt;
    return true;
}

} // namespace

bool ResolveInput(const QueuedItem& item, MSG* out, bool commit) {
    switch (item.kind) {
    case QueuedKind::Key:
        return ResolveKey(item, out, commit);
    case QueuedKind::Mouse:
        return ResolveMouse(item, out, commit);
    case QueuedKind::Char: {
        HWND target = KeyTarget();
        if (!target)
            return false;
        *out = MSG{};
        out->hwnd = target;
        out->message = WM_CHAR;
        out->wParam = item.msg.wParam;
        out->lParam = 1;
        out->time = item.msg.time;
        out->pt = S().cursor;
        return true;
    }
    default:
        return false;
    }
}

void ResetInputState() {
    State& s = S();
    std::fill(std::begin(s.keys), std::end(s.keys), BYTE(0));
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        std::fill(std::begin(s.asyncKeys), std::end(s.asyncKeys), BYTE(0));
        s.asyncCursor = POINT{};
    }
    s.cursor = POINT{};
    s.altDigits.clear();
    s.lastDownValid = false;
    s.capture = nullptr;
}

} // namespace win

using namespace win;

// True when the process has a top-level window (any thread: the handle table is guarded).
static bool HasTopLevelWindow() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.handleMutex);
    for (auto& [h, w] : s.windows)
        if (!w->parent && !w->destroying)
            return true;
    return false;
}

void keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, DWORD_PTR) {
    // A program without a window of its own (Messenger) types into the program in front, as on the device.
    if (IRemoteWindowProvider* remote = GetRemoteWindowProvider(); remote && !HasTopLevelWindow())
        if (remote->ForwardKeyEvent(bVk, bScan, dwFlags))
            return;
    State& s = S();
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        ApplyKey(s.asyncKeys, bVk, (dwFlags & KEYEVENTF_KEYUP) != 0);
    }
    QueuedItem item;
    item.kind = QueuedKind::Key;
    item.msg.wParam = bVk;
    item.msg.lParam = LPARAM((dwFlags & 0xFFFF) | (DWORD(bScan) << 16));
    item.msg.time = GetTickCount();
    Enqueue(item);
}

void InjectMouse(UINT msg, int x, int y) {
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONUP && msg != WM_MOUSEMOVE)
        return;
    State& s = S();
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        s.asyncCursor = POINT{x, y};
        if (msg != WM_MOUSEMOVE)
            ApplyKey(s.asyncKeys, VK_LBUTTON, msg == WM_LBUTTONUP);
    }
    QueuedItem item;
    item.kind = QueuedKind::Mouse;
    item.msg.message = msg;
    item.msg.pt = POINT{x, y};
    item.msg.time = GetTickCount();
    Enqueue(item);
}

void InjectChar(wchar_t ch) {
    QueuedItem item;
    item.kind = QueuedKind::Char;
    item.msg.wParam = WPARAM(ch);
    item.msg.time = GetTickCount();
    Enqueue(item);
}

void mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD, ULONG_PTR) {
    int x = int(dx), y = int(dy);
    if (dwFlags & MOUSEEVENTF_ABSOLUTE) {
        RECT sr = ScreenRect();
        x = int((uint64_t(dx & 0xFFFF) * uint64_t(sr.right)) / 65536);
        y = int((uint64_t(dy & 0xFFFF) * uint64_t(sr.bottom)) / 65536);
    }
    if (dwFlags & MOUSEEVENTF_MOVE)
        InjectMouse(WM_MOUSEMOVE, x, y);
    if (dwFlags & MOUSEEVENTF_LEFTDOWN)
        InjectMouse(WM_LBUTTONDOWN, x, y);
    if (dwFlags & MOUSEEVENTF_LEFTUP)
        InjectMouse(WM_LBUTTONUP, x, y);
}

BOOL TranslateMessage(const MSG* lpMsg) {
    if (!lpMsg)
        return FALSE;
    State& s = S();
    const UINT m = lpMsg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_KEYUP && m != WM_SYSKEYUP)
        return FALSE;
    const BYTE vk = BYTE(lpMsg->wParam);
    auto emit = [&](UINT charMsg, wchar_t ch) {
        MSG c = *lpMsg;
        c.message = charMsg;
        c.wParam = WPARAM(ch);
        s.translated.push_back(c);
    };
    if (m == WM_SYSKEYDOWN && vk == VK_MENU) {
        s.altDigits.clear();
        return TRUE;
    }
    if (m == WM_SYSKEYDOWN && vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9 && !Down(s.keys, VK_CONTROL)) {
        s.altDigits.push_back(WORD(vk - VK_NUMPAD0));
        return TRUE;
    }
    if ((m == WM_SYSKEYUP || m == WM_KEYUP) && vk == VK_MENU) {
        if (!s.altDigits.empty()) {
            // Alt + numeric pad: the code is a byte of code page 1252.
            unsigned code = 0;
            for (WORD d : s.altDigits)
                code = (code * 10 + d) & 0xFFFF;
            s.altDigits.clear();
            emit(WM_CHAR, Cp1252ToWide(static_cast<unsigned char>(code & 0xFF)));
        }
        return TRUE;
    }
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
        if (wchar_t ch = CharForKey(vk, s.keys))
            emit(m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch);
    }
    return TRUE;
}

SHORT GetKeyState(int nVirtKey) {
    BYTE v = S().keys[nVirtKey & 0xFF];
    return SHORT(((v & 0x80) ? 0x8000 : 0) | (v & 0x01));
}

SHORT GetAsyncKeyState(int nVirtKey) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.queueMutex);
    BYTE v = s.asyncKeys[nVirtKey & 0xFF];
    return SHORT((v & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint)
        return FALSE;
    *lpPoint = S().cursor;
    return TRUE;
}

HWND SetCapture(HWND hWnd) {
    State& s = S();
    if (!Lookup(hWnd))
        return nullptr;
    HWND old = s.capture;
    s.capture = hWnd;
    if (old && old != hWnd && Lookup(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, LPARAM(hWnd));
    return old;
}

BOOL ReleaseCapture() {
    State& s = S();
    HWND old = s.capture;
    s.capture = nullptr;
    if (old && Lookup(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return IsLiveHandle(S().capture) ? S().capture : nullptr;
}

BOOL MessageBeep(UINT uType) {
    State& s = S();
    {
        std::lock_guard<std::mutex> lock(s.beepMutex);
        s.beeps.push_back(uType);
    }
    if (IDisplayBackend* b = s.backend.load())
        b->Beep(uType);
    return TRUE;
}

std::vector<UINT> GetRecordedBeeps() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.beepMutex);
    return s.beeps;
}

void ClearRecordedBeeps() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.beepMutex);
    s.beeps.clear();
}
