// CableSettings: the serial line of the cable transfer as the configuration holds it ("DUE" "Port", "Baudrate",
// "Wordlength", "Stopbits"), with the tables that turn the stored indexes into line settings. Shared by the
// transfer and the cable settings screen.
#pragma once

#include "platform/core/CString.h"

#include <array>

namespace CableSettings {

constexpr int kActiveSyncPort = 10;
constexpr int kPortCount = 10; // "COM1" ... "COM9", "ActiveSync"
constexpr std::array<DWORD, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr std::array<BYTE, 2> kDataBits = {7, 8};
constexpr std::array<BYTE, 2> kStopBitCodes = {0, 2}; // one stop bit, two stop bits

struct Line {
    int port = kActiveSyncPort; // 1 ... 9, or 10 for ActiveSync
    DWORD baudRate = 38400;
    BYTE dataBits = 8;
    BYTE stopBits = 0;
};

// The stored settings; an index out of its table counts as the table's default.
Line Stored();
// "COM<n>:" for the port.
CString DeviceName(int port);

} // namespace CableSettings
