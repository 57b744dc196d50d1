// CommPort: the kernel object behind a serial port handle, one open termios device of the host.
// The device is opened non-blocking in raw mode (no echo, no line editing, no character translation, modem control
// lines ignored for opening and reading), with DTR and RTS raised. Every blocking call waits in poll() on the device
// and on a wake-up descriptor, in slices of a few milliseconds, so that closing the port from another thread ends
// the call at once and time-outs are checked while waiting.
//
// Time-outs and the platform clock: the far end of a port is a real device (or, in tests, a real thread on a
// pseudo-terminal), so bytes arrive in real time. A port time-out therefore ends when its time has passed on the
// platform clock or on the host's monotonic clock, whichever comes first. In real time both agree; under the
// virtual clock of the tests, a test that advances time sees a waiting read return within one slice, and a test
// that does not still sees it return after the real time, never hanging on a clock that stands still.
//
// Left out on purpose: see SerialPort.h (DSR flow control, event character, error character, overlapped I/O).
#pragma once

#include "platform/comm/SerialPort.h"
#include "platform/core/KernelObject.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include <sys/types.h>

class CommPort : public KernelObject {
public:
    // Opens the host device for a port. access is the CreateFile access mask (GENERIC_READ / GENERIC_WRITE);
    // a read or write the handle was not opened for fails with ERROR_ACCESS_DENIED. Null with the last error set
    // when the device does not exist, is no terminal, or is open already.
    static std::shared_ptr<CommPort> Open(const std::string& hostPath, DWORD access);
    ~CommPort() override;

    const char* Kind() const override { return "CommPort"; }
    BOOL Read(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) override;
    BOOL Write(LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten) override;
    BOOL Flush() override;
    // Wakes every call blocked on the port, waits until they have returned, then closes the device.
    void Close() override;

    BOOL GetState(DCB& dcb);
    BOOL SetState(const DCB& dcb);
    BOOL GetTimeouts(COMMTIMEOUTS& timeouts);
    BOOL SetTimeouts(const COMMTIMEOUTS& timeouts);
    BOOL Purge(DWORD flags);
    BOOL ClearError(LPDWORD errors, LPCOMSTAT stat);
    BOOL Escape(DWORD function);
    BOOL GetModemStatus(DWORD& status);
    BOOL SetMask(DWORD mask);
    BOOL GetMask(DWORD& mask);
    BOOL WaitEvent(DWORD& events);

    // The device this port has open (for diagnostics and tests).
    const std::string& HostPath() const { return m_hostPath; }

private:
    class Operation;
    // Line error counts of the device driver, where it keeps them.
    struct LineCounters {
        int frame = 0;
        int overrun = 0;
        int parity = 0;
        int breaks = 0;
        int bufferOverrun = 0;
    };
    enum class WaitResult { Ready, Slice, Closed, Woken, Hangup };

    CommPort(int fd, int wakeFd, int maskFd, std::string hostPath, dev_t device, DWORD access);

    void InitStateFromDevice();
    WaitResult WaitFor(short events, int sliceMs, bool watchMask);
    bool ApplyLines(const DCB& dcb);
    bool SetModemLine(int line, bool on);
    bool ReadModemLines(int& lines) const;
    bool ReadCounters(LineCounters& counters) const;
    DWORD QueueSize(unsigned long request) const;
    DWORD PendingEvents(DWORD mask, int& lastLines, LineCounters& lastCounters);

    int m_fd = -1;
    int m_wakeFd = -1; // signalled once by Close and left signalled
    int m_maskFd = -1; // signalled by SetCommMask to end a pending WaitCommEvent
    std::string m_hostPath;
    dev_t m_device = 0;
    DWORD m_access = 0;

    std::mutex m_mutex; // guards the settings below and the count of running calls
    std::condition_variable m_idle;
    int m_running = 0;
    std::atomic<bool> m_closed = false;
    DCB m_dcb;
    COMMTIMEOUTS m_timeouts;
    DWORD m_eventMask = 0;
    std::atomic<unsigned> m_maskGeneration = 0;
    std::atomic<bool> m_txPending = false; // a write is waiting to be reported by EV_TXEMPTY
    int m_eventLines = 0;                  // modem lines as the last event wait left them
    LineCounters m_eventCounters;          // error counts as the last event wait left them
    LineCounters m_errorCounters;          // error counts as the last ClearCommError left them
};
