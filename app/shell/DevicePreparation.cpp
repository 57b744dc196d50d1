// DevicePreparation: the installation folder's links and the first master data of a device root (see
// DevicePreparation.h).
#include "app/shell/DevicePreparation.h"

#include "platform/core/DevicePath.h"
#include "platform/core/DeviceRoot.h"
#include "platform/core/FileApi.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ProgramLink {
    const wchar_t* devicePath;
    const char* binary;
};
const ProgramLink kPrograms[] = {
    {L"\\Valdrex\\Messenger.exe", "Messenger"},
    {L"\\Valdrex\\Valdrex.exe", "Valdrex"},
};
const wchar_t kMasterData[] = L"\\Valdrex\\passive.dtr";
const char kSampleMasterData[] = "STAMM.DAT";

// The hardware buttons as the shell of a Pocket PC has them from the factory: each key names the device's own
// program for its button (calendar, contacts, inbox, tasks, notes, files), its caption and no flags. None of
// these programs exists in a device root; pressing such a button starts nothing and the key reaches the program
// in front.
const wchar_t kShellKeys[] = L"Software\\Microsoft\\Shell\\Keys";
struct ShellButton {
    const wchar_t* key;
    const wchar_t* name;
    const wchar_t* commandLine;
};
const ShellButton kShellButtons[] = {
    {L"40C1", L"Taste 1", L"\\Windows\\poutlook.exe calendar"},
    {L"40C2", L"Taste 2", L"\\Windows\\poutlook.exe contacts"},
    {L"40C3", L"Taste 3", L"\\Windows\\tmail.exe"},
    {L"40C4", L"Taste 4", L"\\Windows\\poutlook.exe tasks"},
    {L"40C5", L"Taste 5", L"\\Windows\\notes.exe"},
    {L"40C6", L"Taste 6", L"\\Windows\\fexplore.exe"},
};

// The device file's host path (in the case the entry already has), and whether something is there at all (a
// link whose target is gone counts).
bool HostOf(LPCWSTR devicePath, std::string& host, bool& present) {
    DevicePath::Resolved r;
    if (!DevicePath::Resolve(devicePath, r) || !r.parentExists)
        return false;
    host = r.host;
    struct stat st;
    present = ::lstat(host.c_str(), &st) == 0;
    return true;
}

bool LinkProgram(const ProgramLink& p, const std::string& exeDir) {
    const std::string target = exeDir + "/" + p.binary;
    std::string link;
    bool present = false;
    if (!HostOf(p.devicePath, link, present))
        return false;
    std::error_code ec;
    if (present) {
        if (!fs::is_symlink(fs::symlink_status(link, ec)))
            return true; // the user's own file: left as it is
        if (fs::read_symlink(link, ec) == fs::path(target))
            return true;
    }
    if (!fs::exists(target, ec))
        return true; // not built: nothing to link to
    // A new link beside the old one, renamed over it, so that the program is never missing in between.
    const std::string temporary = link + ".new";
    fs::remove(temporary, ec);
    fs::create_symlink(target, temporary, ec);
    if (ec)
        return false;
    fs::rename(temporary, link, ec);
    if (ec)
        fs::remove(temporary, ec);
    return !ec;
}

bool MasterDataLoaded() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\TALVO\\Valdrex\\KONFIG", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    wchar_t data[16] = {};
    DWORD type = 0, size = sizeof data - sizeof(wchar_t);
    const LONG rc = RegQueryValueEx(key, L"Loaded", nullptr, &type, reinterpret_cast<LPBYTE>(data), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return false;
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD value = 0;
        std::memcpy(&value, data, sizeof value);
        return value == 1;
    }
    return type == REG_SZ && std::wstring(data) == L"1";
}

// Copies the file beside the destination and renames it into place once it is complete and synced.
bool CopyInPlace(const std::string& from, const std::string& to) {
    const std::string temporary = to + ".new";
    std::error_code ec;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        fs::rename(temporary, to, ec);
    }
    if (ec)
        fs::remove(temporary, ec);
    return !ec;
}

bool PlaceMasterData(const std::string& exeDir, bool newRegistry) {
    std::string host;
    bool present = false;
    if (!HostOf(kMasterData, host, present))
        return false;
    if (present || (!newRegistry && MasterDataLoaded()))
        return true;
    const std::string sample = exeDir + "/" + kSampleMasterData;
    std::error_code ec;
    if (!fs::exists(sample, ec))
        return false;
    return CopyInPlace(sample, host);
}

// True only when the key is known to be absent (a registry that cannot be read says nothing of the kind).
bool KeyMissing(HKEY hive, const wchar_t* path) {
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyEx(hive, path, 0, KEY_READ, &key);
    if (rc == ERROR_SUCCESS)
        RegCloseKey(key);
    return rc == ERROR_FILE_NOT_FOUND;
}

// Writes the value unless the key has one of that name already.
bool SetIfMissing(HKEY key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    if (RegQueryValueEx(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        return true;
    return RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool SetStringIfMissing(HKEY key, const wchar_t* name, const wchar_t* text) {
    return SetIfMissing(key, name, REG_SZ, text, DWORD((std::wcslen(text) + 1) * sizeof(wchar_t)));
}

bool AddShellButton(const ShellButton& b) {
    const std::wstring path = std::wstring(kShellKeys) + L"\\" + b.key;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD noFlags = 0;
    const bool ok = SetStringIfMissing(key, nullptr, b.commandLine) && SetStringIfMissing(key, L"Name", b.name) &&
                    SetIfMissing(key, L"Flags", REG_DWORD, &noFlags, sizeof noFlags);
    RegCloseKey(key);
    return ok;
}

// A device whose shell has no button keys at all (a new device root, or one made before the keys were part of
// the preparation) gets the factory's six. Where the shell has keys, they are the device's own and stay as they
// are, missing buttons included.
bool PlaceShellButtons() {
    if (!KeyMissing(HKEY_LOCAL_MACHINE, kShellKeys))
        return true;
    CRegistryBatch batch;
    bool ok = true;
    for (const ShellButton& b : kShellButtons)
        ok = AddShellButton(b) && ok;
    return batch.End() == ERROR_SUCCESS && ok;
}

} // namespace

bool PrepareDeviceRoot(const std::string& exeDir) {
    std::error_code ec;
    const bool newRegistry = !fs::exists(DeviceRoot::RegistryFile(), ec);
    if (!CreateDirectory(L"\\Valdrex", nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    bool ok = true;
    for (const ProgramLink& p : kPrograms)
        ok = LinkProgram(p, exeDir) && ok;
    ok = PlaceShellButtons() && ok;
    return PlaceMasterData(exeDir, newRegistry) && ok;
}

std::string RunningProgramDir() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    const std::string path(buf, size_t(n));
    return path.substr(0, path.rfind('/'));
}
