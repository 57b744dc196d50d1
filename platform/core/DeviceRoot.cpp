// The device root: which host folder stands for the emulated device, and the host paths of its parts.
// Set() is what --device-root and the test fixtures call; without it the environment variable VALDREX_DEVICE_ROOT
// or ~/.local/share/valdrex/device is taken on first use. The folder is created with fs/ and run/ (run/ holds the
// endpoints of running programs and is owner-only).
// Left out on purpose: preparing a new device (links to the programs, the sample master data); the scripts and the
// test fixtures do that.
#include "platform/core/DeviceRoot.h"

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
std::string& RootPath()
{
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

// Creates the root with fs/ and run/; run/ is made owner-only even when it existed before.
bool Prepare(const std::string& root) {
    std::error_code ec;
    fs::create_directories(root + "/fs", ec);
    if (ec)
        return false;
    const std::string run = root + "/run";
    fs::create_directories(run, ec);
    if (ec)
        return false;
    return ::chmod(run.c_str(), 0700) == 0;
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
    if (!Prepare(root))
        return false;
    std::lock_guard lock(g_rootMutex);
    RootPath() = root;
    return true;
}

const std::string& Get() {
    std::lock_guard lock(g_rootMutex);
    std::string& root = RootPath();
    if (root.empty()) {
        root = Normalize(DefaultRoot());
        Prepare(root); // a failure shows later, when a file cannot be made
    }
    return root;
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
