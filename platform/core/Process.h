// Processes and threads of the device.
// CreateProcess starts a program of the device as the device does: lpApplicationName is a device path such as
// "\Valdrex\Messenger.exe" and lpCommandLine holds only the arguments. When lpApplicationName is null, the first
// word of lpCommandLine names the program (as in the hardware-button command lines "\Valdrex\Messenger.exe U").
// The program file under fs/ is either a symbolic link to the host executable, a host executable itself, or a
// short text file whose first line names the host executable (absolute, or relative to the file's folder).
// The arguments are split by the Windows rules (SplitCommandLine) and handed to the program as an argument array,
// without a shell; the program inherits the environment with VALDREX_DEVICE_ROOT set to this device root.
// A process handle is signalled when the program ends; its exit code stays readable after that.
//
// CreateThread runs the routine on a thread of its own; its handle is signalled when the routine returns.
// TerminateThread cannot stop a thread safely in the middle of its work (it could hold a lock or half-written
// data), so it ends the thread as far as every other thread can see (the handle is signalled, the exit code set)
// and asks the thread to stop: ThreadTerminationRequested() turns true on that thread, and the routine is expected
// to return at its next check; whatever it does after that has no effect on the exit code.
// Left out on purpose: process priorities, suspended processes, handle inheritance, std handles, the current
// directory argument (the device has none), thread stack sizes, ExitThread.
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/core/KernelObject.h"

#include <string>
#include <vector>

#define CREATE_SUSPENDED 0x00000004u

struct STARTUPINFO {
    DWORD cb = sizeof(STARTUPINFO);
    LPWSTR lpReserved = nullptr;
    LPWSTR lpDesktop = nullptr;
    LPWSTR lpTitle = nullptr;
    DWORD dwX = 0, dwY = 0, dwXSize = 0, dwYSize = 0;
    DWORD dwXCountChars = 0, dwYCountChars = 0, dwFillAttribute = 0;
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
    WORD cbReserved2 = 0;
    LPBYTE lpReserved2 = nullptr;
    HANDLE hStdInput = nullptr, hStdOutput = nullptr, hStdError = nullptr;
};
typedef STARTUPINFO* LPSTARTUPINFO;
typedef STARTUPINFO STARTUPINFOW;

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);

BOOL CreateProcess(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                   LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                   LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory, LPSTARTUPINFO lpStartupInfo,
                   LPPROCESS_INFORMATION lpProcessInformation);
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
DWORD GetCurrentProcessId();

HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, DWORD dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId);
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
BOOL TerminateThread(HANDLE hThread, DWORD dwExitCode);
DWORD ResumeThread(HANDLE hThread);
DWORD GetCurrentThreadId();
// True on a thread created with CreateThread once TerminateThread was called for it.
bool ThreadTerminationRequested();

// Splits arguments by the Windows rules: blanks and tabs separate arguments outside double quotes; 2n backslashes
// before a quote give n backslashes and the quote opens or closes a quoted part; 2n+1 backslashes before a quote
// give n backslashes and a literal quote; backslashes elsewhere are literal; inside a quoted part a doubled
// quote gives one literal quote. An empty quoted part ("") is an empty argument.
std::vector<std::wstring> SplitCommandLine(LPCWSTR arguments);
// Takes the program name off the front of a full command line (up to the first blank, or the quoted part when it
// begins with a quote, with no escapes) and returns the rest.
std::wstring SplitProgramName(LPCWSTR commandLine, std::wstring& program);
