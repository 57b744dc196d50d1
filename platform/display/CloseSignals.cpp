// CloseSignals: the close signals turned into WM_CLOSE to the main window (self-pipe, watcher thread).
#include "platform/display/CloseSignals.h"

#include "platform/core/Process.h"
#include "platform/display/MainWindowClose.h"
#include "platform/win/WinUser.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);
constexpr char kSignalByte = 's';
constexpr char kStopByte = 'q';

int g_pipe[2] = {-1, -1};
struct sigaction g_previous[kSignalCount];
// A pointer, never destroyed by itself: a process that ends through exit() meanwhile must not abort on a thread
// object that still runs.
std::thread* g_watcher = nullptr;
std::atomic<bool> g_requested{false};
std::atomic<DWORD> g_uiThread{0};

// Async-signal-safe only: the byte for the watcher, and the default action back for the next signal, so that a
// second Ctrl+C ends a program whose shutdown hangs.
void OnSignal(int) {
    const int saved = errno;
    if (g_pipe[1] >= 0) {
        const char b = kSignalByte;
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &b, 1);
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig : kSignals)
        ::sigaction(sig, &dfl, nullptr);
    errno = saved;
}

void Watch() {
    for (;;) {
        char b = 0;
        const ssize_t n = ::read(g_pipe[0], &b, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || b == kStopByte)
            return;
        CloseSignals::RequestClose();
    }
}

void ClosePipe() {
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
} // namespace

namespace CloseSignals {

bool Install() {
    if (g_watcher)
        return true;
    if (::pipe2(g_pipe, O_CLOEXEC) != 0)
        return false;
    g_requested = false;
    g_uiThread = GetCurrentThreadId();
    g_watcher = new std::thread(Watch);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART; // the program's own calls are not cut short by the signal
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &sa, &g_previous[i]);
    return true;
}

void Uninstall() {
    if (!g_watcher)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    const char b = kStopByte;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &b, 1);
    g_watcher->join();
    delete g_watcher;
    g_watcher = nullptr;
    ClosePipe();
    g_requested = false;
    g_uiThread = 0;
}

void RequestClose() {
    g_requested = true;
    // Wakes the loop; it hands the request on when it is idle again.
    if (const DWORD ui = g_uiThread.load())
        ::PostThreadMessage(ui, WM_NULL, 0, 0);
}

bool DeliverPending() {
    if (!g_requested.load() || !MainWindowClose::Post())
        return false; // nothing asked, or start-up has not made the main window yet
    g_requested = false;
    return true;
}

} // namespace CloseSignals
