// PowerStatus: the device's power state (GetSystemPowerStatusEx, GetSystemPowerStatusEx2) read from the host's
// power-supply information (/sys/class/power_supply): external power from the "Mains" and "USB" supplies that are
// online, the main battery from the first "Battery" supply (capacity, status, voltage, current, temperature,
// technology, time to empty). A machine that has no battery reports external power and BATTERY_FLAG_NO_BATTERY.
// Tests and scripted runs point the reading at a folder of their own (SetPowerSupplyFolder, or the environment
// variable VALDREX_POWER_SUPPLY_DIR), laid out as the host's: one folder per supply with one file per value.
// SystemIdleTimerReset is accepted and does nothing: the emulated device never suspends.
// Left out on purpose: the backup battery (always reported unknown), power notifications, the power manager's
// device states.
#pragma once

#include "platform/core/CeTypes.h"

#include <string>

#define AC_LINE_OFFLINE 0x00
#define AC_LINE_ONLINE 0x01
#define AC_LINE_BACKUP_POWER 0x02
#define AC_LINE_UNKNOWN 0xFF

#define BATTERY_FLAG_HIGH 0x01
#define BATTERY_FLAG_LOW 0x02
#define BATTERY_FLAG_CRITICAL 0x04
#define BATTERY_FLAG_CHARGING 0x08
#define BATTERY_FLAG_NO_BATTERY 0x80
#define BATTERY_FLAG_UNKNOWN 0xFF

#define BATTERY_PERCENTAGE_UNKNOWN 0xFF
#define BATTERY_LIFE_UNKNOWN 0xFFFFFFFFu

#define BATTERY_CHEMISTRY_ALKALINE 0x01
#define BATTERY_CHEMISTRY_NICD 0x02
#define BATTERY_CHEMISTRY_NIMH 0x03
#define BATTERY_CHEMISTRY_LION 0x04
#define BATTERY_CHEMISTRY_LIPOLY 0x05
#define BATTERY_CHEMISTRY_UNKNOWN 0xFF

struct SYSTEM_POWER_STATUS_EX {
    BYTE ACLineStatus = AC_LINE_UNKNOWN;
    BYTE BatteryFlag = BATTERY_FLAG_UNKNOWN;
    BYTE BatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    BYTE Reserved1 = 0;
    DWORD BatteryLifeTime = BATTERY_LIFE_UNKNOWN;     // seconds
    DWORD BatteryFullLifeTime = BATTERY_LIFE_UNKNOWN; // seconds
    BYTE Reserved2 = 0;
    BYTE BackupBatteryFlag = BATTERY_FLAG_UNKNOWN;
    BYTE BackupBatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    BYTE Reserved3 = 0;
    DWORD BackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    DWORD BackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
};
typedef SYSTEM_POWER_STATUS_EX* PSYSTEM_POWER_STATUS_EX;

struct SYSTEM_POWER_STATUS_EX2 {
    BYTE ACLineStatus = AC_LINE_UNKNOWN;
    BYTE BatteryFlag = BATTERY_FLAG_UNKNOWN;
    BYTE BatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    BYTE Reserved1 = 0;
    DWORD BatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    DWORD BatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    BYTE Reserved2 = 0;
    BYTE BackupBatteryFlag = BATTERY_FLAG_UNKNOWN;
    BYTE BackupBatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    BYTE Reserved3 = 0;
    DWORD BackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    DWORD BackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    DWORD BatteryVoltage = 0;         // millivolts
    DWORD BatteryCurrent = 0;         // milliamperes, negative (as a 32-bit value) while discharging
    DWORD BatteryAverageCurrent = 0;  // milliamperes
    DWORD BatteryAverageInterval = 0; // milliseconds
    DWORD BatterymAHourConsumed = 0;
    DWORD BatteryTemperature = 0; // tenths of a degree Celsius
    DWORD BackupBatteryVoltage = 0;
    BYTE BatteryChemistry = BATTERY_CHEMISTRY_UNKNOWN;
};
typedef SYSTEM_POWER_STATUS_EX2* PSYSTEM_POWER_STATUS_EX2;

// fUpdate is accepted; the state is always read fresh. FALSE for a null pointer.
BOOL GetSystemPowerStatusEx(PSYSTEM_POWER_STATUS_EX pSystemPowerStatusEx, BOOL fUpdate);
// Fills at most dwLen bytes; returns the number of bytes filled (0 for a null pointer or a zero length).
DWORD GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 pSystemPowerStatusEx2, DWORD dwLen, BOOL fUpdate);
void SystemIdleTimerReset();

// The host folder the power state is read from (empty: VALDREX_POWER_SUPPLY_DIR, else /sys/class/power_supply).
void SetPowerSupplyFolder(const std::string& hostDir);
