// PowerManager: the time-out in force follows "BattSuspendTimeout" each time the reload event is set
// (see PowerManager.h).
#include "platform/device/PowerManager.h"

#include "platform/core/Synch.h"
#include "platform/registry/RegistryValues.h"

namespace {

const wchar_t kStateKey[] = L"Platform\\Power";
const wchar_t kValue[] = L"BattSuspendTimeout";
const wchar_t kActiveValue[] = L"ActiveBattSuspendTimeout";

void ReloadTimeouts() {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kStateKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (const std::optional<DWORD> seconds = RegReadDword(HKEY_LOCAL_MACHINE, POWER_TIMEOUTS_KEY, kValue))
        RegSetValueEx(key, kActiveValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*seconds), sizeof *seconds);
    else
        RegDeleteValue(key, kActiveValue);
    RegCloseKey(key);
}

const bool s_installed = (InstallPowerManager(), true);

} // namespace

void InstallPowerManager() {
    static const int s_subscription = EventObserver::Subscribe(POWER_RELOAD_TIMEOUTS_EVENT, ReloadTimeouts);
    (void)s_subscription;
}
