// The application manager's entry in the desktop registry: the default value of HKEY_LOCAL_MACHINE
// "Software\Microsoft\Windows\CurrentVersion\App Paths\CEAppMgr.exe", the manager's program path on the desktop.
#pragma once

#include <string>

namespace ManagerEntry {

// The manager's path; false when the key or its default value cannot be read or the value is empty.
bool Read(std::wstring& path);
// Sets the entry (making the key); false when it cannot be written.
bool Write(const std::wstring& path);

} // namespace ManagerEntry
