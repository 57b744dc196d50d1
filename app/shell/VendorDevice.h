// VendorDevice: the adjustments for the handhelds of the device vendor that ships "\Windows\externapi.dll". While
// the program runs it switches the camera button off ("CameraEnabled" 0), sets the policy "0000101a" to 1 and the
// input panel's word suggestions off ("SuggWords" 0), and starts the vendor's keyboard helper "\Valdrex\keyb.exe";
// at its end it sets 1, 0 and 4 again. Each value is written only when its key exists; no key is created.
// Other Parts ask IsVendorDevice() (the backup and the functions screen use vendor services).
// Left out on purpose: what the vendor's device does with these values.
#pragma once

#include "platform/core/CeTypes.h"

class VendorDevice {
public:
    static constexpr LPCWSTR MARKER_FILE = L"\\Windows\\externapi.dll";
    static constexpr LPCWSTR KEYBOARD_HELPER = L"\\Valdrex\\keyb.exe";
    static constexpr DWORD KEYBOARD_HELPER_WAIT_MS = 200;

    // Start-up: clears the flag, then sets it and writes the program's values when the marker file exists.
    static void Detect();
    // The flag as start-up found it.
    static BOOL IsVendorDevice() { return s_bVendorDevice; }
    // Starts the keyboard helper (no arguments) on a vendor device and gives it 200 ms to come up.
    static void StartKeyboardHelper();
    // The end: the device's own values again, when the marker file exists.
    static void Restore();

private:
    static BOOL MarkerPresent();
    static void Write(BOOL bProgramRuns);

    static BOOL s_bVendorDevice;
};
