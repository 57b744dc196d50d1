// The message trace for debugging by eye: with VALDREX_TRACE_MESSAGES set (to anything but "0"), every sent,
// posted and dispatched message is printed to stderr by name, with the window's class and identifier and both
// parameters, and so is each message a control does not know ("unknown"). Also the table of message names: the
// standard ones by their numbers, and at run time the registered messages and the numbers that the layers above
// name (RegisterMessageName), since the platform does not know their headers.

#include "platform/win/WinInternal.h"

#include "platform/core/CString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct MessageName {
    UINT message;
    const char* name;
};

#define NAME(m)                                                                                                        \
    { m, #m }
constexpr MessageName kNames[] = {
    NAME(WM_NULL),
    NAME(WM_CREATE),
    NAME(WM_DESTROY),
    NAME(WM_MOVE),
    NAME(WM_SIZE),
    NAME(WM_ACTIVATE),
    NAME(WM_SETFOCUS),
    NAME(WM_KILLFOCUS),
    NAME(WM_ENABLE),
    NAME(WM_SETREDRAW),
    NAME(WM_SETTEXT),
    NAME(WM_GETTEXT),
    NAME(WM_GETTEXTLENGTH),
    NAME(WM_PAINT),
    NAME(WM_CLOSE),
    NAME(WM_QUERYENDSESSION),
    NAME(WM_QUIT),
    NAME(WM_ERASEBKGND),
    NAME(WM_SYSCOLORCHANGE),
    NAME(WM_SHOWWINDOW),
    NAME(WM_SETTINGCHANGE),
    NAME(WM_ACTIVATEAPP),
    NAME(WM_FONTCHANGE),
    NAME(WM_TIMECHANGE),
    NAME(WM_CANCELMODE),
    NAME(WM_SETCURSOR),
    NAME(WM_MOUSEACTIVATE),
    NAME(WM_NEXTDLGCTL),
    NAME(WM_DRAWITEM),
    NAME(WM_MEASUREITEM),
    NAME(WM_DELETEITEM),
    NAME(WM_VKEYTOITEM),
    NAME(WM_CHARTOITEM),
    NAME(WM_SETFONT),
    NAME(WM_GETFONT),
    NAME(WM_QUERYDRAGICON),
    NAME(WM_COMPAREITEM),
    NAME(WM_WINDOWPOSCHANGING),
    NAME(WM_WINDOWPOSCHANGED),
    NAME(WM_POWER),
    NAME(WM_COPYDATA),
    NAME(WM_NOTIFY),
    NAME(WM_HELP),
    NAME(WM_CONTEXTMENU),
    NAME(WM_STYLECHANGING),
    NAME(WM_STYLECHANGED),
    NAME(WM_GETICON),
    NAME(WM_SETICON),
    NAME(WM_NCCREATE),
    NAME(WM_NCDESTROY),
    NAME(WM_NCCALCSIZE),
    NAME(WM_NCHITTEST),
    NAME(WM_NCPAINT),
    NAME(WM_NCACTIVATE),
    NAME(WM_GETDLGCODE),
    NAME(WM_KEYDOWN),
    NAME(WM_KEYUP),
    NAME(WM_CHAR),
    NAME(WM_DEADCHAR),
    NAME(WM_SYSKEYDOWN),
    NAME(WM_SYSKEYUP),
    NAME(WM_SYSCHAR),
    NAME(WM_SYSDEADCHAR),
    NAME(WM_INITDIALOG),
    NAME(WM_COMMAND),
    NAME(WM_SYSCOMMAND),
    NAME(WM_TIMER),
    NAME(WM_HSCROLL),
    NAME(WM_VSCROLL),
    NAME(WM_INITMENUPOPUP),
    NAME(WM_MENUSELECT),
    NAME(WM_ENTERIDLE),
    NAME(WM_CTLCOLORMSGBOX),
    NAME(WM_CTLCOLOREDIT),
    NAME(WM_CTLCOLORLISTBOX),
    NAME(WM_CTLCOLORBTN),
    NAME(WM_CTLCOLORDLG),
    NAME(WM_CTLCOLORSCROLLBAR),
    NAME(WM_CTLCOLORSTATIC),
    NAME(WM_MOUSEMOVE),
    NAME(WM_LBUTTONDOWN),
    NAME(WM_LBUTTONUP),
    NAME(WM_LBUTTONDBLCLK),
    NAME(WM_RBUTTONDOWN),
    NAME(WM_RBUTTONUP),
    NAME(WM_RBUTTONDBLCLK),
    NAME(WM_MBUTTONDOWN),
    NAME(WM_MBUTTONUP),
    NAME(WM_MBUTTONDBLCLK),
    NAME(WM_MOUSEWHEEL),
    NAME(WM_PARENTNOTIFY),
    NAME(WM_ENTERMENULOOP),
    NAME(WM_EXITMENULOOP),
    NAME(WM_CAPTURECHANGED),
    NAME(WM_CUT),
    NAME(WM_COPY),
    NAME(WM_PASTE),
    NAME(WM_CLEAR),
    NAME(WM_UNDO),
    NAME(WM_HOTKEY),
    NAME(WM_PRINT),
    NAME(WM_PRINTCLIENT),
    NAME(BM_GETCHECK),
    NAME(BM_SETCHECK),
    NAME(BM_GETSTATE),
    NAME(BM_SETSTATE),
    NAME(BM_SETSTYLE),
    NAME(BM_CLICK),
    NAME(EM_SETSEL),
};
#undef NAME

const char* StandardName(UINT message) {
    for (const auto& n : kNames)
        if (n.message == message)
            return n.name;
    return nullptr;
}

// Names given at run time. Entries are never changed or removed, so a name handed out stays good.
struct GivenNames {
    std::mutex mutex;
    std::map<UINT, std::string> byNumber;
};

GivenNames& Given() {
    static GivenNames names;
    return names;
}

} // namespace

