// A temporary device root for registry tests, with small helpers around the registry functions.
#pragma once

#include "platform/core/DeviceRoot.h"
#include "platform/registry/Registry.h"
#include "support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Closes the key it holds.
struct ScopedKey {
    HKEY h = nullptr;
    ScopedKey() = default;
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;
    ~ScopedKey() {
        if (h)
            RegCloseKey(h);
    }
    HKEY* operator&() { return &h; }
    operator HKEY() const { return h; }
};

class RegistryTest : public ::testing::Test {
protected:
    std::string RegistryFile() const { return m_root + "/registry.db"; }

    static LONG Create(HKEY base, LPCWSTR path, HKEY* key, DWORD* disposition = nullptr) {
        return RegCreateKeyEx(base, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key,
                              disposition);
    }
    static LONG Open(HKEY base, LPCWSTR path, HKEY* key) { return RegOpenKeyEx(base, path, 0, KEY_READ, key); }
    static bool Exists(HKEY base, LPCWSTR path) {
        ScopedKey key;
        return Open(base, path, &key) == ERROR_SUCCESS;
    }

    static LONG SetString(HKEY key, LPCWSTR name, const std::wstring& value) {
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             DWORD((value.size() + 1) * sizeof(wchar_t)));
    }
    static LONG SetDword(HKEY key, LPCWSTR name, DWORD value) {
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    // The value's type and bytes; type REG_NONE and no bytes when it cannot be read.
    static std::pair<DWORD, std::vector<BYTE>> Read(HKEY key, LPCWSTR name) {
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {REG_NONE, {}};
        std::vector<BYTE> data(size);
        if (RegQueryValueEx(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            return {REG_NONE, {}};
        data.resize(size);
        return {type, data};
    }
    static std::wstring ReadString(HKEY key, LPCWSTR name) {
        auto [type, data] = Read(key, name);
        if (type != REG_SZ || data.size() < sizeof(wchar_t))
            return L"<not a string>";
        return std::wstring(reinterpret_cast<const wchar_t*>(data.data()));
    }
    static DWORD ReadDword(HKEY key, LPCWSTR name) {
        auto [type, data] = Read(key, name);
        DWORD v = 0xDEADBEEF;
        if (type == REG_DWORD && data.size() == sizeof(v))
            std::memcpy(&v, data.data(), sizeof(v));
        return v;
    }

    TempDeviceRoot m_device;
    const std::string m_root = m_device.Root();
};
