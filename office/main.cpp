// valdrex-office: the office PC's side of the device's cable transfer and of ActiveSync.
//
//   valdrex-office receive --port DEVICE [line options] --into FOLDER
//   valdrex-office send --port DEVICE [line options] FILE...
//   valdrex-office sync --device-root DIR --into FOLDER [--from FOLDER]
//
// Line options: --baud N (1200 ... 115200, default 38400), --data-bits 7|8 (8), --stop-bits 1|2 (1).
// --timeout S: how long to wait for the device to start (60 s). --progress N: a progress line every N lines (100).
#include "office/OfficeTransfer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {

const char kUsage[] =
    "usage: valdrex-office receive --port DEVICE [--baud N --data-bits 7|8 --stop-bits 1|2] --into FOLDER\n"
    "       valdrex-office send --port DEVICE [--baud N --data-bits 7|8 --stop-bits 1|2] FILE...\n"
    "       valdrex-office sync --device-root DIR --into FOLDER [--from FOLDER]\n"
    "       (each also takes --timeout SECONDS, default 60, and --progress LINES, default 100)\n";

struct Arguments {
    std::string command;
    std::map<std::string, std::string> options;
    std::vector<std::filesystem::path> files;
};

bool Parse(int argc, char** argv, Arguments& a, std::string& error) {
    if (argc < 2) {
        error = "no command";
        return false;
    }
    a.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            a.options[arg] = argv[++i];
        } else {
            a.files.emplace_back(arg);
        }
    }
    return true;
}

bool Number(const Arguments& a, const std::string& name, unsigned long fallback, unsigned long& value,
            std::string& error) {
    auto it = a.options.find(name);
    if (it == a.options.end()) {
        value = fallback;
        return true;
    }
    char* end = nullptr;
    value = std::strtoul(it->second.c_str(), &end, 10);
    if (it->second.empty() || *end) {
        error = name + " needs a whole number";
        return false;
    }
    return true;
}

bool Settings(const Arguments& a, LineSettings& s, OfficeOptions& o, std::string& error) {
    unsigned long baud = 0, data = 0, stop = 0, timeout = 0, progress = 0;
    if (!Number(a, "--baud", 38400, baud, error) || !Number(a, "--data-bits", 8, data, error) ||
        !Number(a, "--stop-bits", 1, stop, error) || !Number(a, "--timeout", 60, timeout, error) ||
        !Number(a, "--progress", 100, progress, error))
        return false;
    static const unsigned long kBauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    if (std::find(std::begin(kBauds), std::end(kBauds), baud) == std::end(kBauds)) {
        error = "--baud must be one of 1200 2400 4800 9600 19200 38400 57600 115200";
        return false;
    }
    if ((data != 7 && data != 8) || (stop != 1 && stop != 2)) {
        error = "--data-bits takes 7 or 8, --stop-bits 1 or 2";
        return false;
    }
    s = LineSettings{DWORD(baud), BYTE(data), BYTE(stop)};
    o.timeoutSeconds = unsigned(timeout);
    o.progressEvery = unsigned(progress);
    return true;
}

std::string Option(const Arguments& a, const std::string& name) {
    auto it = a.options.find(name);
    return it == a.options.end() ? std::string() : it->second;
}

int Run(const Arguments& a) {
    static const std::map<std::string, std::vector<std::string>> kAllowed = {
        {"receive", {"--port", "--baud", "--data-bits", "--stop-bits", "--into", "--timeout", "--progress"}},
        {"send", {"--port", "--baud", "--data-bits", "--stop-bits", "--timeout", "--progress"}},
        {"sync", {"--device-root", "--into", "--from", "--timeout", "--progress"}},
    };
    auto usage = [](const std::string& why) {
        std::cerr << "valdrex-office: " << why << "\n" << kUsage;
        return 2;
    };
    const auto allowed = kAllowed.find(a.command);
    if (allowed == kAllowed.end())
        return usage("unknown command \"" + a.command + "\"");
    for (const auto& [name, value] : a.options) {
        if (std::find(allowed->second.begin(), allowed->second.end(), name) == allowed->second.end())
            return usage(a.command + " takes no " + name);
    }
    LineSettings settings;
    OfficeOptions options;
    std::string error;
    if (!Settings(a, settings, options, error))
        return usage(error);
    std::cout.setf(std::ios::unitbuf); // each line shows as it happens

    if (a.command == "sync") {
        if (Option(a, "--device-root").empty() || Option(a, "--into").empty() || !a.files.empty())
            return usage("sync needs --device-root and --into, and no files");
        return SyncWithDevice(Option(a, "--device-root"), Option(a, "--into"), Option(a, "--from"), options, std::cout,
                              std::cerr);
    }
    if (Option(a, "--port").empty())
        return usage(a.command + " needs --port");
    if (a.command == "receive" && (Option(a, "--into").empty() || !a.files.empty()))
        return usage("receive needs --into, and no files");
    if (a.command == "send" && a.files.empty())
        return usage("send needs the files to send");
    OfficeLine line;
    if (!line.Open(Option(a, "--port"), settings, error)) {
        std::cerr << "valdrex-office: " << error << "\n";
        return 1;
    }
    std::cout << "line " << Option(a, "--port") << ": " << settings.baudRate << " baud, " << int(settings.dataBits)
              << " data bits, " << int(settings.stopBits) << " stop bits\n";
    return a.command == "receive" ? ReceiveFromDevice(line, Option(a, "--into"), options, std::cout, std::cerr)
                                  : SendToDevice(line, a.files, options, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    Arguments a;
    std::string error;
    if (!Parse(argc, argv, a, error)) {
        std::cerr << "valdrex-office: " << error << "\n" << kUsage;
        return 2;
    }
    return Run(a);
}
