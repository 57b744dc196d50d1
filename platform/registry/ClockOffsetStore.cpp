// ClockOffsetStore: keeps the device clock's offset in the registry of the device root, at HKLM "Platform\Clock"
// "Offset" (REG_BINARY, 8 bytes, little-endian signed milliseconds), so that a date set on the device survives a
// restart. Installed into the clock when the library is loaded; a program that links the registry statically keeps
// this file through its symbol InstallClockOffsetStore (see platform/CMakeLists.txt).
#include "platform/registry/ClockOffsetStore.h"

#include "platform/core/Clock.h"
#include "platform/registry/Registry.h"

namespace {

constexpr const wchar_t* kClockKey = L"Platform\\Clock";
constexpr const wchar_t* kOffsetValue = L"Offset";
constexpr DWORD kOffsetBytes = 8;

bool ReadOffset(LONGLONG& offsetMs) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kClockKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    BYTE data[kOffsetBytes] = {};
    DWORD type = 0;
    DWORD size = sizeof data;
    const bool ok = RegQueryValueEx(key, kOffsetValue, nullptr, &type, data, &size) == ERROR_SUCCESS &&
                    type == REG_BINARY && size == sizeof data;
    RegCloseKey(key);
    if (!ok)
        return false;
    uint64_t u = 0;
    for (int i = int(kOffsetBytes) - 1; i >= 0; --i)
        u = (u << 8) | data[i];
    offsetMs = LONGLONG(u);
    return true;
}

bool WriteOffset(LONGLONG offsetMs) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kClockKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition) !=
        ERROR_SUCCESS)
        return false;
    BYTE data[kOffsetBytes];
    uint64_t u = uint64_t(offsetMs);
    for (BYTE& b : data) {
        b = BYTE(u & 0xFF);
        u >>= 8;
    }
    const bool ok = RegSetValueEx(key, kOffsetValue, 0, REG_BINARY, data, sizeof data) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

constexpr PlatformClock::OffsetStore kRegistryOffsetStore = {ReadOffset, WriteOffset};

struct Installer {
    Installer() { PlatformClock::SetOffsetStore(&kRegistryOffsetStore); }
} g_installer;

} // namespace

extern "C" void InstallClockOffsetStore() {
    PlatformClock::SetOffsetStore(&kRegistryOffsetStore);
}
