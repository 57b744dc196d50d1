// BatteryDriver: the stand-in of a device's own battery driver "UNI1:", which some handhelds have in addition to
// the system power status. CreateFile(L"UNI1:", ...) opens it only when the device is configured to have one:
// HKLM "Platform\Drivers\UNI1" "Present" = 1 (a 32-bit value). Otherwise, as on a device without it, the open
// fails with ERROR_FILE_NOT_FOUND.
// The one control code IOCTL_UNI_BATTERY_STATE (no input, a 32-bit output) answers the battery state:
//   10 charging, 20 good, 30 low, 40 very low, 100 no battery, 255 unknown.
// The answer is the value "State" of the same key when it is set (any number, so that a screen can be shown what a
// driver of another kind would say), else it is derived from the system power status. "Fails" = 1 makes the query
// fail (ERROR_GEN_FAILURE), as a driver that cannot reach its battery does.
// Left out on purpose: the other control codes of such drivers, reading and writing the device as a stream.
#pragma once

#include "platform/core/CeTypes.h"

#define IOCTL_UNI_BATTERY_STATE 0x0002000Eu

#define UNI_BATTERY_CHARGING 10u
#define UNI_BATTERY_GOOD 20u
#define UNI_BATTERY_LOW 30u
#define UNI_BATTERY_VERY_LOW 40u
#define UNI_BATTERY_MISSING 100u
#define UNI_BATTERY_UNKNOWN 255u

// Registers the device name "UNI1:" with CreateFile (done when the program starts; idempotent).
void InstallBatteryDriver();
