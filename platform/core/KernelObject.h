// Kernel objects and their handles: the one handle table behind every HANDLE of the platform (files, find handles,
// events, mutexes, processes, threads, serial ports), and the functions that work on any handle: CloseHandle,
// ReadFile, WriteFile, FlushFileBuffers, DeviceIoControl, WaitForSingleObject, WaitForMultipleObjects.
//
// How another layer adds its own kind of object (serial ports do this):
//   1. Derive from KernelObject and override what the object supports: Read/Write/Flush for a stream,
//      IoControl for a driver's control codes, Close to release its resources when the last handle goes (and to
//      wake a thread blocked in Read on it), the wait members for an object that can be waited on.
//   2. Either hand out handles yourself with KernelObjects::Insert, or register an opener for a device name with
//      RegisterDeviceOpener so that CreateFile(L"COM1:", ...) reaches you.
//   3. Look your object up in your own functions with KernelObjects::GetAs<YourType>(handle).
// A call in progress holds its own reference to the object, so a handle closed by another thread never frees an
// object under a running ReadFile; Close is that thread's signal to give up.
//
// Waiting: all waitable objects share one wait lock and one condition variable. An object changes its signal
// state with the wait lock held and then calls KernelObjects::NotifyWaiters(). Time-outs run on the platform clock
// (virtual in tests).
//
// Left out on purpose: DuplicateHandle, handle inheritance, overlapped I/O (an OVERLAPPED argument is refused),
// abandoned mutexes, alertable waits.
#pragma once

#include "platform/core/CeTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64
#define STILL_ACTIVE 259u

// Accepted in the signatures; the platform does synchronous I/O only, so a non-null OVERLAPPED is refused.
struct OVERLAPPED {
    ULONG_PTR Internal = 0;
    ULONG_PTR InternalHigh = 0;
    DWORD Offset = 0;
    DWORD OffsetHigh = 0;
    HANDLE hEvent = nullptr;
};
typedef OVERLAPPED* LPOVERLAPPED;

// What a thread waiting on an object keeps for the duration of its wait (objects use it to tell a pulse that came
// during the wait from one that came before).
struct WaitTicket {
    uint64_t seen = 0;
};

class KernelObject {
public:
    virtual ~KernelObject() = default;

    // A short name of the kind of object, for diagnostics ("File", "Event", "Process", ...).
    virtual const char* Kind() const = 0;

    // Streams. The defaults fail with ERROR_INVALID_HANDLE, as for a handle that cannot do it.
    virtual BOOL Read(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);
    virtual BOOL Write(LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten);
    virtual BOOL Flush();
    // A driver's control codes (DeviceIoControl). The default refuses with ERROR_NOT_SUPPORTED.
    virtual BOOL IoControl(DWORD code, LPVOID inBuffer, DWORD inSize, LPVOID outBuffer, DWORD outSize,
                           LPDWORD bytesReturned);

    // The last handle to the object was closed. Release what the object holds and wake threads blocked in it;
    // calls still running keep the object itself alive until they return.
    virtual void Close() {}

    // Waiting; all called with the wait lock held. BeginWait/EndWait bracket one thread's wait on the object,
    // IsSignaled says whether that wait may end now, Acquire takes the signal for the thread whose wait it ends
    // (an auto-reset event resets, a mutex becomes owned).
    virtual bool IsWaitable() const { return false; }
    virtual void BeginWait(WaitTicket&) {}
    virtual void EndWait(WaitTicket&) {}
    virtual bool IsSignaled(const WaitTicket&) const { return false; }
    virtual void Acquire(WaitTicket&) {}

private:
    friend class HandleTable;
    int m_handleCount = 0; // handles in the table that refer to this object (guarded by the table)
};

namespace KernelObjects {
// A new handle for the object (never null, never INVALID_HANDLE_VALUE; values are not reused).
HANDLE Insert(std::shared_ptr<KernelObject> object);
// The object behind a handle; null with ERROR_INVALID_HANDLE when the handle is not open.
std::shared_ptr<KernelObject> Get(HANDLE handle);
// The object behind a handle if it is of type T; null with ERROR_INVALID_HANDLE otherwise.
template <class T> std::shared_ptr<T> GetAs(HANDLE handle) {
    std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(Get(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}
// The number of open handles (for tests that check nothing leaks).
size_t OpenHandleCount();

// The wait lock shared by all waitable objects, and the call that wakes the waiting threads after a change of
// signal state (made with the wait lock held).
std::mutex& WaitMutex();
void NotifyWaiters();
} // namespace KernelObjects

// Device names. An opener is asked by CreateFile for names of the form PREFIX + digits + optional ':'
// ("COM1:", "COM1", also written "\\.\COM1"), compared without regard to case. It receives the canonical name
// (upper-case prefix, the digits, a colon: "COM1:") and the CreateFile arguments, and returns the new object or
// null after SetLastError. Registering a prefix again replaces its opener; a null opener removes it.
// A name with the colon whose prefix has no opener ("UNI1:" on a device without that driver) fails with
// ERROR_FILE_NOT_FOUND; without the colon it is taken as a file name.
using DeviceOpener = std::function<std::shared_ptr<KernelObject>(const std::wstring& deviceName, DWORD desiredAccess,
                                                                 DWORD creationDisposition, DWORD flagsAndAttributes)>;
void RegisterDeviceOpener(const std::wstring& prefix, DeviceOpener opener);
// For CreateFile: when the name is a device name with a registered opener, opens it and returns true (object null
// on failure, with the last error set); false when the name is no registered device.
bool OpenDeviceName(LPCWSTR name, DWORD desiredAccess, DWORD creationDisposition, DWORD flagsAndAttributes,
                    std::shared_ptr<KernelObject>& object);

BOOL CloseHandle(HANDLE hObject);
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped);
BOOL FlushFileBuffers(HANDLE hFile);
BOOL DeviceIoControl(HANDLE hDevice, DWORD dwIoControlCode, LPVOID lpInBuffer, DWORD nInBufferSize, LPVOID lpOutBuffer,
                     DWORD nOutBufferSize, LPDWORD lpBytesReturned, LPOVERLAPPED lpOverlapped);
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);
