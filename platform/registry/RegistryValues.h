// RegistryValues: one registry value read or written in one call, for the stand-ins that keep their state in the
// platform registry (battery driver, backlight, power manager, restarts, printer engine): the key is opened (made,
// for a write) and closed again.
// Left out on purpose: value kinds other than 32-bit numbers and strings.
#pragma once

#include "platform/registry/Registry.h"

#include <optional>
#include <string>

// The REG_DWORD value; nothing when the key or the value is missing or the value is of another kind.
std::optional<DWORD> RegReadDword(HKEY hRoot, LPCWSTR lpszSubKey, LPCWSTR lpszName);
// Writes the REG_DWORD value, making the key when it is missing. FALSE when that fails.
BOOL RegWriteDword(HKEY hRoot, LPCWSTR lpszSubKey, LPCWSTR lpszName, DWORD dwValue);
// The REG_SZ value; empty when the key or the value is missing or the value is of another kind.
std::wstring RegReadString(HKEY hRoot, LPCWSTR lpszSubKey, LPCWSTR lpszName);
