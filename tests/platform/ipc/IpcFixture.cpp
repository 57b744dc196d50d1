// The receiving program of the tests between programs, and the roles of this test program started again as the
// other program.
#include "IpcFixture.h"

#include "platform/core/DeviceRoot.h"
#include "platform/core/Process.h"
#include "platform/ipc/IpcWindowProvider.h"
#include "platform/registry/Registry.h"
#include "platform/win/Backend.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ipctest {
namespace {

MessageRecorder& Log() {
    static MessageRecorder s_log;
    return s_log;
}

bool IsInput(UINT m) {
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR || m == WM_SETTEXT || m == WM_CLOSE || m >= 0xC000;
}

LRESULT CALLBACK MainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (IsInput(m))
        Log().Add(h, m, w, l);
    if (m == RegisterWindowMessage(kTestMessage))
        return 3 * l;
    if (m == WM_CLOSE)
        return 0; // recorded only: the test decides when the window goes
    return DefWindowProc(h, m, w, l);
}

LRESULT CALLBACK ChildProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (IsInput(m))
        Log().Add(h, m, w, l);
    return DefWindowProc(h, m, w, l);
}

std::string SelfExecutable() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

void Link(const std::string& target, const std::string& link) {
    fs::create_directories(fs::path(link).parent_path());
    std::error_code ec;
    fs::remove(link, ec);
    fs::create_symlink(target, link);
}

// ---- the roles of the other program ----

std::vector<std::string> ProcessArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(in, arg, '\0'))
        args.push_back(arg);
    return args;
}

std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

// The file whose appearance ends the programs of the role "hold".
std::string ReleaseFile() {
    return DeviceRoot::Get() + "/release-holders";
}

// A main window of the framework class, kept (its messages handled) until the release file appears.
int HoldMainWindow(const std::wstring& name) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = name.c_str();
    RegisterFrameworkClass(&wc);
    HWND h = CreateWindowEx(0, name.c_str(), L"Halter", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                            nullptr, nullptr);
    if (!h)
        return 253;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(ReleaseFile()) && std::chrono::steady_clock::now() < deadline) {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    DestroyWindow(h);
    return 0;
}

// find CLASS | findtitle CLASS TITLE | alive CLASS | send CLASS LPARAM | post CLASS LPARAM | pointer CLASS | key
// | hold NAME
int PlayRole(const std::vector<std::string>& a) {
    IpcWindowProvider::Install();
    const std::string role = a.size() > 2 ? a[2] : "";
    const std::wstring cls = a.size() > 3 ? Wide(a[3]) : L"";
    const long value = a.size() > 4 ? std::strtol(a[4].c_str(), nullptr, 10) : 0;
    if (role == "key") {
        keybd_event(VK_DOWN, 0, KEYEVENTF_SILENT, 0);
        return 0;
    }
    if (role == "hold")
        return HoldMainWindow(cls);
    HWND h = role == "findtitle" ? FindWindow(cls.c_str(), Wide(a.size() > 4 ? a[4] : "").c_str())
                                 : FindWindow(cls.c_str(), nullptr);
    if (role == "find" || role == "findtitle")
        return h ? 1 : 0;
    if (!h)
        return 255;
    if (role == "alive")
        return IsWindow(h) ? 1 : 0;
    if (role == "send")
        return int(SendMessage(h, RegisterWindowMessage(kTestMessage), 0, value) & 0xFF);
    if (role == "post")
        return PostMessage(h, RegisterWindowMessage(kTestMessage), 0, value) ? 1 : 0;
    if (role == "pointer") {
        SetLastError(0);
        const LRESULT r = SendMessage(h, WM_SETTEXT, 0, LPARAM(L"x"));
        return r == 0 && GetLastError() == ERROR_INVALID_PARAMETER ? 1 : 0;
    }
    return 254;
}

// This test program started as the other program plays its role before any test runs, and ends.
const int g_role = [] {
    const std::vector<std::string> args = ProcessArguments();
    if (args.size() < 2 || args[1] != "--ipc-child")
        return 0;
    const int code = PlayRole(args);
    std::fflush(nullptr);
    ::_exit(code);
}();

} // namespace

void IpcFixture::SetUp() {
    UseDeviceRoot(m_device.Root());
    IpcWindowProvider::Install();
    ResetWindowSystem();
    Log().Clear();
}

void IpcFixture::UseDeviceRoot(const std::string& root) {
    m_root = root;
    ASSERT_TRUE(DeviceRoot::Set(m_root));
    Link(SelfExecutable(), DeviceRoot::FsDir() + "/Test/Child.exe");
    Link(VALDREX_BINARY_DIR "/bin/Messenger", DeviceRoot::FsDir() + "/Valdrex/Messenger.exe");
}

void IpcFixture::TearDown() {
    ResetWindowSystem();
}

HWND IpcFixture::CreateMainWindow(const wchar_t* className, const wchar_t* title) {
    WNDCLASS wc;
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = className;
    RegisterFrameworkClass(&wc); // kept registered between tests: registering again fails harmlessly
    WNDCLASS child;
    child.lpfnWndProc = ChildProc;
    child.lpszClassName = L"IpcTestChild";
    RegisterClass(&child);
    HWND main =
        CreateWindowEx(0, className, title, WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    m_child = CreateWindowEx(0, L"IpcTestChild", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, main, nullptr, nullptr,
                             nullptr);
    SetFocus(m_child);
    return main;
}

HANDLE IpcFixture::Start(const std::wstring& commandLine) {
    std::wstring line = commandLine;
    STARTUPINFO si;
    PROCESS_INFORMATION pi;
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

namespace {
// Handles what is queued; true when there was something.
bool Pump() {
    bool any = false;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
        any = true;
    }
    return any;
}
} // namespace

bool IpcFixture::LoopUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (!Pump())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void IpcFixture::ReleaseHolders() {
    std::ofstream(ReleaseFile()).close();
}

int IpcFixture::WaitFor(HANDLE process) {
    if (!process)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool timedOut = false;
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        if (std::chrono::steady_clock::now() > deadline) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, INFINITE);
            timedOut = true;
            break;
        }
        if (!Pump())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Pump(); // what the program queued just before it ended
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return timedOut ? -1 : int(code);
}

std::vector<Received> IpcFixture::ReceivedBy(HWND hWnd) const {
    std::vector<Received> out;
    for (const Received& r : Log().Records())
        if (r.hwnd == hWnd)
            out.push_back(r);
    return out;
}

std::string IpcFixture::RunDir() const {
    return DeviceRoot::RunDir();
}

} // namespace ipctest
