// PowerManager: the time-out in force follows "BattSuspendTimeout" each time the reload event is set
// (see PowerManager.h).
#include "platform/device/PowerManager.h"

#include "platform/core/Synch.h"
#include "platform/registry/Registry.h"

namespace {

const wchar_t kStateKey[] = L"Platform\\Power";
const wchar_t kValue[] = L"BattSuspendTimeout";
const wchar_t kActiveValue[] = L"ActiveBattSuspendTimeout";

bool ReadTimeout(DWORD& seconds) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, POWER_TIMEOUTS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof seconds;
    const LONG rc = RegQueryValueEx(key, kValue, nullptr, &type, reinterpret_cast<LPBYTE>(&seconds), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof seconds;
}

void ReloadTimeouts() {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kStateKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    DWORD seconds = 0;
    if (ReadTimeout(seconds))
        RegSetValueEx(key, kActiveValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seconds), sizeof seconds);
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
