// Serial ports: the Win32 communications functions and structures, over termios devices of the host.
// "COMn:" (also "COMn" and "\\.\COMn") opened with CreateFile is the host device named by the registry value
// HKLM "Platform\Serial" "COMn" (a string such as "/dev/ttyUSB0"), else /dev/ttyS<n-1>. A port is opened
// exclusively: a second CreateFile of a port that is open fails with ERROR_ACCESS_DENIED. ReadFile, WriteFile and
// CloseHandle work on the port handle; closing it from another thread wakes a thread blocked in ReadFile, WriteFile
// or WaitCommEvent on it, whose call then fails with ERROR_OPERATION_ABORTED.
//
// Provided: line settings (DCB: baud rate, 5 to 8 data bits, parity none/odd/even/mark/space, 1, 1.5 or 2 stop bits,
// CTS/RTS hardware flow control, XON/XOFF in both directions with their characters, DTR and RTS control),
// read and write time-outs with the Win32 meanings (COMMTIMEOUTS), purging the queues, queue sizes and line errors
// (ClearCommError), the escape functions, modem status, and port events (SetCommMask / WaitCommEvent).
// Left out on purpose: baud rates the host has no speed for (14400, 56000, 128000, 256000 fail with
// ERROR_INVALID_PARAMETER), DSR flow control and DSR sensitivity, the error and null-stripping characters, abort on
// error, EV_RXFLAG (the event character is not watched), transmitting a single priority character, overlapped I/O.
// The infrared escape functions (SETIR / CLRIR) switch no hardware (the host has no transceiver); each is recorded
// with the port's host device, so that a test sees which ports were switched to infrared and back.
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/core/KernelObject.h"

#include <string>
#include <vector>

// Baud rates.
#define CBR_110 110u
#define CBR_300 300u
#define CBR_600 600u
#define CBR_1200 1200u
#define CBR_2400 2400u
#define CBR_4800 4800u
#define CBR_9600 9600u
#define CBR_14400 14400u
#define CBR_19200 19200u
#define CBR_38400 38400u
#define CBR_56000 56000u
#define CBR_57600 57600u
#define CBR_115200 115200u
#define CBR_128000 128000u
#define CBR_256000 256000u

// Parity and stop bits.
#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define MARKPARITY 3
#define SPACEPARITY 4
#define ONESTOPBIT 0
#define ONE5STOPBITS 1
#define TWOSTOPBITS 2

// DTR and RTS control.
#define DTR_CONTROL_DISABLE 0x00
#define DTR_CONTROL_ENABLE 0x01
#define DTR_CONTROL_HANDSHAKE 0x02
#define RTS_CONTROL_DISABLE 0x00
#define RTS_CONTROL_ENABLE 0x01
#define RTS_CONTROL_HANDSHAKE 0x02
#define RTS_CONTROL_TOGGLE 0x03

// PurgeComm.
#define PURGE_TXABORT 0x0001u
#define PURGE_RXABORT 0x0002u
#define PURGE_TXCLEAR 0x0004u
#define PURGE_RXCLEAR 0x0008u

// EscapeCommFunction.
#define SETXOFF 1u
#define SETXON 2u
#define SETRTS 3u
#define CLRRTS 4u
#define SETDTR 5u
#define CLRDTR 6u
#define RESETDEV 7u
#define SETBREAK 8u
#define CLRBREAK 9u
#define SETIR 10u
#define CLRIR 11u

// Port events.
#define EV_RXCHAR 0x0001u
#define EV_RXFLAG 0x0002u
#define EV_TXEMPTY 0x0004u
#define EV_CTS 0x0008u
#define EV_DSR 0x0010u
#define EV_RLSD 0x0020u
#define EV_BREAK 0x0040u
#define EV_ERR 0x0080u
#define EV_RING 0x0100u
#define EV_PERR 0x0200u
#define EV_RX80FULL 0x0400u
#define EV_EVENT1 0x0800u
#define EV_EVENT2 0x1000u
#define EV_POWER 0x2000u

// Line errors (ClearCommError).
#define CE_RXOVER 0x0001u
#define CE_OVERRUN 0x0002u
#define CE_RXPARITY 0x0004u
#define CE_FRAME 0x0008u
#define CE_BREAK 0x0010u
#define CE_TXFULL 0x0100u

// Modem status (GetCommModemStatus).
#define MS_CTS_ON 0x0010u
#define MS_DSR_ON 0x0020u
#define MS_RING_ON 0x0040u
#define MS_RLSD_ON 0x0080u

