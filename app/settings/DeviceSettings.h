// DeviceSettings: the steps the functions screen offers for the device's volume and automatic power-off, as tables
// from a control's position to the device's value and back.
// Volume: slider positions 1 ... 6 are the wave-out volumes 0x00000000, 0x33333333, ... 0xFFFFFFFF (both channels
// alike); another volume shows as position 1. Power-off: list entries 0 ... 5 are 0, 60, ... 300 seconds; another
// time shows as entry 0 ("nicht ausschalten").
#pragma once

#include "platform/core/CeTypes.h"

namespace DeviceSettings {

constexpr int VOLUME_MIN = 1;
constexpr int VOLUME_MAX = 6;
int VolumePosition(DWORD dwVolume);
// A position outside 1 ... 6 is taken as the nearest end.
DWORD VolumeOfPosition(int nPosition);

constexpr int POWER_OFF_CHOICES = 6;
// The list's texts in order.
LPCWSTR PowerOffText(int nIndex);
int PowerOffIndex(DWORD dwSeconds);
DWORD PowerOffSeconds(int nIndex); // an index outside 0 ... 5 gives 0

} // namespace DeviceSettings
