// CCaliper: the caliper's port, its reader thread and the hand-over of each reading to the tally screen.
#include "app/tally/CCaliper.h"

#include "app/common/CaliperRestart.h"
#include "app/tally/CaliperFraming.h"
#include "app/tally/OpenSerialPort.h"
#include "platform/comm/SerialPort.h"
#include "platform/core/Clock.h"
#include "platform/core/Process.h"
#include "platform/mfc/CWaitCursor.h"

#include <atomic>
#include <memory>

namespace {

constexpr DWORD kAllEvents =
    EV_RXCHAR | EV_TXEMPTY | EV_CTS | EV_DSR | EV_RLSD | EV_BREAK | EV_ERR | EV_RING | EV_RX80FULL;

// What the reader thread works with; the user-interface thread makes it before the thread starts and deletes it
// only after the thread has been joined.
struct ReaderContext {
    HANDLE hPort = INVALID_HANDLE_VALUE;
    HWND hTarget = nullptr;
    std::atomic<bool> stop = false;
    CaliperFraming framing{CCaliper::READ_SIZE, [this](const std::string& reading) {
                               ::PostMessage(hTarget, CCaliper::WM_CALIPER_READING, 0, CCaliper::Pack(reading));
                           }};
};

HANDLE s_hThread = INVALID_HANDLE_VALUE;
HWND s_hTarget = nullptr;
int s_nPort = 1;
std::unique_ptr<ReaderContext> s_context;

CString PortName(int nPort) {
    CString name;
    name.Format(L"COM%d:", nPort);
    return name;
}

// The main window restarts the reader through this after a wake-up.
struct RestartRegistration {
    RestartRegistration() { g_pfnRestartCaliperReader = &CCaliper::Restart; }
} s_restartRegistration;

} // namespace

LPARAM CCaliper::Pack(const std::string& reading) {
    // Byte 0 the length (255 for any longer), bytes 1 ... 3 the first three characters.
    DWORD packed = DWORD(reading.size() < 0xFF ? reading.size() : 0xFF);
    for (size_t i = 0; i < 3 && i < reading.size(); ++i)
        packed |= DWORD(static_cast<unsigned char>(reading[i])) << (8 * (i + 1));
    return LPARAM(packed);
}

CCaliper::Reading CCaliper::Unpack(LPARAM lParam) {
    const DWORD packed = DWORD(lParam);
    Reading r;
    r.length = int(packed & 0xFF);
    // Each byte is one character (the caliper sends plain ASCII; a byte above 127 stands for itself).
    for (int i = 0; i < 3 && i < r.length; ++i)
        r.text[i] = wchar_t((packed >> (8 * (i + 1))) & 0xFF);
    return r;
}

BOOL CCaliper::Parse(const Reading& reading, wchar_t& chSpeciesKey, LONG& lDiameter) {
    auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    if (reading.length < 3 || !digit(reading.text[1]) || !digit(reading.text[2]))
        return FALSE;
    chSpeciesKey = reading.text[0];
    lDiameter = LONG(reading.text[1] - L'0') * 10 + LONG(reading.text[2] - L'0');
    return TRUE;
}

DWORD CCaliper::CaliperReader(LPVOID pParam) {
    ReaderContext& ctx = *static_cast<ReaderContext*>(pParam);
    SetCommMask(ctx.hPort, kAllEvents);
    while (!ctx.stop) {
        DWORD events = 0;
        // FALSE: the port was closed (the user-interface thread ends the reader) or the device is gone.
        if (!WaitCommEvent(ctx.hPort, &events, nullptr))
            break;
        SetCommMask(ctx.hPort, kAllEvents);
        if (!(events & EV_RXCHAR))
            continue;
        // The read's gap time-out (10 ms) lets the rest of a reading arrive before the read returns.
        char bytes[READ_SIZE];
        DWORD got = 0;
        const BOOL read = ReadFile(ctx.hPort, bytes, READ_SIZE, &got, nullptr);
        // A read that the close (or a device gone) cuts short still got its bytes: they count as any others.
        ctx.framing.Take(bytes, got);
        if (!read)
            break;
    }
    // What came before the close is complete now.
    ctx.framing.Flush();
    return 0;
}

BOOL CCaliper::Start(HWND hTarget, int nPort) {
    Stop();
    s_hTarget = hTarget;
    s_nPort = nPort;
    if (!OpenSerialPort(&g_hSerialPort, PortName(nPort), BAUD_RATE, DATA_BITS, STOP_BITS))
        return FALSE;
    s_context = std::make_unique<ReaderContext>();
    s_context->hPort = g_hSerialPort;
    s_context->hTarget = hTarget;
    s_hThread = CreateThread(nullptr, 0, &CCaliper::CaliperReader, s_context.get(), 0, nullptr);
    if (!s_hThread || s_hThread == INVALID_HANDLE_VALUE) {
        s_hThread = INVALID_HANDLE_VALUE;
        CloseHandle(g_hSerialPort);
        g_hSerialPort = INVALID_HANDLE_VALUE;
        s_context.reset();
        return FALSE;
    }
    return TRUE;
}

void CCaliper::Stop() {
    if (s_context)
        s_context->stop = true;
    if (g_hSerialPort != INVALID_HANDLE_VALUE && s_context) {
        CloseHandle(g_hSerialPort); // wakes the reader in its wait or read
        g_hSerialPort = INVALID_HANDLE_VALUE;
    }
    if (s_hThread != INVALID_HANDLE_VALUE) {
        WaitForSingleObject(s_hThread, INFINITE);
        CloseHandle(s_hThread);
        s_hThread = INVALID_HANDLE_VALUE;
    }
    s_context.reset();
}

void CCaliper::Restart() {
    if (!IsRunning())
        return;
    CWaitCursor wait;
    Sleep(RESTART_WAIT_MS);
    const HWND hTarget = s_hTarget;
    const int nPort = s_nPort;
    Stop();
    Sleep(RESTART_WAIT_MS);
    Start(hTarget, nPort);
}

BOOL CCaliper::IsRunning() {
    return s_hThread != INVALID_HANDLE_VALUE;
}

int CCaliper::Port() {
    return s_nPort;
}