struct DCB {
    DWORD DCBlength = sizeof(DCB);
    DWORD BaudRate = 0;
    DWORD fBinary : 1 = 1;
    DWORD fParity : 1 = 0;
    DWORD fOutxCtsFlow : 1 = 0;
    DWORD fOutxDsrFlow : 1 = 0;
    DWORD fDtrControl : 2 = 0;
    DWORD fDsrSensitivity : 1 = 0;
    DWORD fTXContinueOnXoff : 1 = 0;
    DWORD fOutX : 1 = 0;
    DWORD fInX : 1 = 0;
    DWORD fErrorChar : 1 = 0;
    DWORD fNull : 1 = 0;
    DWORD fRtsControl : 2 = 0;
    DWORD fAbortOnError : 1 = 0;
    DWORD fDummy2 : 17 = 0;
    WORD wReserved = 0;
    WORD XonLim = 0;
    WORD XoffLim = 0;
    BYTE ByteSize = 8;
    BYTE Parity = NOPARITY;
    BYTE StopBits = ONESTOPBIT;
    char XonChar = 0x11;
    char XoffChar = 0x13;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
    WORD wReserved1 = 0;
};
typedef DCB* LPDCB;

// Read: ReadIntervalTimeout is the longest pause between two bytes once the first has come (0: not used); the total
// time-out is ReadTotalTimeoutMultiplier * bytes requested + ReadTotalTimeoutConstant (both 0: not used); with no
// time-out at all a read waits for every byte requested. ReadIntervalTimeout = MAXDWORD with both totals 0 returns at
// once with what has arrived; with the multiplier MAXDWORD and a constant, it returns as soon as a byte is there, or
// empty after the constant. A read that times out succeeds with the bytes it got.
// Write: the total time-out is WriteTotalTimeoutMultiplier * bytes + WriteTotalTimeoutConstant (both 0: not used).
struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout = 0;
    DWORD ReadTotalTimeoutMultiplier = 0;
    DWORD ReadTotalTimeoutConstant = 0;
    DWORD WriteTotalTimeoutMultiplier = 0;
    DWORD WriteTotalTimeoutConstant = 0;
};
typedef COMMTIMEOUTS* LPCOMMTIMEOUTS;

struct COMSTAT {
    DWORD fCtsHold : 1 = 0;
    DWORD fDsrHold : 1 = 0;
    DWORD fRlsdHold : 1 = 0;
    DWORD fXoffHold : 1 = 0;
    DWORD fXoffSent : 1 = 0;
    DWORD fEof : 1 = 0;
    DWORD fTxim : 1 = 0;
    DWORD fReserved : 25 = 0;
    DWORD cbInQue = 0;  // bytes received and not yet read
    DWORD cbOutQue = 0; // bytes written and not yet sent
};
typedef COMSTAT* LPCOMSTAT;

#ifndef MAXDWORD
#define MAXDWORD 0xFFFFFFFFu
#endif

BOOL GetCommState(HANDLE hFile, LPDCB lpDCB);
BOOL SetCommState(HANDLE hFile, LPDCB lpDCB);
BOOL GetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts);
BOOL SetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts);
// The queue sizes are accepted; the host driver's queues are used as they are.
BOOL SetupComm(HANDLE hFile, DWORD dwInQueue, DWORD dwOutQueue);
// PURGE_RXCLEAR / PURGE_TXCLEAR discard what waits in the queues. The abort flags are accepted; a thread blocked in
// a read or write on the port is ended by closing the port.
BOOL PurgeComm(HANDLE hFile, DWORD dwFlags);
// Line errors since the last call (CE_*; framing, parity, overrun and break where the device counts them) and the
// queue sizes.
BOOL ClearCommError(HANDLE hFile, LPDWORD lpErrors, LPCOMSTAT lpStat);
// SETDTR, CLRDTR, SETRTS, CLRRTS, SETXOFF, SETXON, SETBREAK, CLRBREAK, SETIR, CLRIR. On a device without modem
// lines (a pseudo-terminal) the line functions succeed and change nothing.
BOOL EscapeCommFunction(HANDLE hFile, DWORD dwFunc);
BOOL GetCommModemStatus(HANDLE hFile, LPDWORD lpModemStat);
// Port events. SetCommMask while another thread waits ends that wait with an event mask of 0.
// EV_RXCHAR is reported while received bytes wait to be read, so a reader that reads after each event never leaves
// bytes behind unnoticed; EV_TXEMPTY when the last byte written has left; EV_CTS, EV_DSR, EV_RLSD, EV_RING on a change
// of those lines; EV_BREAK and EV_ERR where the device counts breaks and line errors.
BOOL SetCommMask(HANDLE hFile, DWORD dwEvtMask);
BOOL GetCommMask(HANDLE hFile, LPDWORD lpEvtMask);
// lpOverlapped must be null.
BOOL WaitCommEvent(HANDLE hFile, LPDWORD lpEvtMask, LPOVERLAPPED lpOverlapped);

// Registers "COM" with CreateFile. Done once when the program starts (the serial port library does it on load);
// calling it again changes nothing.
void CommRegisterDeviceOpener();

// One SETIR or CLRIR given to a port: the host device of the port and the function.
struct CommInfraredSwitch {
    std::string hostPath;
    DWORD function = 0;
    bool operator==(const CommInfraredSwitch&) const = default;
};
// Every SETIR and CLRIR since the program started or the record was last cleared, in order.
std::vector<CommInfraredSwitch> CommInfraredRecord();
void CommClearInfraredRecord();
