// DisplayMain: the program's display options and its run on the chosen backend.
//
//   --headless           no window: the headless backend (with --script: a scripted run in virtual time)
//   --script FILE        play the script (Script.h); the run fails (exit code 1) when a check fails
//   --real-time          with --script: the run takes wall-clock time ("wait" sleeps, timers fire on the host's
//                        clock), so that a peer outside the program can take part
//   --shots DIR          folder for the screenshots of "shot" (default: the current folder)
//   --scale N            window scale of the SDL2 backend (default 2)
//   --device-root DIR    the device root (else VALDREX_DEVICE_ROOT, else the default)
//
// RunDisplay sets the device root, installs the backend and the device shell, calls the program's main function
// with the arguments that are not display options, and returns its result (or 1 for a failed script, 2 for bad
// options or a window asked for where there is no window system). Outside scripted runs, handOver is asked first,
// before any backend or window exists: TRUE means a running copy of the program took the start over, and the run
// ends with 0. While the program runs, SIGINT, SIGTERM and SIGHUP close its main window (CloseSignals.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DisplayOptions {
    bool headless = false;
    std::string script;
    bool realTime = false;
    std::string shotsDir;
    int scale = 2;
    std::string deviceRoot;
    std::vector<std::string> programArgs; // argv[0] and the arguments that are not display options
};

// FALSE (with the reason in error) for an option without its value or a bad scale.
bool ParseDisplayOptions(int argc, char** argv, DisplayOptions& out, std::string& error);

// appMain gets the remaining arguments (argv[0] first).
int RunDisplay(int argc, char** argv, const std::function<int(int, char**)>& appMain,
               const std::function<bool()>& handOver = {});
int RunDisplay(const DisplayOptions& options, const std::function<int(int, char**)>& appMain,
               const std::function<bool()>& handOver = {});
