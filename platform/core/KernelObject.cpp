// The handle table, the device-name openers and the functions that work on any handle (close, read, write,
// flush, wait). See KernelObject.h for how other layers plug their objects in.
// Left out on purpose: handle inheritance and duplication, overlapped I/O, abandoned waits.
#include "platform/core/KernelObject.h"

#include "platform/core/Clock.h"

#include <condition_variable>
#include <cwctype>
#include <unordered_map>
#include <vector>

// ---- KernelObject defaults ----

BOOL KernelObject::Read(LPVOID, DWORD, LPDWORD bytesRead) {
    if (bytesRead)
        *bytesRead = 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL KernelObject::Write(LPCVOID, DWORD, LPDWORD bytesWritten) {
    if (bytesWritten)
        *bytesWritten = 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL KernelObject::Flush() {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL KernelObject::IoControl(DWORD, LPVOID, DWORD, LPVOID, DWORD, LPDWORD bytesReturned) {
    if (bytesReturned)
        *bytesReturned = 0;
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

// ---- the handle table ----

class HandleTable {
public:
    static HandleTable& Instance() {
        static HandleTable* table = new HandleTable; // lives to the very end: handles may be closed at exit
        return *table;
    }

    HANDLE Insert(std::shared_ptr<KernelObject> object) {
        std::lock_guard g(m_mutex);
        const uintptr_t value = m_next;
        m_next += 4;
        ++object->m_handleCount;
        m_entries.emplace(value, std::move(object));
        return reinterpret_cast<HANDLE>(value);
    }

    std::shared_ptr<KernelObject> Get(HANDLE handle) {
        std::lock_guard g(m_mutex);
        auto it = m_entries.find(reinterpret_cast<uintptr_t>(handle));
        return it == m_entries.end() ? nullptr : it->second;
    }

    // Removes the handle; returns the object and whether this was its last handle.
    std::shared_ptr<KernelObject> Remove(HANDLE handle, bool& last) {
        std::lock_guard g(m_mutex);
        auto it = m_entries.find(reinterpret_cast<uintptr_t>(handle));
        if (it == m_entries.end())
            return nullptr;
        std::shared_ptr<KernelObject> object = std::move(it->second);
        m_entries.erase(it);
        last = --object->m_handleCount == 0;
        return object;
    }

    size_t Count() {
        std::lock_guard g(m_mutex);
        return m_entries.size();
    }

private:
    std::mutex m_mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> m_entries;
    uintptr_t m_next = 0x1000;
};

namespace {

struct WaitState {
    std::mutex mutex;
    std::condition_variable cv;
};

WaitState& Waits() {
    static WaitState* state = new WaitState;
    return *state;
}

struct Opener {
    std::wstring prefix; // upper case
    DeviceOpener open;
};

std::mutex g_openerMutex;
std::vector<Opener>& Openers() {
    static std::vector<Opener>* openers = new std::vector<Opener>;
    return *openers;
}

std::wstring AsciiUpper(std::wstring s) {
    for (wchar_t& c : s)
        if (c >= L'a' && c <= L'z')
            c = wchar_t(c - L'a' + L'A');
    return s;
}

// Splits "\\.\COM1:" / "COM1:" / "com1" into prefix "COM", digits "1" and whether a colon
// ended it; false when the name has another form.
bool ParseDeviceName(std::wstring name, std::wstring& prefix, std::wstring& digits, bool& colon) {
    if (name.rfind(L"\\\\.\\", 0) == 0)
        name.erase(0, 4);
    colon = !name.empty() && name.back() == L':';
    if (colon)
        name.pop_back();
    size_t i = 0;
    while (i < name.size() && ((name[i] >= L'A' && name[i] <= L'Z') || (name[i] >= L'a' && name[i] <= L'z')))
        ++i;
    size_t j = i;
    while (j < name.size() && name[j] >= L'0' && name[j] <= L'9')
        ++j;
    if (i == 0 || j == i || j != name.size())
        return false;
    prefix = AsciiUpper(name.substr(0, i));
    digits = name.substr(i);
    return true;
}

bool CheckOverlapped(LPOVERLAPPED overlapped) {
    if (overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

} // namespace

namespace KernelObjects {

HANDLE Insert(std::shared_ptr<KernelObject> object) {
    if (!object) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return HandleTable::Instance().Insert(std::move(object));
}

std::shared_ptr<KernelObject> Get(HANDLE handle) {
    std::shared_ptr<KernelObject> object;
    if (handle && handle != INVALID_HANDLE_VALUE)
        object = HandleTable::Instance().Get(handle);
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

size_t OpenHandleCount() {
    return HandleTable::Instance().Count();
}

std::mutex& WaitMutex() {
    return Waits().mutex;
}

void NotifyWaiters() {
    Waits().cv.notify_all();
}

} // namespace KernelObjects

void RegisterDeviceOpener(const std::wstring& prefix, DeviceOpener opener) {
    const std::wstring key = AsciiUpper(prefix);
    std::lock_guard g(g_openerMutex);
    std::vector<Opener>& openers = Openers();
    std::erase_if(openers, [&](const Opener& o) { return o.prefix == key; });
    if (opener)
        openers.push_back({key, std::move(opener)});
}

bool OpenDeviceName(LPCWSTR name, DWORD desiredAccess, DWORD creationDisposition, DWORD flagsAndAttributes,
                    std::shared_ptr<KernelObject>& object) {
    object.reset();
    std::wstring prefix, digits;
    bool colon = false;
    if (!name || !ParseDeviceName(name, prefix, digits, colon))
        return false;
    DeviceOpener open;
    {
        std::lock_guard g(g_openerMutex);
        for (const Opener& o : Openers())
            if (o.prefix == prefix)
                open = o.open;
    }
    if (!open) {
        // "UNI1:" on a device without that driver: no such device. Without the colon it may be a file name.
        if (colon)
            SetLastError(ERROR_FILE_NOT_FOUND);
        return colon;
    }
    object = open(prefix + digits + L":", desiredAccess, creationDisposition, flagsAndAttributes);
    return true;
}

BOOL CloseHandle(HANDLE hObject) {
    bool last = false;
    std::shared_ptr<KernelObject> object;
    if (hObject && hObject != INVALID_HANDLE_VALUE)
        object = HandleTable::Instance().Remove(hObject, last);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (last)
        object->Close();
    return TRUE;
}

namespace {

// ReadFile and WriteFile share their checks and how they report the count: zero until the object has moved bytes.
template <class Buffer, class Transfer>
BOOL TransferBytes(HANDLE handle, Buffer buffer, DWORD size, LPDWORD transferred, LPOVERLAPPED overlapped,
                   Transfer transfer) {
    if (transferred)
        *transferred = 0;
    if (!CheckOverlapped(overlapped))
        return FALSE;
    if (!buffer && size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_ptr<KernelObject> object = KernelObjects::Get(handle);
    if (!object)
        return FALSE;
    DWORD done = 0;
    const BOOL ok = transfer(*object, buffer, size, &done);
    if (transferred)
        *transferred = done;
    return ok;
}

} // namespace

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
    return TransferBytes(hFile, lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead, lpOverlapped,
                         [](KernelObject& o, LPVOID b, DWORD n, LPDWORD done) { return o.Read(b, n, done); });
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
    return TransferBytes(hFile, lpBuffer, nNumberOfBytesToWrite, lpNumberOfBytesWritten, lpOverlapped,
                         [](KernelObject& o, LPCVOID b, DWORD n, LPDWORD done) { return o.Write(b, n, done); });
}

BOOL FlushFileBuffers(HANDLE hFile) {
    std::shared_ptr<KernelObject> object = KernelObjects::Get(hFile);
    return object ? object->Flush() : FALSE;
}

BOOL DeviceIoControl(HANDLE hDevice, DWORD dwIoControlCode, LPVOID lpInBuffer, DWORD nInBufferSize, LPVOID lpOutBuffer,
                     DWORD nOutBufferSize, LPDWORD lpBytesReturned, LPOVERLAPPED lpOverlapped) {
    if (lpBytesReturned)
        *lpBytesReturned = 0;
    if (!CheckOverlapped(lpOverlapped))
        return FALSE;
    std::shared_ptr<KernelObject> object = KernelObjects::Get(hDevice);
    if (!object)
        return FALSE;
    DWORD returned = 0;
    const BOOL ok =
        object->IoControl(dwIoControlCode, lpInBuffer, nInBufferSize, lpOutBuffer, nOutBufferSize, &returned);
    if (lpBytesReturned)
        *lpBytesReturned = returned;
    return ok;
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
    if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !lpHandles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    objects.reserve(nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        std::shared_ptr<KernelObject> object = KernelObjects::Get(lpHandles[i]);
        if (!object || !object->IsWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }

    WaitState& ws = Waits();
    std::unique_lock lock(ws.mutex);
    std::vector<WaitTicket> tickets(nCount);
    for (DWORD i = 0; i < nCount; ++i)
        objects[i]->BeginWait(tickets[i]);

    DWORD result = WAIT_TIMEOUT;
    auto ready = [&] {
        if (bWaitAll) {
            for (DWORD i = 0; i < nCount; ++i)
                if (!objects[i]->IsSignaled(tickets[i]))
                    return false;
            result = WAIT_OBJECT_0;
            return true;
        }
        for (DWORD i = 0; i < nCount; ++i)
            if (objects[i]->IsSignaled(tickets[i])) {
                result = WAIT_OBJECT_0 + i;
                return true;
            }
        return false;
    };

    if (PlatformClock::WaitFor(ws.cv, lock, dwMilliseconds, ready) && ready()) {
        if (bWaitAll) {
            for (DWORD i = 0; i < nCount; ++i)
                objects[i]->Acquire(tickets[i]);
        } else {
            objects[result - WAIT_OBJECT_0]->Acquire(tickets[result - WAIT_OBJECT_0]);
        }
        // Taking a signal may let another waiter go (a mutex taken recursively) or stop it; let them look again.
        ws.cv.notify_all();
    } else {
        result = WAIT_TIMEOUT;
    }
    for (DWORD i = 0; i < nCount; ++i)
        objects[i]->EndWait(tickets[i]);
    return result;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    return WaitForMultipleObjects(1, &hHandle, FALSE, dwMilliseconds);
}
