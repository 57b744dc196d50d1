// Modules: LoadLibrary, GetProcAddress and FreeLibrary for the libraries the system looks for by name on some
// devices (vendor libraries such as "iPAQUtil.dll" or "ppcutil.dll"). The emulated device has none of them, so
// loading fails honestly (null, ERROR_MOD_NOT_FOUND) and the system takes its path for a device without them.
// A test (or a stand-in of a vendor library, platform/device/Backlight) registers a module with its functions under
// a name; LoadLibrary then finds it by that name, with or without a folder and without regard to case. A module
// registered with a device file is found only while that file exists in the device's file system, so that which
// vendor libraries a device has is chosen by the files put into its "\Windows" folder.
// Left out on purpose: loading host libraries (no code is loaded from the device's file system), resources of
// modules, ordinals, DllMain.
#pragma once

#include "platform/core/CeTypes.h"

#include <map>
#include <string>

typedef INT_PTR (*FARPROC)();

#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L

HMODULE LoadLibrary(LPCWSTR lpLibFileName);
// Functions are named wide on the device; the narrow form is accepted as well.
FARPROC GetProcAddress(HMODULE hModule, LPCWSTR lpProcName);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Each LoadLibrary counts; the module's handle stays valid until as many FreeLibrary calls were made.
BOOL FreeLibrary(HMODULE hLibModule);

// ---- Our own entry points ----
// Makes a module of that name loadable, with its functions by name; a name registered again is replaced.
// Unregistering makes it unloadable again (handles already given out stay valid until freed).
void RegisterModule(const std::wstring& name, std::map<std::wstring, FARPROC> functions);
// The same, loadable only while the device file (such as "\Windows\iPAQUtil.dll") exists.
void RegisterDeviceModule(const std::wstring& name, const std::wstring& deviceFile,
                          std::map<std::wstring, FARPROC> functions);
void UnregisterModule(const std::wstring& name);
