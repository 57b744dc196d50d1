// OfficeLine: opening and setting up the office's serial line, reads with a time-out.
#include "office/OfficeLine.h"

#include "platform/core/FileApi.h"

#include <cerrno>
#include <cstring>

namespace {
// A read ends once the line has been quiet this long after its first byte: a frame arrives in one piece.
constexpr DWORD kQuietMs = 5;
} // namespace

bool OfficeLine::Open(const std::string& path, const LineSettings& settings, std::string& error) {
    m_port = CommPort::Open(path, GENERIC_READ | GENERIC_WRITE);
    if (!m_port) {
        error = "cannot open " + path + " (is it a serial device, and free?)";
        return false;
    }
    DCB dcb;
    m_port->GetState(dcb);
    dcb.BaudRate = settings.baudRate;
    dcb.ByteSize = settings.dataBits;
    dcb.StopBits = settings.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.Parity = NOPARITY;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    if (!m_port->SetState(dcb)) {
        error = path + " does not take " + std::to_string(settings.baudRate) + " baud with " +
                std::to_string(settings.dataBits) + " data bits";
        m_port.reset();
        return false;
    }
    return true;
}

bool OfficeLine::Write(const std::string& bytes) {
    DWORD written = 0;
    return m_port && m_port->Write(bytes.data(), DWORD(bytes.size()), &written) && written == bytes.size();
}

std::string OfficeLine::Read(DWORD timeoutMs) {
    if (!m_port)
        return {};
    COMMTIMEOUTS t;
    t.ReadIntervalTimeout = kQuietMs;
    t.ReadTotalTimeoutMultiplier = 0;
    t.ReadTotalTimeoutConstant = timeoutMs;
    m_port->SetTimeouts(t);
    std::string bytes(4096, '\0');
    DWORD got = 0;
    if (!m_port->Read(bytes.data(), DWORD(bytes.size()), &got))
        got = 0;
    bytes.resize(got);
    return bytes;
}
