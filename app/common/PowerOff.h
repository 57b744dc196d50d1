// SwitchAutoPowerOff: suspends the device's automatic power-off on battery for the length of a long operation
// (master-data import, configuration load, export) and restores it afterwards.
// The value restored is the saved battery suspend time-out. Suspending takes the time-out in force at that moment
// as the saved one, so an import that runs before start-up has read the time-out (the first start) does not leave
// the device set to "never power off"; a 0 found there (a suspension never undone) keeps the saved value.
// Where there was no time-out value at all, restoring removes the 0 again.
// Left out on purpose: nesting counts (the callers switch off and on in pairs, never nested).
#pragma once

#include "platform/core/CeTypes.h"

// FALSE: write 0 (never switch off) as "BattSuspendTimeout"; TRUE: write the saved time-out back. Either way the
// power manager is told to reread its time-outs. The key is opened, never created; nothing is reported.
void SwitchAutoPowerOff(BOOL bOn);

// The saved battery suspend time-out in seconds (start-up reads it from the registry; the functions screen replaces
// it when the user picks a new time).
void SetSavedBattSuspendTimeout(DWORD seconds);
DWORD GetSavedBattSuspendTimeout();
// Reads the current "BattSuspendTimeout" into the saved value; FALSE when the key or value is missing.
BOOL ReadSavedBattSuspendTimeout();
// The current "BattSuspendTimeout"; FALSE when the key or value is missing.
BOOL GetBattSuspendTimeout(DWORD& seconds);
// The user picked a power-off time: written as "BattSuspendTimeout" (into the key when it exists), the power
// manager told, and kept as the saved time-out that the switch above restores.
void ChooseBattSuspendTimeout(DWORD seconds);
