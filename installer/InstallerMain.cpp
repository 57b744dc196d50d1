// Installer: started from the folder that holds the installation package, it hands the package's description file
// to the device application manager, whose path the desktop registry keeps (ManagerEntry.h). Without that entry it
// ends without a message. It always ends with exit code 1, as the launcher always has.
//
// The desktop is a root of the platform of its own, like the device root: its registry.db is the desktop registry,
// and the manager's path is a program path of that root (a file under its fs/ that is, or names, the host program).
// Chosen by --desktop-root, else VALDREX_DESKTOP_ROOT, else ~/.local/share/valdrex/desktop. The folder the launcher
// was started from is a host folder, and the manager, a host program, gets the description file's host path.
// "--register-manager PATH" sets the entry instead (exit code 0 when it is written).
#include "installer/ManagerCommandLine.h"
#include "installer/ManagerEntry.h"
#include "platform/core/DevicePath.h"
#include "platform/core/DeviceRoot.h"
#include "platform/core/Process.h"
#include "platform/win/WinUser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int kLaunchExitCode = 1;
constexpr DWORD kUseShowWindow = 0x1; // STARTUPINFO: wShowWindow is given

const char kUsage[] = "Usage: Installer [--desktop-root DIR] [--register-manager PROGRAM]\n"
                      "Hands Valdrex.ini of the current folder to the application manager registered in the desktop\n"
                      "registry (HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\\n"
                      "CEAppMgr.exe, default value); always ends with exit code 1.\n"
                      "  --desktop-root      the desktop root (else VALDREX_DESKTOP_ROOT or\n"
                      "                      ~/.local/share/valdrex/desktop)\n"
                      "  --register-manager  registers the manager's program path instead (for example\n"
                      "                      \\Programme\\CEAppMgr.exe, a file under fs/ of the desktop root)\n";

struct Arguments {
    std::string desktopRoot;
    std::string managerToRegister;
    bool help = false;
};

// False on an unknown or incomplete argument.
bool Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc && argv[i + 1][0] != '\0';
        if (std::strcmp(argv[i], "--help") == 0)
            args.help = true;
        else if (std::strcmp(argv[i], "--desktop-root") == 0 && hasValue && args.desktopRoot.empty())
            args.desktopRoot = argv[++i];
        else if (std::strcmp(argv[i], "--register-manager") == 0 && hasValue && args.managerToRegister.empty())
            args.managerToRegister = argv[++i];
        else
            return false;
    }
    return true;
}

std::string DefaultDesktopRoot() {
    if (const char* env = std::getenv("VALDREX_DESKTOP_ROOT"); env && *env)
        return env;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/valdrex/desktop";
}

// The folder the launcher was started from, as the text the process start hands on; false when there is none or
// its host name does not survive the way into the command line and back.
bool StartFolder(std::wstring& folder) {
    std::error_code ec;
    const std::string host = std::filesystem::current_path(ec).string();
    if (ec || host.empty())
        return false;
    folder = DevicePath::FromHost(host);
    return DevicePath::ToHost(folder) == host;
}

void StartManager(const std::wstring& commandLine) {
    std::wstring line = commandLine;
    STARTUPINFO startup;
    startup.dwFlags = kUseShowWindow;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process;
    if (CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

int Launch(const std::string& desktopRoot) {
    // A desktop without a registry has no entry; nothing is made there.
    std::error_code ec;
    if (!std::filesystem::exists(desktopRoot + "/registry.db", ec) || !DeviceRoot::Set(desktopRoot))
        return kLaunchExitCode;
    std::wstring manager, folder;
    if (ManagerEntry::Read(manager) && StartFolder(folder))
        StartManager(ManagerCommandLine::Build(manager, folder));
    return kLaunchExitCode;
}

int Register(const std::string& desktopRoot, const std::string& manager) {
    if (DeviceRoot::Set(desktopRoot) && ManagerEntry::Write(DevicePath::FromHost(manager)))
        return 0;
    std::fprintf(stderr, "Installer: the application manager cannot be registered in %s\n", desktopRoot.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::string desktopRoot = args.desktopRoot.empty() ? DefaultDesktopRoot() : args.desktopRoot;
    if (!args.managerToRegister.empty())
        return Register(desktopRoot, args.managerToRegister);
    return Launch(desktopRoot);
}
