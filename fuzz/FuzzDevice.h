// FuzzDevice: the one device root of a whole fuzz run, in a fresh folder on a memory file system when there is one
// (the registry and the database sync their writes, which a disk would make slow). A target makes it at its first
// input, sets up what it needs on it, and then has it removed at the end of the run:
//
//   FuzzDevice::Make("database");
//   CVOConnection::Shared();                                            // set up on the device
//   FuzzDevice::RemoveAtExit([] { CVOConnection::Shared().ReleaseFile(); });
//
// RemoveAtExit comes after the set-up, so that what the set-up made (function statics) still stands when the exit
// handler lets go of it. A header, as every fuzz/*.cpp is a target of its own.
#pragma once

#include "platform/core/DeviceRoot.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace FuzzDevice {

// Makes <memory or temporary folder>/valdrex-fuzz-<name>-XXXXXX the device root; the run stops when it cannot.
inline std::string Make(const char* name) {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
    std::string dir = (base / (std::string("valdrex-fuzz-") + name + "-XXXXXX")).string();
    if (!::mkdtemp(dir.data()))
        std::abort();
    DeviceRoot::Set(dir);
    return dir;
}

// At the end of the run: letGo (what holds files of the device open), then the device root removed.
inline void RemoveAtExit(void (*letGo)() = nullptr) {
    static void (*s_letGo)() = nullptr;
    s_letGo = letGo;
    std::atexit([] {
        if (s_letGo)
            s_letGo();
        std::error_code ec;
        std::filesystem::remove_all(DeviceRoot::Get(), ec);
    });
}

} // namespace FuzzDevice
