// RegistryValue: one value of the device registry as a test sets it up or reads it back, by hive, key path and
// value name (nullptr for the key's default value). A read gives nothing when the key or the value is missing or the
// value has another type, so that a test tells "not there" from "empty".
//
//   RegistryValue::SetString(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Shell\\Keys\\40C1", nullptr,
//   L"\\Windows\\Kamera.exe"); EXPECT_EQ(RegistryValue::String(HKEY_LOCAL_MACHINE, key, nullptr),
//   L"\\Windows\\Kamera.exe");
//
// Header only, on the registry alone, so that every test program can use it.
#pragma once

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

namespace RegistryValue {

// Makes the key when it is missing; a key that cannot be made fails the test.
inline void SetString(HKEY hive, const std::wstring& key, const wchar_t* name, const wchar_t* value) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyEx(hive, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), ERROR_SUCCESS);
    RegSetValueEx(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                  DWORD((std::wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
}
inline void SetDword(HKEY hive, const std::wstring& key, const wchar_t* name, DWORD value) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyEx(hive, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), ERROR_SUCCESS);
    RegSetValueEx(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(h);
}

// A REG_SZ value (up to 511 characters, which is more than any test stores).
inline std::optional<std::wstring> String(HKEY hive, const std::wstring& key, const wchar_t* name) {
    HKEY h = nullptr;
    if (RegOpenKeyEx(hive, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t buf[512] = {};
    DWORD type = 0, cb = sizeof buf - sizeof(wchar_t);
    const LONG rc = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &cb);
    RegCloseKey(h);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    return std::wstring(buf);
}
// A REG_DWORD value.
inline std::optional<DWORD> Dword(HKEY hive, const std::wstring& key, const wchar_t* name) {
    HKEY h = nullptr;
    if (RegOpenKeyEx(hive, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0, type = 0, cb = sizeof value;
    const LONG rc = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &cb);
    RegCloseKey(h);
    if (rc != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

} // namespace RegistryValue
