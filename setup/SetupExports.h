// The four functions the application installer of the device calls in the setup library around copying and
// removing the program's files, with the argument lists of the device's setup-library interface. Each returns 0:
// "continue" for the two initialisation functions, "done" for the two exit functions. The arguments are not used.
#pragma once

#include "platform/core/CeTypes.h"

#define VALDREX_SETUP_EXPORT extern "C" __attribute__((visibility("default")))

typedef int SetupResult; // 0 = continue (the init functions) or done (the exit functions)
enum : SetupResult { kSetupContinue = 0, kSetupDone = 0 };

typedef SetupResult (*InstallInitFunction)(HWND parent, BOOL firstCall, BOOL previouslyInstalled, LPCWSTR installDir);
typedef SetupResult (*InstallExitFunction)(HWND parent, LPCWSTR installDir, WORD failedDirs, WORD failedFiles,
                                           WORD failedRegKeys, WORD failedRegValues, WORD failedShortcuts);
typedef SetupResult (*UninstallInitFunction)(HWND parent, LPCWSTR installDir);
typedef SetupResult (*UninstallExitFunction)(HWND parent);

// Before the files are installed: nothing to do.
VALDREX_SETUP_EXPORT SetupResult Install_Init(HWND parent, BOOL firstCall, BOOL previouslyInstalled,
                                              LPCWSTR installDir);
// After the files are installed: the master-data sections of the configuration go, the device settings stay.
VALDREX_SETUP_EXPORT SetupResult Install_Exit(HWND parent, LPCWSTR installDir, WORD failedDirs, WORD failedFiles,
                                              WORD failedRegKeys, WORD failedRegValues, WORD failedShortcuts);
// Before the files are removed: the report font goes.
VALDREX_SETUP_EXPORT SetupResult Uninstall_Init(HWND parent, LPCWSTR installDir);
// After the files are removed: the program's folders are emptied and removed.
VALDREX_SETUP_EXPORT SetupResult Uninstall_Exit(HWND parent);
