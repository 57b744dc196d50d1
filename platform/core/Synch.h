// Events and mutexes, named or not, and the observer through which the platform (and tests) learn that a named
// event was set.
// Named objects are shared by name within the process: CreateEvent with the name of an existing event returns a
// new handle to it and sets ERROR_ALREADY_EXISTS; a name stays taken while one of its handles is open. Names are
// case-sensitive. The system sets named events to tell platform services something ("PowerManager/
// ReloadActivityTimeouts", "BackLightChangeEvent"); those services, and tests, watch them with EventObserver.
// Left out on purpose: events shared between processes, OpenEvent, abandoned mutexes, semaphores.
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/core/KernelObject.h"

#include <functional>

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
// Wakes the threads waiting on the event at this moment (all of them for a manual-reset event, one for an
// auto-reset event) and leaves it not signalled.
BOOL PulseEvent(HANDLE hEvent);

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
BOOL ReleaseMutex(HANDLE hMutex);

namespace EventObserver {
// How often an event of that name was set (SetEvent or PulseEvent) since the last Reset.
unsigned SetCount(LPCWSTR name);
void Reset();
// Calls fn on the setting thread, after the event's state changed, each time an event of that name is set.
// Returns an id for Unsubscribe. fn must not subscribe or unsubscribe itself.
int Subscribe(LPCWSTR name, std::function<void()> fn);
void Unsubscribe(int id);
} // namespace EventObserver
