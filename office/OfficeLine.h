// OfficeLine: the office PC's end of the serial line, a host terminal device (a USB serial adapter, or one end of a
// pseudo-terminal pair) opened through the platform's serial port code and set up as the device's cable settings
// say: the baud rate, 7 or 8 data bits, one or two stop bits, no parity, no flow control.
// Left out on purpose: the "COMn" names of the device (the office names its host device directly).
#pragma once

#include "platform/comm/CommPort.h"

#include <memory>
#include <string>

struct LineSettings {
    DWORD baudRate = 38400;
    BYTE dataBits = 8;
    BYTE stopBits = 1; // 1 or 2
};

class OfficeLine {
public:
    // False with the reason in error when the device cannot be opened or takes no such settings.
    bool Open(const std::string& path, const LineSettings& settings, std::string& error);
    bool Write(const std::string& bytes);
    bool Write(char byte) { return Write(std::string(1, byte)); }
    // What arrives within timeoutMs: returns as soon as some bytes are there (and the line has been quiet for a few
    // milliseconds), empty when nothing came.
    std::string Read(DWORD timeoutMs);

private:
    std::shared_ptr<CommPort> m_port;
};
