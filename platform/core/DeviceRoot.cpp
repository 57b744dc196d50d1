// The device root: which host folder stands for the emulated device, and the host paths of its parts.
// Set() is what --device-root and the test fixtures call; without it the environment variable VALDREX_DEVICE_ROOT
// or ~/.local/share/valdrex/device is taken on first use. Set() and Prepare() create the folder with fs/ and run/
// (run/ holds the endpoints of running programs), all owner-only; Get() alone never creates anything.
// Left out on purpose: preparing a new device (links to the programs, the sample master data); the scripts and the
// test fixtures do that.
#include "platform/core/DeviceRoot.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::mutex g_rootMutex;

// Empty until chosen. Never destroyed, so that code running at program end still finds the root.
std::string& RootPath() {
    static auto* root = new std::string;
    return *root;
}

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

std::string DefaultRoot() {
    if (const char* env = std::getenv("VALDREX_DEVICE_ROOT"); env && *env)
        return env;
    return HomeDir() + "/.local/share/valdrex/device";
}

// Creates the folder owner-only (its parents as the host makes them), or takes group and other rights away from an
// existing one of this user.
bool OwnerOnlyFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(fs::path(dir).parent_path(), ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if ((st.st_mode & 077) == 0 || st.st_uid != ::geteuid())
        return true;
    return ::chmod(dir.c_str(), st.st_mode & 07700) == 0;
}

// An existing folder is taken for a device root once it holds one of the root's parts.
bool IsDeviceRoot(const std::string& root) {
    std::error_code ec;
    return fs::exists(root + "/fs", ec) || fs::exists(root + "/registry.db", ec);
}

bool PrepareRoot(const std::string& root) {
    ::umask(077);
    std::error_code ec;
    const bool tighten = !fs::exists(root, ec) || IsDeviceRoot(root);
    if (tighten ? !OwnerOnlyFolder(root) : !fs::is_directory(root, ec))
        return false;
    return OwnerOnlyFolder(root + "/fs") && OwnerOnlyFolder(root + "/run");
}

std::string Normalize(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    if (ec)
        p = dir;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

} // namespace

namespace DeviceRoot {

bool Set(const std::string& hostDir) {
    if (hostDir.empty())
        return false;
    const std::string root = Normalize(hostDir);
    if (!PrepareRoot(root))
        return false;
    std::lock_guard lock(g_rootMutex);
    RootPath() = root;
    return true;
}

const std::string& Get() {
    std::lock_guard lock(g_rootMutex);
    std::string& root = RootPath();
    if (root.empty())
        root = Normalize(DefaultRoot());
    return root;
}

bool Prepare() {
    return PrepareRoot(Get());
}

std::string FsDir() {
    return Get() + "/fs";
}
std::string RegistryFile() {
    return Get() + "/registry.db";
}
std::string KeyFile() {
    return Get() + "/device.key";
}
std::string RunDir() {
    return Get() + "/run";
}

} // namespace DeviceRoot
