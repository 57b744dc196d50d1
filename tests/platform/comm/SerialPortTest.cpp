// Serial ports over pseudo-terminal pairs: the test holds the far end (the caliper, the office PC) and the port
// under test is the other end, reached as "COMn:" through the registry value that names it.
#include "platform/comm/CommPort.h"
#include "platform/comm/SerialPort.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceRoot.h"
#include "platform/core/FileApi.h"
#include "platform/registry/Registry.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The far end of a pseudo-terminal pair; the near end's path is what a port is mapped to.
class FarEnd {
public:
    FarEnd() {
        m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_fd >= 0 && ::grantpt(m_fd) == 0 && ::unlockpt(m_fd) == 0)
            m_nearPath = ::ptsname(m_fd);
    }
    ~FarEnd() { Hangup(); }

    const std::string& NearPath() const { return m_nearPath; }
    bool Ok() const { return m_fd >= 0 && !m_nearPath.empty(); }

    void Send(const std::string& bytes) const {
        ASSERT_EQ(::write(m_fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // Up to n bytes, waiting at most timeoutMs for them all.
    std::string Receive(size_t n, int timeoutMs = 2000) const {
        std::string got;
        auto start = Clock::now();
        while (got.size() < n) {
            int left = timeoutMs - int(MsSince(start));
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, left) <= 0)
                break;
            char buf[512];
            ssize_t r = ::read(m_fd, buf, std::min(sizeof buf, n - got.size()));
            if (r <= 0)
                break;
            got.append(buf, size_t(r));
        }
        return got;
    }

    // The line settings of the near end, as the driver holds them.
    termios Settings() const {
        termios t{};
        ::tcgetattr(m_fd, &t);
        return t;
    }

    void Hangup() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    std::string m_nearPath;
};

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_far.Ok());
        MapPort(L"COM3", m_far.NearPath());
    }

    void TearDown() override {
        if (m_port != INVALID_HANDLE_VALUE)
            CloseHandle(m_port);
    }

    static void MapPort(const std::wstring& valueName, const std::string& hostPath) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Platform\\Serial", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_SUCCESS);
        std::wstring value(hostPath.begin(), hostPath.end());
        ASSERT_EQ(RegSetValueEx(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                DWORD((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    static HANDLE Open(const wchar_t* name) {
        return CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }

    // Opens COM3 with the caliper's line settings and the given read time-outs.
    void OpenConfigured(COMMTIMEOUTS timeouts = {}) {
        m_port = Open(L"COM3:");
        ASSERT_NE(m_port, INVALID_HANDLE_VALUE) << GetLastError();
        DCB dcb;
        ASSERT_TRUE(GetCommState(m_port, &dcb));
        dcb.BaudRate = CBR_1200;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        dcb.fOutxCtsFlow = FALSE;
        ASSERT_TRUE(SetCommState(m_port, &dcb));
        ASSERT_TRUE(SetCommTimeouts(m_port, &timeouts));
    }

    std::string ReadPort(DWORD n) {
        std::string buf(n, '\0');
        DWORD got = 0;
        EXPECT_TRUE(ReadFile(m_port, buf.data(), n, &got, nullptr)) << GetLastError();
        buf.resize(got);
        return buf;
    }

    void WritePort(const std::string& bytes) {
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(m_port, bytes.data(), DWORD(bytes.size()), &written, nullptr));
        ASSERT_EQ(written, DWORD(bytes.size()));
    }

    TempDeviceRoot m_device;
    const std::string m_root = m_device.Root();
    FarEnd m_far;
    HANDLE m_port = INVALID_HANDLE_VALUE;
};

std::string AllBytes() {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    return all;
}

TEST_F(SerialPortTest, PortNamesReachTheMappedDevice) {
    for (const wchar_t* name : {L"COM3:", L"COM3", L"\\\\.\\COM3", L"com3:"}) {
        HANDLE h = Open(name);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
        EXPECT_EQ(KernelObjects::GetAs<CommPort>(h)->HostPath(), m_far.NearPath());
        EXPECT_TRUE(CloseHandle(h));
    }
}

TEST_F(SerialPortTest, OpenFailures) {
    const std::string regularFile = m_root + "/not-a-tty";
    std::ofstream(regularFile) << "x";
    MapPort(L"COM4", "/dev/valdrex-no-such-device");
    MapPort(L"COM5", regularFile);

    const struct {
        const wchar_t* name;
        DWORD error;
    } cases[] = {
        {L"COM0:", DWORD(ERROR_FILE_NOT_FOUND)},
        {L"COM4:", DWORD(ERROR_FILE_NOT_FOUND)},
        {L"COM5:", DWORD(ERROR_FILE_NOT_FOUND)},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(Open(c.name), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }

    // A port is open once at a time; closing it frees it at once.
    m_port = Open(L"COM3:");
    ASSERT_NE(m_port, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open(L"COM3:"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    CloseHandle(m_port);
    m_port = Open(L"COM3:");
    EXPECT_NE(m_port, INVALID_HANDLE_VALUE);

    DCB dcb;
    EXPECT_FALSE(GetCommState(nullptr, &dcb));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(SerialPortTest, LineSettingsReachTheDriver) {
    OpenConfigured();
    const struct {
        const char* what;
        DWORD baud;
        BYTE stopBits;
        bool cts, outX, inX;
        speed_t speed;
    } cases[] = {
        {"caliper", CBR_1200, ONESTOPBIT, false, false, false, B1200},
        {"cable, two stop bits", CBR_38400, TWOSTOPBITS, false, false, false, B38400},
        {"printer, XON/XOFF out", CBR_19200, ONESTOPBIT, false, true, false, B19200},
        {"hardware handshake", CBR_115200, ONESTOPBIT, true, false, true, B115200},
    };
    for (const auto& c : cases) {
        DCB dcb;
        ASSERT_TRUE(GetCommState(m_port, &dcb));
        dcb.BaudRate = c.baud;
        dcb.ByteSize = 7;
        dcb.Parity = EVENPARITY;
        dcb.StopBits = c.stopBits;
        dcb.fOutxCtsFlow = c.cts;
        dcb.fOutX = c.outX;
        dcb.fInX = c.inX;
        ASSERT_TRUE(SetCommState(m_port, &dcb)) << c.what << " error " << GetLastError();

        termios t = m_far.Settings();
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.what;
        EXPECT_EQ(bool(t.c_cflag & CSTOPB), c.stopBits == TWOSTOPBITS) << c.what;
        EXPECT_EQ(bool(t.c_cflag & CRTSCTS), c.cts) << c.what;
        EXPECT_EQ(bool(t.c_iflag & IXON), c.outX) << c.what;
        EXPECT_EQ(bool(t.c_iflag & IXOFF), c.inX) << c.what;
        // Raw bytes: no line editing, echo or translation of CR and LF.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u) << c.what;
        EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP), 0u) << c.what;
        EXPECT_EQ(t.c_oflag & OPOST, 0u) << c.what;

        DCB back;
        ASSERT_TRUE(GetCommState(m_port, &back));
        EXPECT_EQ(back.BaudRate, c.baud);
        EXPECT_EQ(back.ByteSize, 7);
        EXPECT_EQ(back.Parity, EVENPARITY);
        EXPECT_EQ(back.StopBits, c.stopBits);
    }
}

TEST_F(SerialPortTest, InvalidLineSettingsAreRefusedAndChangeNothing) {
    OpenConfigured();
    const struct {
        const char* what;
        void (*change)(DCB&);
    } cases[] = {
        {"baud rate without host speed", [](DCB& d) { d.BaudRate = CBR_14400; }},
        {"nine data bits", [](DCB& d) { d.ByteSize = 9; }},
        {"four data bits", [](DCB& d) { d.ByteSize = 4; }},
        {"unknown parity", [](DCB& d) { d.Parity = 5; }},
        {"unknown stop bits", [](DCB& d) { d.StopBits = 3; }},
        {"1.5 stop bits with 8 data bits", [](DCB& d) { d.StopBits = ONE5STOPBITS; }},
        {"XON equal to XOFF",
         [](DCB& d) {
             d.fOutX = 1;
             d.XonChar = d.XoffChar = 0x11;
         }},
    };
    for (const auto& c : cases) {
        DCB dcb;
        ASSERT_TRUE(GetCommState(m_port, &dcb));
        c.change(dcb);
        SetLastError(0);
        EXPECT_FALSE(SetCommState(m_port, &dcb)) << c.what;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << c.what;
        DCB now;
        ASSERT_TRUE(GetCommState(m_port, &now));
        EXPECT_EQ(now.BaudRate, CBR_1200) << c.what;
        EXPECT_EQ(now.ByteSize, 8) << c.what;
        termios t = m_far.Settings();
        EXPECT_EQ(cfgetospeed(&t), speed_t(B1200)) << c.what;
    }
}

TEST_F(SerialPortTest, EveryByteTravelsBothWays) {
    OpenConfigured({0, 0, 2000, 0, 0});
    const std::string all = AllBytes();
    WritePort(all);
    EXPECT_EQ(m_far.Receive(all.size()), all);
    m_far.Send(all);
    EXPECT_EQ(ReadPort(DWORD(all.size())), all);
}

TEST_F(SerialPortTest, ReadTimeouts) {
    const struct {
        const char* what;
        COMMTIMEOUTS timeouts;
        DWORD request;
        const char* waiting; // sent before the read
        const char* later;   // sent 150 ms after the read began (null: nothing)
        const char* expected;
        long minMs, maxMs;
    } cases[] = {
        {"immediate, nothing there", {MAXDWORD, 0, 0, 0, 0}, 10, "", nullptr, "", 0, 500},
        {"immediate, takes what is there", {MAXDWORD, 0, 0, 0, 0}, 10, "abc", nullptr, "abc", 0, 500},
        {"total constant", {0, 0, 300, 0, 0}, 10, "", nullptr, "", 290, 1500},
        {"total multiplier and constant", {0, 20, 100, 0, 0}, 10, "", nullptr, "", 290, 1500},
        {"interval only starts at the first byte", {20, 0, 0, 0, 0}, 10, "", "xy", "xy", 150, 1500},
        {"a pause after the bytes ends the read", {10, 1, 1000, 0, 0}, 100, "325", nullptr, "325", 0, 600},
        {"first byte ends the wait", {MAXDWORD, MAXDWORD, 1000, 0, 0}, 10, "", "k", "k", 150, 900},
        {"first byte, nothing comes", {MAXDWORD, MAXDWORD, 200, 0, 0}, 10, "", nullptr, "", 190, 1500},
        {"all requested bytes end the wait", {0, 0, 5000, 0, 0}, 4, "", "1234", "1234", 150, 1500},
    };
    OpenConfigured();
    for (const auto& c : cases) {
        COMMTIMEOUTS t = c.timeouts;
        ASSERT_TRUE(SetCommTimeouts(m_port, &t));
        if (*c.waiting) {
            m_far.Send(c.waiting);
            std::this_thread::sleep_for(20ms);
        }
        std::thread later;
        if (c.later)
            later = std::thread([&] {
                std::this_thread::sleep_for(150ms);
                m_far.Send(c.later);
            });
        auto start = Clock::now();
        std::string got = ReadPort(c.request);
        long ms = MsSince(start);
        if (later.joinable())
            later.join();
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_GE(ms, c.minMs) << c.what;
        EXPECT_LE(ms, c.maxMs) << c.what;
        ASSERT_TRUE(PurgeComm(m_port, PURGE_RXCLEAR));
    }
}

TEST_F(SerialPortTest, ReadTimeoutFollowsThePlatformClock) {
    struct VirtualTime {
        VirtualTime() { PlatformClock::EnableVirtual(); }
        ~VirtualTime() { PlatformClock::DisableVirtual(); }
    };
    OpenConfigured({0, 0, 60000, 0, 0});
    VirtualTime virtualTime;
    auto start = Clock::now();
    auto read = std::async(std::launch::async, [&] { return ReadPort(10); });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(read.wait_for(0ms), std::future_status::timeout);
    PlatformClock::Advance(60000);
    ASSERT_EQ(read.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(read.get(), "");
    EXPECT_LT(MsSince(start), 5000);
}

TEST_F(SerialPortTest, ClosingFromAnotherThreadWakesABlockedCall) {
    const struct {
        const char* what;
        BOOL (*call)(HANDLE);
    } cases[] = {
        {"ReadFile without time-outs",
         [](HANDLE h) {
             char buf[16];
             DWORD got = 0;
             return ReadFile(h, buf, sizeof buf, &got, nullptr);
         }},
        {"WaitCommEvent",
         [](HANDLE h) {
             DWORD events = 0;
             return WaitCommEvent(h, &events, nullptr);
         }},
    };
    for (const auto& c : cases) {
        OpenConfigured();
        ASSERT_TRUE(SetCommMask(m_port, EV_RXCHAR | EV_CTS | EV_DSR | EV_RLSD | EV_RING | EV_ERR | EV_BREAK));
        HANDLE h = m_port;
        auto blocked = std::async(std::launch::async, [&] {
            BOOL ok = c.call(h);
            return std::make_pair(ok, GetLastError());
        });
        std::this_thread::sleep_for(50ms);
        ASSERT_EQ(blocked.wait_for(0ms), std::future_status::timeout) << c.what;
        auto start = Clock::now();
        EXPECT_TRUE(CloseHandle(m_port));
        m_port = INVALID_HANDLE_VALUE;
        ASSERT_EQ(blocked.wait_for(2s), std::future_status::ready) << c.what;
        auto [ok, error] = blocked.get();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(error, DWORD(ERROR_OPERATION_ABORTED)) << c.what;
        EXPECT_LT(MsSince(start), 1000) << c.what;
    }
}

TEST_F(SerialPortTest, FarEndGoneFailsARead) {
    OpenConfigured();
    m_far.Hangup();
    char buf[8];
    DWORD got = 0;
    EXPECT_FALSE(ReadFile(m_port, buf, sizeof buf, &got, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_GEN_FAILURE));
}

// The caliper reader's loop: watch all events, wait, read what came. A wait with nothing pending blocks; each
// reading is reported once; SetCommMask from another thread ends a wait with no events.
TEST_F(SerialPortTest, CaliperReaderEventLoop) {
    OpenConfigured({10, 1, 100, 0, 0});
    const DWORD all = EV_RXCHAR | EV_TXEMPTY | EV_CTS | EV_DSR | EV_RLSD | EV_RING | EV_ERR | EV_BREAK;
    ASSERT_TRUE(SetCommMask(m_port, all));
    DWORD mask = 0;
    ASSERT_TRUE(GetCommMask(m_port, &mask));
    EXPECT_EQ(mask, all);

    auto wait = [&] {
        return std::async(std::launch::async, [&] {
            DWORD events = 0;
            EXPECT_TRUE(WaitCommEvent(m_port, &events, nullptr));
            return events;
        });
    };
    for (const char* reading : {"325", "807"}) {
        auto pending = wait();
        EXPECT_EQ(pending.wait_for(100ms), std::future_status::timeout) << reading;
        m_far.Send(reading);
        ASSERT_EQ(pending.wait_for(2s), std::future_status::ready) << reading;
        EXPECT_EQ(pending.get() & EV_RXCHAR, EV_RXCHAR) << reading;
        ASSERT_TRUE(SetCommMask(m_port, all));
        EXPECT_EQ(ReadPort(100), reading);
    }

    auto pending = wait();
    EXPECT_EQ(pending.wait_for(50ms), std::future_status::timeout);
    ASSERT_TRUE(SetCommMask(m_port, EV_RXCHAR));
    ASSERT_EQ(pending.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(pending.get(), 0u);

    // Written bytes leaving the port are reported once.
    ASSERT_TRUE(SetCommMask(m_port, EV_TXEMPTY));
    WritePort("\x06");
    DWORD events = 0;
    ASSERT_TRUE(WaitCommEvent(m_port, &events, nullptr));
    EXPECT_EQ(events, EV_TXEMPTY);
    EXPECT_EQ(m_far.Receive(1), "\x06");

    ASSERT_TRUE(SetCommMask(m_port, 0));
    EXPECT_FALSE(WaitCommEvent(m_port, &events, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(SerialPortTest, PurgeAndQueueSizes) {
    OpenConfigured({MAXDWORD, 0, 0, 0, 0});
    m_far.Send("\x16\x16\x05stale");
    COMSTAT stat;
    DWORD errors = 1;
    for (int i = 0; i < 200 && stat.cbInQue < 8; ++i) {
        ASSERT_TRUE(ClearCommError(m_port, &errors, &stat));
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(stat.cbInQue, 8u);
    EXPECT_EQ(errors, 0u);
    ASSERT_TRUE(PurgeComm(m_port, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT));
    ASSERT_TRUE(ClearCommError(m_port, &errors, &stat));
    EXPECT_EQ(stat.cbInQue, 0u);
    EXPECT_EQ(ReadPort(10), "");
    EXPECT_FALSE(PurgeComm(m_port, 0x10));
}

TEST_F(SerialPortTest, XoffFromTheFarEndHoldsOutput) {
    OpenConfigured();
    DCB dcb;
    ASSERT_TRUE(GetCommState(m_port, &dcb));
    dcb.fOutX = TRUE;
    ASSERT_TRUE(SetCommState(m_port, &dcb));

    m_far.Send("\x13");
    std::this_thread::sleep_for(20ms);
    auto write = std::async(std::launch::async, [&] { WritePort("Druck"); });
    EXPECT_EQ(m_far.Receive(5, 150), "");
    m_far.Send("\x11");
    EXPECT_EQ(m_far.Receive(5), "Druck");
    EXPECT_EQ(write.wait_for(2s), std::future_status::ready);
}

TEST_F(SerialPortTest, EscapeFunctions) {
    OpenConfigured();
    for (DWORD f : {SETDTR, CLRDTR, SETRTS, CLRRTS, SETIR, CLRIR, SETBREAK, CLRBREAK, SETXOFF, SETXON})
        EXPECT_TRUE(EscapeCommFunction(m_port, f)) << f;
    EXPECT_FALSE(EscapeCommFunction(m_port, 99));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // SETXON again lets output flow after SETXOFF.
    WritePort("ok");
    EXPECT_EQ(m_far.Receive(2), "ok");
}

} // namespace
