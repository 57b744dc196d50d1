// Device paths: how a path of the device ("\Valdrex\Valdrex.cdb") becomes a host path under fs/ of the device root.
// - "\" and "/" both separate components; a path without a leading separator is taken from the root ("Import\x"
//   is "\Import\x"); empty components and "." are dropped.
// - ".." is applied to the device path itself before anything on the host is looked at, and a path that would
//   climb above the root ("\..\x", "\a\..\..\x") is refused with ERROR_ACCESS_DENIED. So ".." never reaches the
//   host, and nothing outside fs/ can be named, except through a symbolic link that the user placed inside fs/
//   (for instance "\Storage Card" pointing at a card mount), which is followed like a folder.
// - Each component is matched against what exists without regard to case (DeviceCase.h); new entries keep the
//   case given.
// - Control characters and < > : " | are refused in names (ERROR_INVALID_NAME); * and ? only in the last
//   component of a search pattern.
// Left out on purpose: drive letters, UNC names, 8.3 short names, a current directory (the device has none).
#pragma once

#include "platform/core/CeTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace DevicePath {

struct Resolved {
    std::string host;          // host path of the entry (for a missing one: where it would be made)
    std::wstring device;       // normalised device path, existing components in their stored case ("\" for the root)
    std::wstring name;         // the last component as given ("" for the root)
    bool exists = false;       // the entry exists on the host (a link whose target is missing does not)
    bool parentExists = false; // the folder that would hold it exists
    bool isRoot = false;
};

// Resolves a device path. False (with the last error set) when the path is malformed or would leave the device;
// a path that merely does not exist resolves with exists == false.
bool Resolve(LPCWSTR path, Resolved& out, bool wildcardsInLast = false);

// The error to report for a resolved path that does not exist: ERROR_FILE_NOT_FOUND when its folder exists,
// ERROR_PATH_NOT_FOUND otherwise.
DWORD MissingError(const Resolved& r);

// True when name matches a search pattern as FindFirstFile matches: "*" any run of characters, "?" exactly one,
// a trailing ".*" also matches a name without an extension ("*.*" matches every name), case ignored.
bool MatchPattern(std::wstring_view pattern, std::wstring_view name);

// Host names are UTF-8.
std::string ToHost(std::wstring_view name);
std::wstring FromHost(std::string_view name);

} // namespace DevicePath

// The host path of a device path, for layers that need a host file (SQLite opens "\Valdrex\Valdrex.cdb" this way).
// Without forCreate the entry must exist; with it, its folder must exist. False with the last error set otherwise.
bool DevicePathToHost(LPCWSTR devicePath, std::string& hostPath, bool forCreate);
