// The device root: the host folder that stands for the emulated device (design: fs/, registry.db, device.key, run/).
// Chosen by --device-root, else VALDREX_DEVICE_ROOT, else ~/.local/share/valdrex/device.
#pragma once

#include <string>

namespace DeviceRoot {
// Sets the host folder of the device root and prepares it (Prepare). Returns false when it cannot be prepared.
bool Set(const std::string& hostDir);
// The device root; on first use without Set, the environment variable or the default is taken as it is: nothing
// is created, so a program that only talks to a running one (Messenger) leaves a missing device root missing.
const std::string& Get();
// Prepares the device root for a program that runs on it: the folder with fs/ and run/, each owner-only (created
// so, or group and other rights taken away), and the process's file-mode mask set to owner-only, so that what the
// program makes there later (the database with its journals, folders and files of fs/) is owner-only as well.
// An existing folder that is no device root yet (no fs/, no registry.db) keeps its rights. False when a folder
// cannot be made.
bool Prepare();
// Host paths of the parts of the device root.
std::string FsDir();        // <root>/fs
std::string RegistryFile(); // <root>/registry.db
std::string KeyFile();      // <root>/device.key
std::string RunDir();       // <root>/run
} // namespace DeviceRoot
