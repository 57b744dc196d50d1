// OfficeAtFarEnd: the office program's side of a cable transfer on a thread of its own, on the far end of a test's
// cable (a pseudo-terminal path): it opens the port with the default line settings, then receives the device's files
// into a folder or sends files to the device. The future holds its exit code, -1 when the port would not open.
#pragma once

#include "office/OfficeTransfer.h"

#include <filesystem>
#include <future>
#include <ostream>
#include <string>
#include <vector>

inline std::future<int> OfficeReceives(std::string port, std::filesystem::path into, OfficeOptions options,
                                       std::ostream& out, std::ostream& err) {
    return std::async(std::launch::async, [=, &out, &err] {
        OfficeLine line;
        std::string error;
        if (!line.Open(port, LineSettings{}, error))
            return -1;
        return ReceiveFromDevice(line, into, options, out, err);
    });
}

inline std::future<int> OfficeSends(std::string port, std::vector<std::filesystem::path> files, OfficeOptions options,
                                    std::ostream& out, std::ostream& err) {
    return std::async(std::launch::async, [=, &out, &err] {
        OfficeLine line;
        std::string error;
        if (!line.Open(port, LineSettings{}, error))
            return -1;
        return SendToDevice(line, files, options, out, err);
    });
}
