// Xvfb: an X server of the test's own on a free display number, for a test of a real window or of a display that goes
// away. Each test program tries its own range of numbers, so that programs run at the same time do not race for one.
// The server is handed to a program the test starts ("DISPLAY=" + Display()), or made this program's display while it
// runs (kMakeCurrent). Stopped with SIGTERM by Stop or when the helper goes.
//
//   Xvfb xvfb;
//   if (access("/usr/bin/Xvfb", X_OK) != 0 || !xvfb.Start(141, 190))
//       GTEST_SKIP() << "Xvfb cannot start";
//
// Header only, on POSIX alone, so that every test program can use it.
#pragma once

#include "support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>

class Xvfb {
public:
    enum Use {
        kLeaveCurrent, // for programs the test starts
        kMakeCurrent,  // DISPLAY of this program from the start to the stop
    };

    explicit Xvfb(Use use = kLeaveCurrent) : m_use(use) {}
    ~Xvfb() { Stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // The first display number in [from, to) that nobody holds and where a server listens within 5 s; false when
    // there is none.
    bool Start(int from, int to) {
        for (int n = from; n < to; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (Exists("/tmp/.X" + std::to_string(n) + "-lock") || Exists(socket))
                continue;
            m_display = ":" + std::to_string(n);
            if (!m_server.Start({"Xvfb", m_display, "-screen", "0", "640x800x24", "-nolisten", "tcp"}))
                return false;
            for (int i = 0; i < 100; ++i) {
                if (Exists(socket)) {
                    if (m_use == kMakeCurrent)
                        ::setenv("DISPLAY", m_display.c_str(), 1);
                    return true;
                }
                if (m_server.Ended()) // it gave up (the display was taken meanwhile)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
        return false;
    }
    void Stop() {
        if (!m_server.Started())
            return;
        m_server.Signal(SIGTERM);
        m_server.Wait();
        m_server = ChildProcess();
        if (m_use == kMakeCurrent)
            ::unsetenv("DISPLAY");
    }
    // ":N" of the running server.
    const std::string& Display() const { return m_display; }

private:
    static bool Exists(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }

    Use m_use;
    ChildProcess m_server;
    std::string m_display;
};
