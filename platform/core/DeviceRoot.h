// The device root: the host folder that stands for the emulated device (design: fs/, registry.db, device.key, run/).
// Chosen by --device-root, else VALDREX_DEVICE_ROOT, else ~/.local/share/valdrex/device.
#pragma once

#include <string>

namespace DeviceRoot {
// Sets the host folder of the device root (created with fs/ and run/ when missing). Returns false when it cannot
// be created.
bool Set(const std::string& hostDir);
// The device root; on first use without Set, the environment variable or the default is taken.
const std::string& Get();
// Host paths of the parts of the device root.
std::string FsDir();        // <root>/fs
std::string RegistryFile(); // <root>/registry.db
std::string KeyFile();      // <root>/device.key
std::string RunDir();       // <root>/run
} // namespace DeviceRoot
