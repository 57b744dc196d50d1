// PseudoTerminal: the far end of a pseudo-terminal pair, for tests of what a program writes to a serial port. The
// near end's path is what the port "COMn:" is mapped to (HKLM "Platform\Serial" "COMn"); the test reads the bytes
// from the far end and looks at the line settings the port left on the near end.
//
//   PseudoTerminal printer;
//   printer.MapTo(1);                      // "COM1:" is the near end
//   ... the program prints ...
//   EXPECT_EQ(printer.ReceiveAll(), "\x1bG");
//
// Header only, on the registry alone.
#pragma once

#include "support/RegistryValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

class PseudoTerminal {
public:
    PseudoTerminal() {
        m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_fd >= 0 && ::grantpt(m_fd) == 0 && ::unlockpt(m_fd) == 0)
            m_nearPath = ::ptsname(m_fd);
    }
    ~PseudoTerminal() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Ok() const { return m_fd >= 0 && !m_nearPath.empty(); }
    const std::string& NearPath() const { return m_nearPath; }

    // Makes "COMn:" open the near end.
    void MapTo(int com) const {
        const std::wstring name = L"COM" + std::to_wstring(com);
        const std::wstring path(m_nearPath.begin(), m_nearPath.end());
        RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Platform\\Serial", name.c_str(), path.c_str());
    }

    // Everything written so far: reads until nothing more comes for quietMs.
    std::string ReceiveAll(int quietMs = 100) const {
        std::string got;
        for (;;) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0 || !(p.revents & POLLIN))
                return got;
            char buf[512];
            const ssize_t r = ::read(m_fd, buf, sizeof buf);
            if (r <= 0)
                return got;
            got.append(buf, size_t(r));
        }
    }

    // The line settings of the near end, as the driver holds them.
    termios Settings() const {
        termios t{};
        ::tcgetattr(m_fd, &t);
        return t;
    }

private:
    int m_fd = -1;
    std::string m_nearPath;
};
