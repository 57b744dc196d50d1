// OpenSerialPort: opens and configures a serial port for the caliper and the cable transfer, and the serial port
// handle the two share. The port is opened for reading and writing, exclusively, and must exist; its line is set
// to the given speed, data bits and stop bits, no parity, DTR and RTS held on, no CTS output flow control; reads
// end 10 ms after the last byte (1 ms per byte, 100 ms constant), writes after a time that grows with the bytes
// to send, so a held line cannot block the program for ever.
// Left out on purpose: overlapped I/O; choosing a port (the callers name it).
#pragma once

#include "platform/core/CString.h"

// The serial port handle of the program: the caliper's while the tally screen runs the caliper, the cable
// transfer's while it sends or receives. INVALID_HANDLE_VALUE while closed. Changed on the user-interface thread
// only.
extern HANDLE g_hSerialPort;

// Opens pszDevice ("COM1:") into *phPort. On failure the warning "Schnittstelle <device> kann nicht" (cut to 30
// characters) / "geöffnet werden!" is shown, *phPort is INVALID_HANDLE_VALUE and the result FALSE.
// byStopBits is the line's stop-bit code (0 one, 1 one and a half, 2 two stop bits).
BOOL OpenSerialPort(HANDLE* phPort, LPCTSTR pszDevice, DWORD dwBaudRate, BYTE byDataBits, BYTE byStopBits);

// The first line of the port warning for pszDevice, as shown (at most 30 characters).
CString SerialPortWarningLine(LPCTSTR pszDevice);