namespace win {

bool TraceFromEnvironment() {
    const char* v = std::getenv("VALDREX_TRACE_MESSAGES");
    return v && *v && std::strcmp(v, "0") != 0;
}

void Trace(const char* how, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!S().trace.load())
        return;
    char number[16];
    const char* name = GetMessageName(msg);
    if (!name) {
        std::snprintf(number, sizeof number, msg >= 0xC000 ? "reg:0x%04X" : "0x%04X", msg);
        name = number;
    }
    std::string cls = "-";
    int id = 0;
    // Only the user-interface thread may look into a window (another thread's post is traced by handle alone).
    if (Window* w = IsUiThread() ? Lookup(hwnd) : nullptr) {
        cls = CString(w->cls->name.c_str()).ToUtf8();
        id = int(w->id);
    }
    std::fprintf(stderr, "[msg] %-8s %-22s hwnd=%#lx (%s #%d) wParam=%#lx lParam=%#lx\n", how, name,
                 static_cast<unsigned long>(uintptr_t(hwnd)), cls.c_str(), id, static_cast<unsigned long>(wParam),
                 static_cast<unsigned long>(lParam));
}

} // namespace win

const char* GetMessageName(UINT message) {
    if (const char* name = StandardName(message))
        return name;
    GivenNames& given = Given();
    std::lock_guard<std::mutex> lock(given.mutex);
    auto it = given.byNumber.find(message);
    return it == given.byNumber.end() ? nullptr : it->second.c_str();
}

void RegisterMessageName(UINT message, const char* name) {
    if (!name || !*name || StandardName(message))
        return;
    GivenNames& given = Given();
    std::lock_guard<std::mutex> lock(given.mutex);
    given.byNumber.emplace(message, name);
}

void SetMessageTrace(bool on) {
    win::S().trace.store(on);
}
