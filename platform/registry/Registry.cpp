// The Win32 registry functions: argument checks and the copying into callers' buffers, over CRegistryStore.
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryStore.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring_view View(LPCWSTR s) {
    return s ? std::wstring_view(s) : std::wstring_view();
}

CRegistryStore& Store() {
    return CRegistryStore::Instance();
}

// Copies value data the way RegQueryValueEx and RegEnumValue report them: the size alone when there is no
// buffer, ERROR_MORE_DATA with the size needed when the buffer is too small.
LONG CopyData(const std::vector<BYTE>& data, LPBYTE lpData, LPDWORD lpcbData) {
    if (!lpcbData)
        return ERROR_SUCCESS;
    DWORD needed = DWORD(data.size());
    if (lpData) {
        if (*lpcbData < needed) {
            *lpcbData = needed;
            return ERROR_MORE_DATA;
        }
        if (needed)
            std::memcpy(lpData, data.data(), needed);
    }
    *lpcbData = needed;
    return ERROR_SUCCESS;
}

// Copies a name into a buffer of *lpcch characters (terminator included); *lpcch becomes the length without it.
LONG CopyName(const std::wstring& name, LPWSTR buffer, LPDWORD lpcch) {
    if (name.size() + 1 > *lpcch)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    *lpcch = DWORD(name.size());
    return ERROR_SUCCESS;
}

// Keys have no class and keep no time of their last write: an empty class and a zero time.
void ClearClassAndTime(LPWSTR lpClass, LPDWORD lpcClass, PFILETIME lpftLastWriteTime) {
    if (lpClass && lpcClass && *lpcClass > 0)
        lpClass[0] = L'\0';
    if (lpcClass)
        *lpcClass = 0;
    if (lpftLastWriteTime)
        *lpftLastWriteTime = FILETIME{};
}

} // namespace

LONG RegOpenKeyEx(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return Store().OpenKey(hKey, View(lpSubKey), phkResult);
}

LONG RegCreateKeyEx(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY phkResult,
                    LPDWORD lpdwDisposition) {
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return Store().CreateKey(hKey, View(lpSubKey), phkResult, lpdwDisposition);
}

LONG RegCloseKey(HKEY hKey) {
    return Store().CloseKey(hKey);
}

LONG RegDeleteKey(HKEY hKey, LPCWSTR lpSubKey) {
    return Store().DeleteKey(hKey, View(lpSubKey));
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcName, LPDWORD, LPWSTR lpClass, LPDWORD lpcClass,
                  PFILETIME lpftLastWriteTime) {
    if (!lpName || !lpcName)
        return ERROR_INVALID_PARAMETER;
    std::wstring name;
    LONG r = Store().EnumKey(hKey, dwIndex, name);
    if (r != ERROR_SUCCESS)
        return r;
    r = CopyName(name, lpName, lpcName);
    if (r != ERROR_SUCCESS)
        return r;
    ClearClassAndTime(lpClass, lpcClass, lpftLastWriteTime);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    LONG r = Store().QueryValue(hKey, View(lpValueName), type, data);
    if (r != ERROR_SUCCESS)
        return r;
    if (lpType)
        *lpType = type;
    return CopyData(data, lpData, lpcbData);
}

LONG RegSetValueEx(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    if (!lpData && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    return Store().SetValue(hKey, View(lpValueName), dwType, lpData, cbData);
}

LONG RegDeleteValue(HKEY hKey, LPCWSTR lpValueName) {
    return Store().DeleteValue(hKey, View(lpValueName));
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                  LPBYTE lpData, LPDWORD lpcbData) {
    if (!lpValueName || !lpcchValueName || (lpData && !lpcbData))
        return ERROR_INVALID_PARAMETER;
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    LONG r = Store().EnumValue(hKey, dwIndex, name, type, data);
    if (r != ERROR_SUCCESS)
        return r;
    r = CopyName(name, lpValueName, lpcchValueName);
    if (r != ERROR_SUCCESS)
        return r;
    if (lpType)
        *lpType = type;
    return CopyData(data, lpData, lpcbData);
}

LONG RegQueryInfoKey(HKEY hKey, LPWSTR lpClass, LPDWORD lpcClass, LPDWORD, LPDWORD lpcSubKeys, LPDWORD lpcMaxSubKeyLen,
                     LPDWORD lpcMaxClassLen, LPDWORD lpcValues, LPDWORD lpcMaxValueNameLen, LPDWORD lpcMaxValueLen,
                     LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
    CRegistryStore::KeyInfo info;
    LONG r = Store().QueryInfo(hKey, info);
    if (r != ERROR_SUCCESS)
        return r;
    const std::pair<LPDWORD, DWORD> out[] = {
        {lpcSubKeys, info.subKeys},  {lpcMaxSubKeyLen, info.maxSubKeyLen},       {lpcMaxClassLen, 0},
        {lpcValues, info.values},    {lpcMaxValueNameLen, info.maxValueNameLen}, {lpcMaxValueLen, info.maxValueLen},
        {lpcbSecurityDescriptor, 0},
    };
    for (const auto& [where, value] : out)
        if (where)
            *where = value;
    ClearClassAndTime(lpClass, lpcClass, lpftLastWriteTime);
    return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY hKey) {
    return Store().CheckKey(hKey);
}

void Registry_Reset() {
    Store().Reset();
}
