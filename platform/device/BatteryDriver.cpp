// BatteryDriver: the "UNI1:" battery driver stand-in (see BatteryDriver.h).
#include "platform/device/BatteryDriver.h"

#include "platform/core/KernelObject.h"
#include "platform/device/PowerStatus.h"
#include "platform/registry/RegistryValues.h"

#include <cstring>
#include <optional>

namespace {

const wchar_t kDriverKey[] = L"Platform\\Drivers\\UNI1";

std::optional<DWORD> DriverValue(const wchar_t* name) {
    return RegReadDword(HKEY_LOCAL_MACHINE, kDriverKey, name);
}

// The state a driver of this kind reports for the battery the system sees.
DWORD StateFromPowerStatus() {
    SYSTEM_POWER_STATUS_EX s;
    if (!GetSystemPowerStatusEx(&s, TRUE) || s.BatteryFlag == BATTERY_FLAG_UNKNOWN)
        return UNI_BATTERY_UNKNOWN;
    if (s.BatteryFlag & BATTERY_FLAG_NO_BATTERY)
        return UNI_BATTERY_MISSING;
    if (s.BatteryFlag & BATTERY_FLAG_CHARGING)
        return UNI_BATTERY_CHARGING;
    if (s.BatteryFlag & BATTERY_FLAG_CRITICAL)
        return UNI_BATTERY_VERY_LOW;
    if (s.BatteryFlag & BATTERY_FLAG_LOW)
        return UNI_BATTERY_LOW;
    return s.BatteryFlag & BATTERY_FLAG_HIGH ? UNI_BATTERY_GOOD : UNI_BATTERY_UNKNOWN;
}

class BatteryDriverObject : public KernelObject {
public:
    const char* Kind() const override { return "BatteryDriver"; }

    BOOL IoControl(DWORD code, LPVOID, DWORD, LPVOID outBuffer, DWORD outSize, LPDWORD bytesReturned) override {
        if (bytesReturned)
            *bytesReturned = 0;
        if (code != IOCTL_UNI_BATTERY_STATE) {
            SetLastError(ERROR_NOT_SUPPORTED);
            return FALSE;
        }
        if (!outBuffer || outSize < sizeof(DWORD)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        if (DriverValue(L"Fails").value_or(0) == 1) {
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
        const DWORD state = DriverValue(L"State").value_or(StateFromPowerStatus());
        std::memcpy(outBuffer, &state, sizeof state);
        if (bytesReturned)
            *bytesReturned = sizeof state;
        return TRUE;
    }
};

std::shared_ptr<KernelObject> OpenDriver(const std::wstring& name, DWORD, DWORD, DWORD) {
    if (name != L"UNI1:" || DriverValue(L"Present").value_or(0) != 1) {
        SetLastError(ERROR_FILE_NOT_FOUND); // a device without the driver
        return nullptr;
    }
    return std::make_shared<BatteryDriverObject>();
}

const bool s_installed = (InstallBatteryDriver(), true);

} // namespace

void InstallBatteryDriver() {
    RegisterDeviceOpener(L"UNI", OpenDriver);
}
