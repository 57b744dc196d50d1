// CCaliper: the caliper input over a serial port. While the tally screen is shown with the caliper switched on,
// the caliper's port is open and a reader thread (CaliperReader) waits on it. Each measurement the caliper sends
// becomes one reading: its first character is the species key ("1" ... "7" main species 1 ... 7, "8" no species,
// anything else keeps the species), the next two the diameter in cm. A reading ends with CR and/or LF, or where the
// line falls quiet (the read's gap time-out), so several readings that come in one read are each taken, in order.
// The reader never touches the screen: it posts each reading to the screen's window (WM_CALIPER_READING), and the
// screen works on it on its own thread, in arrival order.
// Ending the reader: closing the port wakes the thread wherever it waits; it then returns by itself and is
// joined. A reader whose device went away ends the same way at its next wait. The bytes that came before the
// close (a read it cut short, the start of a reading without its end) are posted as a reading like any other.
// The cutting into readings is CaliperFraming.
// Left out on purpose: killing the thread (never safe), readings longer than what a read returns at once (only
// the first three characters count).
#pragma once

#include "platform/core/CString.h"
#include "platform/win/WinUser.h"

#include <string>

class CCaliper {
public:
    // Posted to the target window for each reading; lParam packs it (Unpack), wParam is 0.
    static constexpr UINT WM_CALIPER_READING = WM_APP + 0x164;
    // Line settings of the caliper.
    static constexpr DWORD BAUD_RATE = 1200;
    static constexpr BYTE DATA_BITS = 8;
    static constexpr BYTE STOP_BITS = 0; // one stop bit
    // Bytes taken by one read of the port.
    static constexpr DWORD READ_SIZE = 100;

    // One reading as the screen gets it: its length and its first three characters.
    struct Reading {
        int length = 0;
        wchar_t text[3] = {};
    };
    static LPARAM Pack(const std::string& reading);
    static Reading Unpack(LPARAM lParam);
    // What a reading holds. FALSE (and nothing set) for a reading that is shorter than three characters or whose
    // diameter characters are not digits. nSpeciesKey is the first character.
    static BOOL Parse(const Reading& reading, wchar_t& chSpeciesKey, LONG& lDiameter);

    // "COM<nPort>:" at 1200 baud, 8 data bits, one stop bit; then a reader posting to hTarget. FALSE when the port
    // did not open (its warning was shown). A reader that runs already is stopped first.
    static BOOL Start(HWND hTarget, int nPort);
    // Closes the port (the reader wakes and ends) and joins the reader. Nothing when none runs.
    static void Stop();
    // After the device woke up: when a reader runs, it is stopped, and after the port has had time to come back
    // the port is opened again with the same settings and a new reader started.
    static void Restart();
    static BOOL IsRunning();
    // The port number of the running (or last started) reader.
    static int Port();

    // The reader thread's procedure (pParam: its context, owned by Start/Stop).
    static DWORD CaliperReader(LPVOID pParam);

    // Waits of the restart: before the reader is stopped, and before the port is opened again.
    static constexpr DWORD RESTART_WAIT_MS = 2000;
};
