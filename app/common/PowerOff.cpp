#include "app/common/PowerOff.h"

#include "platform/core/KernelObject.h"
#include "platform/core/Synch.h"
#include "platform/registry/Registry.h"

namespace {

const wchar_t kTimeoutsKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Power\\Timeouts";
const wchar_t kBattSuspendTimeout[] = L"BattSuspendTimeout";
const wchar_t kReloadEvent[] = L"PowerManager/ReloadActivityTimeouts";

DWORD g_savedTimeout = 0;
bool g_savedKnown = false;

bool ReadCurrent(DWORD& value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kTimeoutsKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof value;
    LONG rc = RegQueryValueEx(key, kBattSuspendTimeout, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value;
}

void TellPowerManager() {
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, kReloadEvent);
    if (event) {
        SetEvent(event);
        CloseHandle(event);
    }
}

} // namespace

void SetSavedBattSuspendTimeout(DWORD seconds) {
    g_savedTimeout = seconds;
    g_savedKnown = true;
}

DWORD GetSavedBattSuspendTimeout() {
    return g_savedTimeout;
}

BOOL ReadSavedBattSuspendTimeout() {
    DWORD value = 0;
    if (!ReadCurrent(value))
        return FALSE;
    SetSavedBattSuspendTimeout(value);
    return TRUE;
}

void SwitchAutoPowerOff(BOOL bOn) {
    if (!bOn) {
        DWORD current = 0;
        if (ReadCurrent(current) && (current != 0 || !g_savedKnown))
            SetSavedBattSuspendTimeout(current);
    }
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kTimeoutsKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        if (bOn && !g_savedKnown) {
            RegDeleteValue(key, kBattSuspendTimeout); // there was none to save
        } else {
            DWORD value = bOn ? g_savedTimeout : 0;
            RegSetValueEx(key, kBattSuspendTimeout, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        }
        RegCloseKey(key);
    }
    TellPowerManager();
}

BOOL GetBattSuspendTimeout(DWORD& seconds) {
    return ReadCurrent(seconds) ? TRUE : FALSE;
}

void ChooseBattSuspendTimeout(DWORD seconds) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kTimeoutsKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegSetValueEx(key, kBattSuspendTimeout, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seconds), sizeof seconds);
        RegCloseKey(key);
    }
    TellPowerManager();
    SetSavedBattSuspendTimeout(seconds);
}
