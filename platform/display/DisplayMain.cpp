// DisplayMain: options, backend choice and the scripted run around the program's main function.
#include "platform/display/DisplayMain.h"

#include "platform/core/Clock.h"
#include "platform/core/DeviceRoot.h"
#include "platform/display/CloseSignals.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/ScriptRunner.h"
#include "platform/display/SdlBackend.h"
#include "platform/shell/DeviceShell.h"

#include <cstdio>
#include <cstring>

namespace {
int CallProgram(const DisplayOptions& o, const std::function<int(int, char**)>& appMain) {
    std::vector<std::string> args = o.programArgs;
    if (args.empty())
        args.push_back("Valdrex");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    DeviceShell::Start();
    CloseSignals::Install();
    const int rc = appMain(int(args.size()), argv.data());
    CloseSignals::Uninstall();
    DeviceShell::Stop();
    return rc;
}
} // namespace

bool ParseDisplayOptions(int argc, char** argv, DisplayOptions& out, std::string& error) {
    out = DisplayOptions();
    if (argc > 0 && argv[0])
        out.programArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i] ? argv[i] : "";
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--script") {
            if (!value(out.script))
                return false;
        } else if (a == "--real-time") {
            out.realTime = true;
        } else if (a == "--shots") {
            if (!value(out.shotsDir))
                return false;
        } else if (a == "--device-root") {
            if (!value(out.deviceRoot))
                return false;
        } else if (a == "--scale") {
            std::string s;
            if (!value(s))
                return false;
            char* end = nullptr;
            const long n = std::strtol(s.c_str(), &end, 10);
            if (!end || *end || n < 1 || n > 8) {
                error = "--scale needs a whole number from 1 to 8";
                return false;
            }
            out.scale = int(n);
        } else {
            out.programArgs.push_back(a);
        }
    }
    if (!out.script.empty() && !out.headless) {
        error = "--script runs without a window: give --headless as well";
        return false;
    }
    if (out.realTime && out.script.empty()) {
        error = "--real-time is for scripted runs: give --script as well";
        return false;
    }
    return true;
}

int RunDisplay(int argc, char** argv, const std::function<int(int, char**)>& appMain,
               const std::function<bool()>& handOver) {
    DisplayOptions o;
    std::string error;
    if (!ParseDisplayOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "Valdrex: %s\n", error.c_str());
        return 2;
    }
    return RunDisplay(o, appMain, handOver);
}

int RunDisplay(const DisplayOptions& o, const std::function<int(int, char**)>& appMain,
               const std::function<bool()>& handOver) {
    // The program is what prepares its device root (programs that only talk to it never do).
    if (!(o.deviceRoot.empty() ? DeviceRoot::Prepare() : DeviceRoot::Set(o.deviceRoot))) {
        std::fprintf(stderr, "Valdrex: cannot use the device root %s\n",
                     o.deviceRoot.empty() ? DeviceRoot::Get().c_str() : o.deviceRoot.c_str());
        return 2;
    }

    if (!o.script.empty()) {
        Script script;
        std::string error;
        if (!Script::Load(o.script, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (!o.realTime) {
            PlatformClock::EnableVirtual();
            // This thread drives virtual time: its own waits pass at once.
            PlatformClock::SetDrivingThread(true);
        }
        ScriptRunner runner(std::move(script), o.shotsDir, o.realTime);
        runner.Install();
        const int rc = CallProgram(o, appMain);
        runner.Uninstall();
        if (!o.realTime)
            PlatformClock::SetDrivingThread(false);
        if (runner.Failed())
            return 1;
        if (!runner.Completed()) {
            std::fprintf(stderr, "%s:%d: the program ended before this line\n", runner.FileName().c_str(),
                         runner.PendingLine());
            return 1;
        }
        return rc;
    }

    // A second start opens nothing: not even a window that would take the desktop's focus for a moment.
    if (handOver && handOver())
        return 0;

    if (o.headless) {
        HeadlessBackend backend;
        backend.Install();
        const int rc = CallProgram(o, appMain);
        backend.Uninstall();
        return rc;
    }

    SdlBackend sdl(o.scale);
    std::string error;
    if (!sdl.Open(error)) {
        std::fprintf(stderr, "Valdrex: %s; start it with --headless to run without a window\n", error.c_str());
        return 2;
    }
    sdl.Install();
    const int rc = CallProgram(o, appMain);
    sdl.Uninstall();
    return rc;
}
