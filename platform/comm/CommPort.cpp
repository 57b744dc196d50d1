// CommPort: a serial port over a termios device (see CommPort.h for how waiting and time-outs work).
// Left out on purpose: DSR flow control, the event and error characters, stripping of null bytes; CTS output flow
// control and RTS handshaking are one setting of the host driver, so asking for either switches on both.
#include "platform/comm/CommPort.h"

#include "platform/core/Clock.h"
#include "platform/core/FileApi.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <set>
#include <vector>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {

// How long one wait in poll() lasts at most before time-outs, modem lines and the platform clock are looked at again.
constexpr int kSliceMs = 10;
constexpr uint64_t kNever = UINT64_MAX;

struct BaudRate {
    DWORD baud;
    speed_t speed;
};

constexpr BaudRate kBaudRates[] = {
    {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

constexpr tcflag_t kByteSizes[] = {CS5, CS6, CS7, CS8}; // 5 .. 8 data bits

bool SpeedFor(DWORD baud, speed_t& speed) {
    for (const BaudRate& b : kBaudRates)
        if (b.baud == baud) {
            speed = b.speed;
            return true;
        }
    return false;
}

DWORD BaudFor(speed_t speed) {
    for (const BaudRate& b : kBaudRates)
        if (b.speed == speed)
            return b.baud;
    return 0;
}

// Ports open in this process, by device number: a port is opened by one handle at a time.
std::mutex g_openPortsMutex;
std::set<dev_t> g_openPorts;

// A device that has no modem lines, no break or no counters answers with one of these; that is no failure.
bool NotSupportedByDevice(int error) {
    return error == EINVAL || error == ENOTTY || error == EOPNOTSUPP || error == EIO;
}

// A pseudo-terminal carries bytes, not bits on a line: it keeps 8 data bits without parity whatever it is asked,
// and the C library reports that as EINVAL although the rest of the settings were taken.
bool IsPseudoTerminal(dev_t device) {
    unsigned m = major(device);
    return m >= 136 && m <= 143;
}

DWORD ErrorForOpen(int error) {
    switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
        return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// A time-out that ends when its time has passed on the real clock or on the platform clock, whichever is first.
class PortTimer {
public:
    explicit PortTimer(uint64_t ms = kNever) { Restart(ms); }

    void Restart(uint64_t ms) {
        m_ms = ms;
        m_realStart = std::chrono::steady_clock::now();
        m_tickStart = GetTickCount();
    }

    bool Expired() const {
        if (m_ms == kNever)
            return false;
        return RealElapsedMs() >= m_ms || uint64_t(DWORD(GetTickCount() - m_tickStart)) >= m_ms;
    }

    // How long the next poll may last: one slice, or less when the real time ends sooner.
    int PollMs(int slice) const {
        if (m_ms == kNever)
            return slice;
        uint64_t elapsed = RealElapsedMs();
        uint64_t left = elapsed >= m_ms ? 0 : m_ms - elapsed;
        return int(std::min<uint64_t>(left, uint64_t(slice)));
    }

private:
    uint64_t RealElapsedMs() const {
        auto d = std::chrono::steady_clock::now() - m_realStart;
        return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    }

    uint64_t m_ms = kNever;
    std::chrono::steady_clock::time_point m_realStart;
    DWORD m_tickStart = 0;
};

// How a read of n bytes behaves under a set of time-outs.
struct ReadPlan {
    bool immediate = false;         // return at once with what is there
    bool returnOnFirstByte = false; // return as soon as anything is there
    uint64_t totalMs = kNever;
    uint64_t intervalMs = kNever;
};

ReadPlan PlanRead(const COMMTIMEOUTS& t, DWORD n) {
    ReadPlan plan;
    if (t.ReadIntervalTimeout == MAXDWORD) {
        if (t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0) {
            plan.immediate = true;
            return plan;
        }
        if (t.ReadTotalTimeoutMultiplier == MAXDWORD && t.ReadTotalTimeoutConstant != MAXDWORD) {
            plan.returnOnFirstByte = true;
            plan.totalMs = t.ReadTotalTimeoutConstant;
            return plan;
        }
    } else if (t.ReadIntervalTimeout != 0) {
        plan.intervalMs = t.ReadIntervalTimeout;
    }
    if (t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0)
        plan.totalMs = uint64_t(t.ReadTotalTimeoutMultiplier) * n + t.ReadTotalTimeoutConstant;
    return plan;
}

std::mutex g_infraredMutex;
std::vector<CommInfraredSwitch> g_infraredRecord;

void RecordInfraredSwitch(const std::string& hostPath, DWORD function) {
    std::lock_guard lock(g_infraredMutex);
    g_infraredRecord.push_back({hostPath, function});
}
} // namespace

// Counts a call that uses the device, so that Close waits for it to leave before the device is closed.
class CommPort::Operation {
public:
    explicit Operation(CommPort& port) : m_port(port) {
        std::lock_guard g(port.m_mutex);
        if (port.m_closed) {
            SetLastError(ERROR_INVALID_HANDLE);
            return;
        }
        ++port.m_running;
        m_entered = true;
    }
    ~Operation() {
        if (!m_entered)
            return;
        std::lock_guard g(m_port.m_mutex);
        if (--m_port.m_running == 0)
            m_port.m_idle.notify_all();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    explicit operator bool() const { return m_entered; }

private:
    CommPort& m_port;
    bool m_entered = false;
};

// ---- opening and closing ----------------------------------------------------------------------------------------

std::shared_ptr<CommPort> CommPort::Open(const std::string& hostPath, DWORD access) {
    int fd = ::open(hostPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(ErrorForOpen(errno));
        return nullptr;
    }
    struct stat st {};
    termios tio{};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    {
        std::lock_guard g(g_openPortsMutex);
        if (!g_openPorts.insert(st.st_rdev).second) {
            ::close(fd);
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
    }
    auto fail = [&](DWORD error) {
        ::close(fd);
        std::lock_guard g(g_openPortsMutex);
        g_openPorts.erase(st.st_rdev);
        SetLastError(error);
        return nullptr;
    };

    // Raw bytes both ways, 8N1 without flow control, the speed as the device had it. VMIN 1 makes an empty
    // non-blocking read report EAGAIN, so that a read of 0 bytes means the device has gone.
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~tcflag_t(CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return fail(ERROR_GEN_FAILURE);
    ::ioctl(fd, TIOCEXCL); // keeps other processes out where the driver allows it

    int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    int maskFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0 || maskFd < 0) {
        if (wakeFd >= 0)
            ::close(wakeFd);
        if (maskFd >= 0)
            ::close(maskFd);
        return fail(ERROR_TOO_MANY_OPEN_FILES);
    }

    std::shared_ptr<CommPort> port(new CommPort(fd, wakeFd, maskFd, hostPath, st.st_rdev, access));
    port->InitStateFromDevice();
    port->SetModemLine(TIOCM_DTR, true);
    port->SetModemLine(TIOCM_RTS, true);
    return port;
}

CommPort::CommPort(int fd, int wakeFd, int maskFd, std::string hostPath, dev_t device, DWORD access)
    : m_fd(fd), m_wakeFd(wakeFd), m_maskFd(maskFd), m_hostPath(std::move(hostPath)), m_device(device),
      m_access(access) {}

CommPort::~CommPort() {
    Close();
}

void CommPort::Close() {
    {
        std::unique_lock lock(m_mutex);
        if (m_closed)
            return;
        m_closed = true;
        uint64_t one = 1;
        if (::write(m_wakeFd, &one, sizeof one) < 0) {
            // An eventfd write fails only when its counter is full, and then it is signalled anyway.
        }
        m_idle.wait(lock, [this] { return m_running == 0; });
    }
    ::close(m_fd);
    ::close(m_wakeFd);
    ::close(m_maskFd);
    m_fd = m_wakeFd = m_maskFd = -1;
    std::lock_guard g(g_openPortsMutex);
    g_openPorts.erase(m_device);
}

// The DCB as the device is set up now, with DTR and RTS enabled (Open raises both).
void CommPort::InitStateFromDevice() {
    termios tio{};
    ::tcgetattr(m_fd, &tio);
    DCB dcb;
    dcb.BaudRate = BaudFor(::cfgetospeed(&tio));
    tcflag_t size = tio.c_cflag & CSIZE;
    dcb.ByteSize = BYTE(5 + (std::find(std::begin(kByteSizes), std::end(kByteSizes), size) - std::begin(kByteSizes)));
    if (tio.c_cflag & PARENB) {
        bool odd = tio.c_cflag & PARODD;
        if (tio.c_cflag & CMSPAR)
            dcb.Parity = odd ? MARKPARITY : SPACEPARITY;
        else
            dcb.Parity = odd ? ODDPARITY : EVENPARITY;
    }
    dcb.StopBits = (tio.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fOutxCtsFlow = (tio.c_cflag & CRTSCTS) ? 1 : 0;
    dcb.fRtsControl = (tio.c_cflag & CRTSCTS) ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fOutX = (tio.c_iflag & IXON) ? 1 : 0;
    dcb.fInX = (tio.c_iflag & IXOFF) ? 1 : 0;
    dcb.XonChar = char(tio.c_cc[VSTART]);
    dcb.XoffChar = char(tio.c_cc[VSTOP]);
    dcb.XonLim = 2048;
    dcb.XoffLim = 512;
    std::lock_guard g(m_mutex);
    m_dcb = dcb;
    ReadModemLines(m_eventLines);
    ReadCounters(m_eventCounters);
    m_errorCounters = m_eventCounters;
}

// ---- waiting ----------------------------------------------------------------------------------------------------

// Waits up to sliceMs for the device to become ready for `events` (none: just the slice), for Close, and with
// watchMask for SetCommMask.
CommPort::WaitResult CommPort::WaitFor(short events, int sliceMs, bool watchMask) {
    pollfd fds[3] = {
        {events ? m_fd : -1, events, 0},
        {m_wakeFd, POLLIN, 0},
        {m_maskFd, POLLIN, 0},
    };
    int r = ::poll(fds, watchMask ? 3 : 2, sliceMs);
    if (m_closed)
        return WaitResult::Closed;
    if (r <= 0)
        return WaitResult::Slice;
    if (watchMask && fds[2].revents) {
        uint64_t count;
        if (::read(m_maskFd, &count, sizeof count) < 0) {
            // Another waiter took the count first; the generation tells what happened.
        }
        return WaitResult::Woken;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        return (fds[0].revents & events) ? WaitResult::Ready : WaitResult::Hangup;
    return fds[0].revents ? WaitResult::Ready : WaitResult::Slice;
}

// ---- reading and writing ----------------------------------------------------------------------------------------

BOOL CommPort::Read(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
    DWORD got = 0;
    auto finish = [&](BOOL ok) {
        if (bytesRead)
            *bytesRead = got;
        return ok;
    };
    Operation op(*this);
    if (!op)
        return finish(FALSE);
    if (!(m_access & GENERIC_READ)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return finish(FALSE);
    }
    if (bytesToRead == 0)
        return finish(TRUE);
    COMMTIMEOUTS timeouts;
    {
        std::lock_guard g(m_mutex);
        timeouts = m_timeouts;
    }
    const ReadPlan plan = PlanRead(timeouts, bytesToRead);
    PortTimer total(plan.totalMs);
    PortTimer interval;
    auto* out = static_cast<unsigned char*>(buffer);
    for (;;) {
        if (m_closed) {
            SetLastError(ERROR_OPERATION_ABORTED);
            return finish(FALSE);
        }
        ssize_t r = ::read(m_fd, out + got, bytesToRead - got);
        if (r > 0) {
            got += DWORD(r);
            if (got == bytesToRead || plan.returnOnFirstByte)
                break;
            interval.Restart(plan.intervalMs);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0 || errno != EAGAIN) {
            // A read of 0 bytes in this mode means the device went away (hang-up, far end of a pseudo-terminal closed).
            SetLastError(ERROR_GEN_FAILURE);
            return finish(FALSE);
        }
        if (plan.immediate || total.Expired() || interval.Expired())
            break;
        int slice = std::min(total.PollMs(kSliceMs), interval.PollMs(kSliceMs));
        if (WaitFor(POLLIN, slice, false) == WaitResult::Closed) {
            SetLastError(ERROR_OPERATION_ABORTED);
            return finish(FALSE);
        }
    }
    return finish(TRUE);
}

BOOL CommPort::Write(LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten) {
    DWORD sent = 0;
    auto finish = [&](BOOL ok) {
        if (bytesWritten)
            *bytesWritten = sent;
        return ok;
    };
    Operation op(*this);
    if (!op)
        return finish(FALSE);
    if (!(m_access & GENERIC_WRITE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return finish(FALSE);
    }
    if (bytesToWrite == 0)
        return finish(TRUE);
    COMMTIMEOUTS timeouts;
    {
        std::lock_guard g(m_mutex);
        timeouts = m_timeouts;
    }
    uint64_t totalMs = kNever;
    if (timeouts.WriteTotalTimeoutMultiplier != 0 || timeouts.WriteTotalTimeoutConstant != 0)
        totalMs = uint64_t(timeouts.WriteTotalTimeoutMultiplier) * bytesToWrite + timeouts.WriteTotalTimeoutConstant;
    PortTimer total(totalMs);
    const auto* in = static_cast<const unsigned char*>(buffer);
    for (;;) {
        if (m_closed) {
            SetLastError(ERROR_OPERATION_ABORTED);
            return finish(FALSE);
        }
        ssize_t r = ::write(m_fd, in + sent, bytesToWrite - sent);
        if (r > 0) {
            sent += DWORD(r);
            m_txPending = true;
            if (sent == bytesToWrite)
                break;
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && errno == EAGAIN) {
            // The output queue is full (flow control holds it, or the line is slow): wait for room.
            if (total.Expired())
                break;
            if (WaitFor(POLLOUT, total.PollMs(kSliceMs), false) == WaitResult::Closed) {
                SetLastError(ERROR_OPERATION_ABORTED);
                return finish(FALSE);
            }
            continue;
        }
        SetLastError(ERROR_GEN_FAILURE);
        return finish(FALSE);
    }
    return finish(TRUE);
}

// Waits until everything written has left the port.
BOOL CommPort::Flush() {
    Operation op(*this);
    if (!op)
        return FALSE;
    while (QueueSize(TIOCOUTQ) > 0) {
        if (WaitFor(0, kSliceMs, false) == WaitResult::Closed) {
            SetLastError(ERROR_OPERATION_ABORTED);
            return FALSE;
        }
    }
    return TRUE;
}

// ---- line settings ----------------------------------------------------------------------------------------------

BOOL CommPort::GetState(DCB& dcb) {
    Operation op(*this);
    if (!op)
        return FALSE;
    std::lock_guard g(m_mutex);
    dcb = m_dcb;
    return TRUE;
}

BOOL CommPort::SetState(const DCB& dcb) {
    Operation op(*this);
    if (!op)
        return FALSE;
    speed_t speed;
    bool valid = SpeedFor(dcb.BaudRate, speed) && dcb.ByteSize >= 5 && dcb.ByteSize <= 8 && dcb.Parity <= SPACEPARITY &&
                 dcb.StopBits <= TWOSTOPBITS && !(dcb.StopBits == ONE5STOPBITS && dcb.ByteSize != 5) &&
                 !(dcb.StopBits == TWOSTOPBITS && dcb.ByteSize == 5) &&
                 !((dcb.fOutX || dcb.fInX) && dcb.XonChar == dcb.XoffChar);
    if (!valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= kByteSizes[dcb.ByteSize - 5] | CLOCAL | CREAD;
    switch (dcb.Parity) {
    case ODDPARITY:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case EVENPARITY:
        tio.c_cflag |= PARENB;
        break;
    case MARKPARITY:
        tio.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case SPACEPARITY:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    if (dcb.StopBits != ONESTOPBIT)
        tio.c_cflag |= CSTOPB;
    if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE)
        tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | ISTRIP);
    if (dcb.fOutX)
        tio.c_iflag |= IXON;
    if (dcb.fInX)
        tio.c_iflag |= IXOFF;
    if (dcb.fParity && dcb.Parity != NOPARITY)
        tio.c_iflag |= INPCK;
    tio.c_cc[VSTART] = cc_t(dcb.XonChar);
    tio.c_cc[VSTOP] = cc_t(dcb.XoffChar);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0 && !(errno == EINVAL && IsPseudoTerminal(m_device))) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    // tcsetattr succeeds when any part was taken; a speed the hardware refused shows only on reading back.
    termios check{};
    if (::tcgetattr(m_fd, &check) != 0 || ::cfgetospeed(&check) != speed) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!ApplyLines(dcb)) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    std::lock_guard g(m_mutex);
    m_dcb = dcb;
    m_dcb.DCBlength = sizeof(DCB);
    m_dcb.fBinary = 1;
    return TRUE;
}

// DTR and RTS as the control modes ask: raised unless disabled (in handshake mode the driver takes RTS over).
bool CommPort::ApplyLines(const DCB& dcb) {
    return SetModemLine(TIOCM_DTR, dcb.fDtrControl != DTR_CONTROL_DISABLE) &&
           SetModemLine(TIOCM_RTS, dcb.fRtsControl != RTS_CONTROL_DISABLE);
}

bool CommPort::SetModemLine(int line, bool on) {
    if (::ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0)
        return true;
    return NotSupportedByDevice(errno);
}

bool CommPort::ReadModemLines(int& lines) const {
    return ::ioctl(m_fd, TIOCMGET, &lines) == 0;
}

bool CommPort::ReadCounters(LineCounters& counters) const {
    serial_icounter_struct ic{};
    if (::ioctl(m_fd, TIOCGICOUNT, &ic) != 0)
        return false;
    counters = {ic.frame, ic.overrun, ic.parity, ic.brk, ic.buf_overrun};
    return true;
}

DWORD CommPort::QueueSize(unsigned long request) const {
    int n = 0;
    if (::ioctl(m_fd, request, &n) != 0 || n < 0)
        return 0;
    return DWORD(n);
}

BOOL CommPort::GetTimeouts(COMMTIMEOUTS& timeouts) {
    Operation op(*this);
    if (!op)
        return FALSE;
    std::lock_guard g(m_mutex);
    timeouts = m_timeouts;
    return TRUE;
}

BOOL CommPort::SetTimeouts(const COMMTIMEOUTS& timeouts) {
    Operation op(*this);
    if (!op)
        return FALSE;
    std::lock_guard g(m_mutex);
    m_timeouts = timeouts;
    return TRUE;
}

// ---- queues, errors, escape functions ---------------------------------------------------------------------------

BOOL CommPort::Purge(DWORD flags) {
    Operation op(*this);
    if (!op)
        return FALSE;
    if (flags & ~DWORD(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if ((flags & PURGE_RXCLEAR) && ::tcflush(m_fd, TCIFLUSH) != 0) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    if ((flags & PURGE_TXCLEAR) && ::tcflush(m_fd, TCOFLUSH) != 0) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    return TRUE;
}

BOOL CommPort::ClearError(LPDWORD errors, LPCOMSTAT stat) {
    Operation op(*this);
    if (!op)
        return FALSE;
    DWORD found = 0;
    LineCounters now;
    if (ReadCounters(now)) {
        std::lock_guard g(m_mutex);
        const LineCounters& before = m_errorCounters;
        if (now.frame != before.frame)
            found |= CE_FRAME;
        if (now.overrun != before.overrun)
            found |= CE_OVERRUN;
        if (now.parity != before.parity)
            found |= CE_RXPARITY;
        if (now.breaks != before.breaks)
            found |= CE_BREAK;
        if (now.bufferOverrun != before.bufferOverrun)
            found |= CE_RXOVER;
        m_errorCounters = now;
    }
    if (errors)
        *errors = found;
    if (stat) {
        *stat = COMSTAT{};
        stat->cbInQue = QueueSize(FIONREAD);
        stat->cbOutQue = QueueSize(TIOCOUTQ);
    }
    return TRUE;
}

BOOL CommPort::Escape(DWORD function) {
    Operation op(*this);
    if (!op)
        return FALSE;
    bool ok = true;
    switch (function) {
    case SETDTR:
        ok = SetModemLine(TIOCM_DTR, true);
        break;
    case CLRDTR:
        ok = SetModemLine(TIOCM_DTR, false);
        break;
    case SETRTS:
        ok = SetModemLine(TIOCM_RTS, true);
        break;
    case CLRRTS:
        ok = SetModemLine(TIOCM_RTS, false);
        break;
    case SETXOFF:
        ok = ::tcflow(m_fd, TCOOFF) == 0;
        break;
    case SETXON:
        ok = ::tcflow(m_fd, TCOON) == 0;
        break;
    case SETBREAK:
        ok = ::ioctl(m_fd, TIOCSBRK) == 0 || NotSupportedByDevice(errno);
        break;
    case CLRBREAK:
        ok = ::ioctl(m_fd, TIOCCBRK) == 0 || NotSupportedByDevice(errno);
        break;
    case SETIR:
    case CLRIR:
        RecordInfraredSwitch(m_hostPath, function); // no transceiver on the host: only recorded
        break;
    case RESETDEV:
        break; // nothing to reset on the host
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!ok)
        SetLastError(ERROR_GEN_FAILURE);
    return ok ? TRUE : FALSE;
}

BOOL CommPort::GetModemStatus(DWORD& status) {
    Operation op(*this);
    if (!op)
        return FALSE;
    status = 0;
    int lines = 0;
    if (ReadModemLines(lines)) {
        if (lines & TIOCM_CTS)
            status |= MS_CTS_ON;
        if (lines & TIOCM_DSR)
            status |= MS_DSR_ON;
        if (lines & TIOCM_RNG)
            status |= MS_RING_ON;
        if (lines & TIOCM_CD)
            status |= MS_RLSD_ON;
    }
    return TRUE;
}

// ---- port events ------------------------------------------------------------------------------------------------

BOOL CommPort::SetMask(DWORD mask) {
    Operation op(*this);
    if (!op)
        return FALSE;
    {
        std::lock_guard g(m_mutex);
        m_eventMask = mask;
        ReadModemLines(m_eventLines);
        ReadCounters(m_eventCounters);
        ++m_maskGeneration;
    }
    uint64_t one = 1;
    if (::write(m_maskFd, &one, sizeof one) < 0) {
        // Counter full: it is signalled already.
    }
    return TRUE;
}

BOOL CommPort::GetMask(DWORD& mask) {
    Operation op(*this);
    if (!op)
        return FALSE;
    std::lock_guard g(m_mutex);
    mask = m_eventMask;
    return TRUE;
}

// The watched events that have happened since the lines and counters were last looked at; updates them.
DWORD CommPort::PendingEvents(DWORD mask, int& lastLines, LineCounters& lastCounters) {
    DWORD events = 0;
    if ((mask & EV_RXCHAR) && QueueSize(FIONREAD) > 0)
        events |= EV_RXCHAR;
    if ((mask & EV_TXEMPTY) && m_txPending && QueueSize(TIOCOUTQ) == 0) {
        events |= EV_TXEMPTY;
        m_txPending = false;
    }
    int lines = 0;
    if (ReadModemLines(lines)) {
        int changed = lines ^ lastLines;
        static constexpr std::pair<int, DWORD> kLineEvents[] = {
            {TIOCM_CTS, EV_CTS}, {TIOCM_DSR, EV_DSR}, {TIOCM_CD, EV_RLSD}, {TIOCM_RNG, EV_RING}};
        for (auto [line, event] : kLineEvents)
            if (changed & line)
                events |= event & mask;
        lastLines = lines;
    }
    LineCounters now;
    if (ReadCounters(now)) {
        if (now.breaks != lastCounters.breaks)
            events |= EV_BREAK & mask;
        if (now.frame != lastCounters.frame || now.overrun != lastCounters.overrun || now.parity != lastCounters.parity)
            events |= EV_ERR & mask;
        lastCounters = now;
    }
    return events;
}

BOOL CommPort::WaitEvent(DWORD& events) {
    events = 0;
    Operation op(*this);
    if (!op)
        return FALSE;
    DWORD mask;
    unsigned generation;
    int lines;
    LineCounters counters;
    {
        std::lock_guard g(m_mutex);
        mask = m_eventMask;
        generation = m_maskGeneration;
        lines = m_eventLines;
        counters = m_eventCounters;
    }
    if (mask == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto done = [&](DWORD found) {
        std::lock_guard g(m_mutex);
        if (m_maskGeneration == generation) {
            m_eventLines = lines;
            m_eventCounters = counters;
        }
        events = found;
        return TRUE;
    };
    const short watch = (mask & EV_RXCHAR) ? POLLIN : 0;
    for (;;) {
        if (DWORD found = PendingEvents(mask, lines, counters))
            return done(found);
        if (m_maskGeneration != generation)
            return done(0);
        switch (WaitFor(watch, kSliceMs, true)) {
        case WaitResult::Closed:
            SetLastError(ERROR_OPERATION_ABORTED);
            return FALSE;
        case WaitResult::Hangup:
            if (DWORD found = PendingEvents(mask, lines, counters))
                return done(found);
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        default:
            break;
        }
    }
}

std::vector<CommInfraredSwitch> CommInfraredRecord() {
    std::lock_guard lock(g_infraredMutex);
    return g_infraredRecord;
}

void CommClearInfraredRecord() {
    std::lock_guard lock(g_infraredMutex);
    g_infraredRecord.clear();
}
