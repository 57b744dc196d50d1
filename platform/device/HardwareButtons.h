// HardwareButtons: what the device shell does when one of the hardware buttons is pressed. The buttons 1 ... 6 are
// the shell's keys HKLM "Software\Microsoft\Shell\Keys\40C1" ... "40C6"; the default value of a key is the command
// line of the program that owns the button (for example "\Valdrex\Messenger.exe U"). Pressing the button starts
// it: the first word (or the quoted part) names the device program, the rest are its arguments, split by the
// Windows rules into an argument array (CreateProcess; no shell is involved).
// The SDL backend presses them for F1 ... F6, a scripted run for "button N".
// Left out on purpose: the key's other values ("Flags", "WndCls": a window class to activate instead, "Old") are
// the owners' business and do not change what a press does; long presses.
#pragma once

#include "platform/core/CeTypes.h"

#include <string>

// Starts the program registered for button nButton (1..6). FALSE when nothing is registered for it (no key, no
// default value, an empty one) or the program cannot be started. The process handle goes to *phProcess when given
// (the caller closes it), else it is closed.
BOOL PressHardwareButton(int nButton, HANDLE* phProcess = nullptr);
// The command line registered for the button, empty when none.
std::wstring HardwareButtonCommandLine(int nButton);
