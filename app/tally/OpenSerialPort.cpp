// OpenSerialPort: the port opener shared by the caliper and the cable transfer.
#include "app/tally/OpenSerialPort.h"

#include "app/common/ProgramServices.h"
#include "platform/comm/SerialPort.h"
#include "platform/core/FileApi.h"

HANDLE g_hSerialPort = INVALID_HANDLE_VALUE;

namespace {

constexpr int kWarningWidth = 30;

// Read time-outs of the caliper: a reading is complete once the line has been quiet for 10 ms.
constexpr DWORD kReadInterval = 10;
constexpr DWORD kReadPerByte = 1;
constexpr DWORD kReadConstant = 100;
// Write time-outs: twice the time a byte takes on the line, and one second besides.
constexpr DWORD kWriteConstant = 1000;

DWORD WriteMsPerByte(DWORD dwBaudRate) {
    const DWORD rate = dwBaudRate ? dwBaudRate : CBR_1200;
    return 2 * ((10 * 1000 + rate - 1) / rate); // about ten bits on the line for each byte
}

BOOL Configure(HANDLE hPort, DWORD dwBaudRate, BYTE byDataBits, BYTE byStopBits) {
    DCB dcb;
    if (!GetCommState(hPort, &dcb))
        return FALSE;
    dcb.BaudRate = dwBaudRate;
    dcb.ByteSize = byDataBits;
    dcb.StopBits = byStopBits;
    dcb.Parity = NOPARITY;
    dcb.fParity = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fOutxCtsFlow = FALSE;
    if (!SetCommState(hPort, &dcb))
        return FALSE;
    COMMTIMEOUTS timeouts;
    timeouts.ReadIntervalTimeout = kReadInterval;
    timeouts.ReadTotalTimeoutMultiplier = kReadPerByte;
    timeouts.ReadTotalTimeoutConstant = kReadConstant;
    timeouts.WriteTotalTimeoutMultiplier = WriteMsPerByte(dwBaudRate);
    timeouts.WriteTotalTimeoutConstant = kWriteConstant;
    return SetCommTimeouts(hPort, &timeouts);
}

} // namespace

CString SerialPortWarningLine(LPCTSTR pszDevice) {
    CString line = CString(L"Schnittstelle ") + (pszDevice ? pszDevice : L"") + L" kann nicht";
    return line.Left(kWarningWidth);
}

BOOL OpenSerialPort(HANDLE* phPort, LPCTSTR pszDevice, DWORD dwBaudRate, BYTE byDataBits, BYTE byStopBits) {
    if (!phPort)
        return FALSE;
    CommRegisterDeviceOpener();
    HANDLE hPort =
        CreateFile(pszDevice ? pszDevice : L"", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // A port whose line cannot take the settings is as unusable as one that does not open.
    if (hPort != INVALID_HANDLE_VALUE && !Configure(hPort, dwBaudRate, byDataBits, byStopBits)) {
        CloseHandle(hPort);
        hPort = INVALID_HANDLE_VALUE;
    }
    *phPort = hPort;
    if (hPort != INVALID_HANDLE_VALUE)
        return TRUE;
    if (ProgramServices* pProgram = GetProgramServices())
        pProgram->ShowWarning(SerialPortWarningLine(pszDevice), L"geöffnet werden!");
    return FALSE;
}
