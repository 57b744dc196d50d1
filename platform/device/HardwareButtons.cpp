// HardwareButtons: the shell's button keys and the start of their programs (see HardwareButtons.h).
#include "platform/device/HardwareButtons.h"

#include "platform/core/CString.h"
#include "platform/core/Process.h"
#include "platform/registry/Registry.h"

#include <vector>

std::wstring HardwareButtonCommandLine(int nButton) {
    if (nButton < 1 || nButton > 6)
        return {};
    CString keyName;
    keyName.Format(L"Software\\Microsoft\\Shell\\Keys\\40C%d", nButton);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    DWORD type = 0, size = 0;
    std::wstring command;
    if (RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size >= sizeof(wchar_t)) {
        std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = DWORD(text.size() * sizeof(wchar_t));
        if (RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &got) == ERROR_SUCCESS)
            command = text.data();
    }
    RegCloseKey(key);
    return command;
}

BOOL PressHardwareButton(int nButton, HANDLE* phProcess) {
    if (phProcess)
        *phProcess = nullptr;
    std::wstring command = HardwareButtonCommandLine(nButton);
    if (command.find_first_not_of(L" \t") == std::wstring::npos) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    STARTUPINFO si;
    PROCESS_INFORMATION pi;
    if (!CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return FALSE;
    CloseHandle(pi.hThread);
    if (phProcess)
        *phProcess = pi.hProcess;
    else
        CloseHandle(pi.hProcess);
    return TRUE;
}
