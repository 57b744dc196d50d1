// DevicePreparation: makes a device root ready for the program, as the installation does on a real device.
// - "\Valdrex" exists, and "\Valdrex\Messenger.exe" and "\Valdrex\Valdrex.exe" are symbolic links to the built
//   programs in exeDir (the folder of the running binary), so that the device shell can start Messenger for the
//   hardware buttons and the wake-up. A link that points elsewhere (an older build) is pointed here; a regular file
//   a user put there instead is left alone; a program that is not built is not linked.
// - A new device root (no registry yet, or no "\Valdrex\passive.dtr" while the master data were never loaded,
//   "KONFIG" "Loaded" not 1) gets the sample master-data file (STAMM.DAT next to the binaries) as
//   "\Valdrex\passive.dtr", so that the first start imports it. An existing "\Valdrex\passive.dtr" is never
//   replaced.
// - A device whose shell has no hardware-button keys (HKLM "Software\Microsoft\Shell\Keys") gets the six keys
//   40C1 ... 40C6 a Pocket PC has, each naming the device's own program for its button, so that the program takes
//   the buttons over and gives them back as on a device. Keys the shell has are never changed.
// Calling it again changes nothing. The program's main calls it before the program starts; test fixtures call it
// for their temporary device roots.
// Left out on purpose: the other files an installation puts on a device (the program finds the missing ones itself),
// the shell's other keys and the device programs themselves (a button that names a missing program starts nothing).
#pragma once

#include <string>

// Prepares the device root chosen (DeviceRoot::Get()) for the programs in exeDir. False when a folder, a link,
// the button keys or the master-data file could not be made.
bool PrepareDeviceRoot(const std::string& exeDir);

// The host folder of the running program's binary ("" when it cannot be told).
std::string RunningProgramDir();
