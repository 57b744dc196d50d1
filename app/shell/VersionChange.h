// VersionChange: a device that ran another version of the program gets fresh master data at the start, as a new
// installation on the device gets it: the setup library's Install_Exit deletes the master-data sections of the
// configuration (the device settings stay), the start then imports the kept master-data file again, and the
// version is stored. The package that installs a new version touches no device root; this is where a device root
// learns of it.
// The version a device last ran is the machine's value HKLM "Software\TALVO\Valdrex" "Version" (text): the
// installation belongs to the device, not to a user profile. A device without that value counts as one of an older
// version when its master data are loaded (it ran a version from before the value), otherwise as new.
// The library is loaded at run time, from the folder of the program's binaries, as the device's installer loads it;
// without it the sections stay, one line on standard error says so, and the import still runs.
#pragma once

#include <string>

namespace VersionChange {

constexpr const wchar_t* VERSION_KEY = L"Software\\TALVO\\Valdrex";
constexpr const wchar_t* VERSION_VALUE = L"Version";
constexpr const char* SETUP_LIBRARY = "libSetup.so";

// The running program's version.
const wchar_t* OwnVersion();

// Before the configuration is read: true when the device ran another version, then the master-data sections were
// deleted through the setup library in libDir (when it is there), the version is stored, and the caller imports
// the kept master data. False (nothing done but storing the version on a new device) otherwise.
bool Run(const std::string& libDir);

} // namespace VersionChange
