// AppEvents: registrations of programs for device events, kept in the registry, and their start (see AppEvents.h).
#include "platform/device/AppEvents.h"

#include "platform/core/CString.h"
#include "platform/core/Process.h"
#include "platform/registry/Registry.h"

namespace {

// The command line each event's programs are started with.
const wchar_t* const kEventCommandLines[] = {
    L"",                      // none
    L"AppRunAfterTimeChange", // time change
    L"AppRunAfterSync",       // synchronisation end
    L"AppRunAtAcPowerOn",     // on external power
    L"AppRunAtAcPowerOff",    // off external power
    L"AppRunAtNetConnect",    // network connect
    L"AppRunAtNetDisconnect", // network disconnect
    L"AppRunDeviceChange",    // device change
    L"AppRunAtIrDiscovery",   // infrared partner found
    L"AppRunAtRs232Detect",   // serial cable
    L"AppRunAfterRestore",    // restore end
    L"AppRunAfterWakeup",     // wake-up
    L"AppRunAtTzChange",      // time zone change
};
constexpr LONG kLastEvent = LONG(sizeof kEventCommandLines / sizeof kEventCommandLines[0]) - 1;

CString EventKey(LONG event) {
    CString key;
    key.Format(L"Platform\\Notifications\\Event%ld", event);
    return key;
}

} // namespace

BOOL CeRunAppAtEvent(LPCWSTR pwszAppName, LONG lWhichEvent) {
    if (!pwszAppName || !*pwszAppName || lWhichEvent < 0 || lWhichEvent > kLastEvent) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (lWhichEvent == NOTIFICATION_EVENT_NONE) {
        for (LONG event = 1; event <= kLastEvent; ++event) {
            HKEY key = nullptr;
            if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, EventKey(event), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
                continue;
            RegDeleteValue(key, pwszAppName);
            RegCloseKey(key);
        }
        return TRUE;
    }
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, EventKey(lWhichEvent), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS)
        return FALSE;
    const CString app(pwszAppName);
    const LONG rc = RegSetValueEx(key, app, 0, REG_SZ, reinterpret_cast<const BYTE*>(app.GetString()),
                                  DWORD((app.GetLength() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) {
        SetLastError(DWORD(rc));
        return FALSE;
    }
    return TRUE;
}

std::vector<std::wstring> AppsRegisteredAtEvent(LONG lWhichEvent) {
    std::vector<std::wstring> apps;
    HKEY key = nullptr;
    if (lWhichEvent < 1 || lWhichEvent > kLastEvent ||
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, EventKey(lWhichEvent), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return apps;
    for (DWORD i = 0;; ++i) {
        wchar_t name[MAX_PATH + 1] = {};
        DWORD nameLength = MAX_PATH + 1;
        if (RegEnumValue(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        apps.emplace_back(name, nameLength);
    }
    RegCloseKey(key);
    return apps;
}

int RunAppsAtEvent(LONG lWhichEvent, std::vector<HANDLE>* phProcesses) {
    int started = 0;
    for (const std::wstring& app : AppsRegisteredAtEvent(lWhichEvent)) {
        std::wstring commandLine = kEventCommandLines[lWhichEvent];
        STARTUPINFO si;
        PROCESS_INFORMATION pi;
        if (!CreateProcess(app.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            continue; // a program that is gone is skipped; the others still start
        ++started;
        CloseHandle(pi.hThread);
        if (phProcesses)
            phProcesses->push_back(pi.hProcess);
        else
            CloseHandle(pi.hProcess);
    }
    return started;
}

int SimulateWakeUp(std::vector<HANDLE>* phProcesses) {
    return RunAppsAtEvent(NOTIFICATION_EVENT_WAKEUP, phProcesses);
}
