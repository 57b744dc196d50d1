// RegistryValues: the key opened for the one value and closed again (see RegistryValues.h).
#include "platform/registry/RegistryValues.h"

#include <vector>

std::optional<DWORD> RegReadDword(HKEY hRoot, LPCWSTR lpszSubKey, LPCWSTR lpszName) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(hRoot, lpszSubKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0, type = 0, size = sizeof value;
    const LONG rc = RegQueryValueEx(key, lpszName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

BOOL RegWriteDword(HKEY hRoot, LPCWSTR lpszSubKey, LPCWSTR lpszName, DWORD dwValue) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(hRoot, lpszSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const LONG rc = RegSetValueEx(key, lpszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

std::wstring RegReadString(HKEY hRoot, LPCWSTR lpszSubKey, LPCWSTR lpszName) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(hRoot, lpszSubKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    DWORD type = 0, size = 0;
    LONG rc = RegQueryValueEx(key, lpszName, nullptr, &type, nullptr, &size);
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (rc == ERROR_SUCCESS && type == REG_SZ)
        rc = RegQueryValueEx(key, lpszName, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return {};
    return std::wstring(text.data());
}
