// PowerManager: the stand-in of the device's power manager as far as the system talks to it. The automatic
// power-off on battery is the registry value HKLM "SYSTEM\CurrentControlSet\Control\Power\Timeouts"
// "BattSuspendTimeout" (seconds, 0 never); a program that changes it sets the named event
// "PowerManager/ReloadActivityTimeouts", and only then does the power manager take the new time-out. The stand-in
// does the same: on the event it copies the value into HKLM "Platform\Power" "ActiveBattSuspendTimeout" (the
// time-out in force; removed when there is none), so a test sees what the device would now do.
// Left out on purpose: suspending the emulated device (it never powers off), the other time-outs (AC power, screen
// off, user idle), power states and notifications.
#pragma once

#include "platform/core/CeTypes.h"

#define POWER_TIMEOUTS_KEY L"SYSTEM\\CurrentControlSet\\Control\\Power\\Timeouts"
#define POWER_RELOAD_TIMEOUTS_EVENT L"PowerManager/ReloadActivityTimeouts"

// Starts watching the event (done when the program starts; idempotent).
void InstallPowerManager();
