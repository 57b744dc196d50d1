// valdrex-setup: runs one export of the setup library on a device root, as the device's application installer
// does: it loads libSetup.so from the folder of this program with dlopen, looks the export up by its name and calls
// it with empty arguments. The device root is handed to the library through VALDREX_DEVICE_ROOT, which the
// platform reads when the library first touches the registry or the files.
#include "setup/SetupExports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kUsage[] = "Usage: valdrex-setup install-init|install-exit|uninstall-init|uninstall-exit"
                      " [--device-root DIR]\n"
                      "Calls that function of the setup library (libSetup.so) on the device:\n"
                      "  install-init    before the program's files are copied (no effect)\n"
                      "  install-exit    after they are copied: deletes the master-data sections of the configuration\n"
                      "  uninstall-init  before they are removed: removes the report font\n"
                      "  uninstall-exit  after they are removed: empties and removes \\Valdrex, \\Import, \\Export\n"
                      "  --device-root   the device root (else VALDREX_DEVICE_ROOT or ~/.local/share/valdrex/device)\n";

// One export: the command that names it, its symbol, and how it is called with the installer's empty arguments.
struct Export {
    const char* command;
    const char* symbol;
    SetupResult (*call)(void* function);
};

const Export kExports[] = {
    {"install-init", "Install_Init",
     [](void* f) { return reinterpret_cast<InstallInitFunction>(f)(nullptr, TRUE, FALSE, L""); }},
    {"install-exit", "Install_Exit",
     [](void* f) { return reinterpret_cast<InstallExitFunction>(f)(nullptr, L"", 0, 0, 0, 0, 0); }},
    {"uninstall-init", "Uninstall_Init",
     [](void* f) { return reinterpret_cast<UninstallInitFunction>(f)(nullptr, L""); }},
    {"uninstall-exit", "Uninstall_Exit", [](void* f) { return reinterpret_cast<UninstallExitFunction>(f)(nullptr); }},
};

const Export* FindExport(const char* command) {
    for (const Export& e : kExports)
        if (std::strcmp(e.command, command) == 0)
            return &e;
    return nullptr;
}

int UsageError() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The device root the library will work on: the one given, else the one the platform takes by default.
std::string DeviceRootPath(const char* given) {
    if (given && *given)
        return given;
    if (const char* env = std::getenv("VALDREX_DEVICE_ROOT"); env && *env)
        return env;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/valdrex/device";
}

// A folder that holds a device's files or registry. The platform would make a new device root on first use, and
// cleaning a device that is not there (a mistyped folder) must not leave an empty one behind.
bool IsDeviceRoot(const std::string& root) {
    struct stat st;
    return ::stat((root + "/fs").c_str(), &st) == 0 || ::stat((root + "/registry.db").c_str(), &st) == 0;
}

// The library lies in the folder of this program.
std::string LibraryPath() {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "libSetup.so";
    std::string path(self, size_t(n));
    return path.substr(0, path.rfind('/') + 1) + "libSetup.so";
}

} // namespace

int main(int argc, char** argv) {
    const Export* selected = nullptr;
    const char* deviceRoot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--device-root") == 0 && i + 1 < argc && !deviceRoot)
            deviceRoot = argv[++i];
        else if (const Export* e = FindExport(argv[i]); e && !selected)
            selected = e;
        else
            return UsageError();
    }
    if (!selected)
        return UsageError();
    const std::string root = DeviceRootPath(deviceRoot);
    if (!IsDeviceRoot(root)) {
        std::fprintf(stderr, "valdrex-setup: %s is no device root; nothing done\n", root.c_str());
        return 1;
    }
    ::setenv("VALDREX_DEVICE_ROOT", root.c_str(), 1);

    const std::string library = LibraryPath();
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "valdrex-setup: the setup library cannot be loaded: %s\n", ::dlerror());
        return 1;
    }
    void* function = ::dlsym(handle, selected->symbol);
    if (!function) {
        std::fprintf(stderr, "valdrex-setup: %s is missing in %s\n", selected->symbol, library.c_str());
        return 1;
    }
    // The library stays loaded until the end: the platform under it keeps state that ends with the process.
    return selected->call(function) == 0 ? 0 : 1;
}
