// SerialCable: serial lines for tests, made of pseudo-terminals.
//
//   PtyEnd end;                 // a pseudo-terminal: end.Path() is the near end a port opens; the test holds the
//   end.Send("..."); end.Receive(n, ms);   //   far end (the master) and plays the peer on it
//   NullModemCable cable;       // two pseudo-terminals joined far end to far end by a relay thread: what is written
//   cable.PathA(), cable.PathB()//   to one near end is read at the other, as over a null-modem cable
//   ModemEmulator modem(true);  // a cable with a modem at end A: until it dials, end A's lines are AT commands,
//                               //   answered "OK" (or nothing, when told never to say OK) and, for ATDT,
//                               //   "CONNECT 38400"; after that bytes pass through to end B
//
// Header only. Left out on purpose: modem control lines (a pseudo-terminal has none), line speed (bytes pass at
// once).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

class PtyEnd {
public:
    PtyEnd() {
        m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_fd >= 0 && ::grantpt(m_fd) == 0 && ::unlockpt(m_fd) == 0)
            m_path = ::ptsname(m_fd);
    }
    ~PtyEnd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PtyEnd(const PtyEnd&) = delete;
    PtyEnd& operator=(const PtyEnd&) = delete;

    const std::string& Path() const { return m_path; }
    int Fd() const { return m_fd; }
    bool Ok() const { return m_fd >= 0 && !m_path.empty(); }

    bool Send(const std::string& bytes) const {
        return ::write(m_fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    // What arrives within timeoutMs; returns once n bytes are there, or the line was quiet for quietMs after some.
    std::string Receive(size_t n, int timeoutMs, int quietMs = 20) const {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < n) {
            const int left = int(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, got.empty() ? left : std::min(left, quietMs)) <= 0)
                break;
            char buf[4096];
            const ssize_t r = ::read(m_fd, buf, std::min(sizeof buf, n - got.size()));
            if (r <= 0)
                break;
            got.append(buf, size_t(r));
        }
        return got;
    }

private:
    int m_fd = -1;
    std::string m_path;
};

// Two pseudo-terminals whose far ends a thread joins. A subclass may look at what end A sends first (a modem).
class NullModemCable {
public:
    NullModemCable() {
        m_thread = std::thread([this] { Relay(); });
    }
    virtual ~NullModemCable() { Stop(); }
    NullModemCable(const NullModemCable&) = delete;
    NullModemCable& operator=(const NullModemCable&) = delete;

    const std::string& PathA() const { return m_a.Path(); }
    const std::string& PathB() const { return m_b.Path(); }
    bool Ok() const { return m_a.Ok() && m_b.Ok(); }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

protected:
    // Bytes from end A before they pass: true when they may pass on to end B.
    virtual bool FromA(const std::string& /*bytes*/) { return true; }
    // Whether bytes from end B pass on to end A now.
    virtual bool PassFromB() const { return true; }
    void AnswerA(const std::string& bytes) { m_a.Send(bytes); }
    // Subclasses that act in FromA stop the relay before their members go.
    std::atomic<bool> m_stop = false;

private:
    void Relay() {
        while (!m_stop) {
            pollfd p[2] = {{m_a.Fd(), POLLIN, 0}, {m_b.Fd(), POLLIN, 0}};
            if (::poll(p, 2, 5) <= 0)
                continue;
            char buf[4096];
            if (p[0].revents & POLLIN) {
                const ssize_t r = ::read(m_a.Fd(), buf, sizeof buf);
                if (r > 0) {
                    const std::string bytes(buf, size_t(r));
                    if (FromA(bytes))
                        m_b.Send(bytes);
                }
            }
            if (p[1].revents & POLLIN) {
                const ssize_t r = ::read(m_b.Fd(), buf, sizeof buf);
                if (r > 0 && PassFromB())
                    m_a.Send(std::string(buf, size_t(r)));
            }
            // A near end that nobody holds open reports a hang-up: wait for it to be opened.
            if ((p[0].revents | p[1].revents) & POLLHUP)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    PtyEnd m_a;
    PtyEnd m_b;
    std::thread m_thread;
};

class ModemEmulator : public NullModemCable {
public:
    explicit ModemEmulator(bool bSaysOk = true) : m_bSaysOk(bSaysOk) {}
    ~ModemEmulator() override { Stop(); }

    bool Connected() const { return m_connected; }
    // The AT commands end A sent, in order, each without its CR.
    std::vector<std::string> Commands() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }

protected:
    // Until the call is connected, what the far side sends reaches nobody.
    bool PassFromB() const override { return m_connected; }
    bool FromA(const std::string& bytes) override {
        if (m_connected)
            return true;
        for (char c : bytes) {
            if (c != '\r') {
                m_line += c;
                continue;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_commands.push_back(m_line);
            }
            if (m_line.rfind("ATDT", 0) == 0) {
                AnswerA("\r\nCONNECT 38400\r\n");
                m_connected = true;
            } else if (m_bSaysOk) {
                AnswerA("\r\nOK\r\n");
            }
            m_line.clear();
        }
        return false;
    }

private:
    bool m_bSaysOk;
    std::atomic<bool> m_connected = false;
    std::string m_line;
    std::mutex m_mutex;
    std::vector<std::string> m_commands;
};
