// Backlight: the backlight of the emulated device, in the kinds the system knows, each chosen by the vendor files
// present in the device's "\Windows" folder (put a file of that name there to make the device one of that kind):
//   "externapi.dll"  the vendor keeps the level in HKCU "ControlPanel\Backlight" "Brightness" (0 ... 8);
//   "awclib.dll"     HKCU "ControlPanel\BackLight" "ACbrightness" and "DCbrightness" (external power, battery;
//                    0 ... 31); the library loads (LoadLibrary) and has no function the system uses;
//   "iPAQUtil.dll"   the library's functions iPAQGet/SetOnPower/OnBatteryBrightnessLevel (0 ... 20), which keep
//                    the levels in HKLM "Platform\Backlight" "OnPower" and "OnBattery";
//   "ppcutil.dll"    the library's functions ReadREGDW and WriteREGDW, which read and write a 32-bit registry value
//                    (the system keeps HKCU "ControlPanel\Backlight" "Brightness" 0 ... 4 and "OnOff" there).
// A program that changed a level sets the named event "BackLightChangeEvent"; the backlight then shows the new
// level, which the stand-in records as HKLM "Platform\Backlight" "Level" (and "BatteryLevel" for a kind with two),
// so that a test sees the change arrived.
// Beyond these, a Linux device's backlight: HKLM "Platform\Backlight" "Folder" names a host folder of the kernel's
// backlight class (/sys/class/backlight/NAME, or one a test makes with the same files "brightness" and
// "max_brightness"); the level is that folder's "brightness", from 0 to its "max_brightness".
// Left out on purpose: what a level looks like (nothing on the host dims), automatic dimming and time-outs, any
// function of the vendor libraries the system does not call.
#pragma once

#include "platform/core/CeTypes.h"

#define BACKLIGHT_CHANGE_EVENT L"BackLightChangeEvent"

// The vendor libraries' functions, as the system calls them through GetProcAddress.
typedef BOOL (*PFN_IPAQ_GET_BRIGHTNESS)(LPDWORD pdwLevel);
typedef BOOL (*PFN_IPAQ_SET_BRIGHTNESS)(DWORD dwLevel);
typedef BOOL (*PFN_READ_REGDW)(HKEY hRoot, LPCWSTR lpSubKey, LPCWSTR lpValueName, LPDWORD pdwValue);
typedef BOOL (*PFN_WRITE_REGDW)(HKEY hRoot, LPCWSTR lpSubKey, LPCWSTR lpValueName, DWORD dwValue);

// Registers the vendor libraries (loadable while their files exist) and starts watching the change event (done
// when the program starts; idempotent). A device of the "externapi.dll" or "awclib.dll" kind gets its control-panel
// key with a middle level when it has none, as such a device comes with one.
void InstallBacklight();

// ---- Our own entry points ----
// The kernel backlight named by "Folder": its level and the largest one. FALSE when no folder is named, or its
// files cannot be read.
BOOL GetKernelBacklight(LPDWORD pdwLevel, LPDWORD pdwMax);
// Writes the level (at most the largest one) into the folder's "brightness". FALSE when that fails.
BOOL SetKernelBacklight(DWORD dwLevel);
