// AppEvents: programs that the system starts when something happens on the device (CeRunAppAtEvent). A program
// registered for an event stays registered across starts of the device (the registrations are kept in the registry
// under HKLM "Platform\Notifications", one subkey per event, one value per program) until it cancels with
// NOTIFICATION_EVENT_NONE, which removes it from every event.
// The device shell raises an event with RunAppsAtEvent: each registered program is started (CreateProcess) with
// the command line the device gives for that event ("AppRunAfterWakeup" for a wake-up). The display backends raise
// the wake-up: the SDL backend on F12, a scripted run on "wakeup".
// Left out on purpose: the events nothing here can notice (time-zone, network, infrared, serial, synchronisation,
// restore; they can be raised with RunAppsAtEvent but nothing does), timed starts (CeRunAppAtTime), user
// notifications.
#pragma once

#include "platform/core/CeTypes.h"

#include <string>
#include <vector>

#define NOTIFICATION_EVENT_NONE 0
#define NOTIFICATION_EVENT_TIME_CHANGE 1
#define NOTIFICATION_EVENT_SYNC_END 2
#define NOTIFICATION_EVENT_ON_AC_POWER 3
#define NOTIFICATION_EVENT_OFF_AC_POWER 4
#define NOTIFICATION_EVENT_NET_CONNECT 5
#define NOTIFICATION_EVENT_NET_DISCONNECT 6
#define NOTIFICATION_EVENT_DEVICE_CHANGE 7
#define NOTIFICATION_EVENT_IR_DISCOVERED 8
#define NOTIFICATION_EVENT_RS232_DETECTED 9
#define NOTIFICATION_EVENT_RESTORE_END 10
#define NOTIFICATION_EVENT_WAKEUP 11
#define NOTIFICATION_EVENT_TZ_CHANGE 12

// Registers the program (a device path such as "\Valdrex\Messenger.exe") for the event, or with
// NOTIFICATION_EVENT_NONE removes every registration of it. Program names compare without regard to case.
// FALSE (ERROR_INVALID_PARAMETER) for no name or an event outside 0..12.
BOOL CeRunAppAtEvent(LPCWSTR pwszAppName, LONG lWhichEvent);

// ---- Our own entry points ----
// The programs registered for the event, in the order registered.
std::vector<std::wstring> AppsRegisteredAtEvent(LONG lWhichEvent);
// Starts every program registered for the event. Returns how many started; the process handles are appended to
// phProcesses when given (the caller closes them), else closed.
int RunAppsAtEvent(LONG lWhichEvent, std::vector<HANDLE>* phProcesses = nullptr);
// The device wakes up from suspend: RunAppsAtEvent(NOTIFICATION_EVENT_WAKEUP).
int SimulateWakeUp(std::vector<HANDLE>* phProcesses = nullptr);
