// The Win32 communications functions over CommPort, and the "COM" device name for CreateFile.
// A port name "COMn:" is looked up in the registry value HKLM "Platform\Serial" "COMn" (a string naming the host
// device); without it the port is /dev/ttyS<n-1>. "COM0:" names no port.
// Left out on purpose: see SerialPort.h.
#include "platform/comm/SerialPort.h"

#include "platform/comm/CommPort.h"
#include "platform/core/CString.h"
#include "platform/registry/Registry.h"

#include <cwchar>
#include <string>

namespace {

const wchar_t kSerialKey[] = L"Platform\\Serial";

// The configured host device of port n, or empty when the registry names none.
std::wstring ConfiguredDevice(unsigned n) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSerialKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    std::wstring valueName = L"COM" + std::to_wstring(n);
    std::wstring device;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size >= sizeof(wchar_t)) {
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD bufferSize = DWORD(buffer.size() * sizeof(wchar_t));
        if (RegQueryValueEx(key, valueName.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()),
                            &bufferSize) == ERROR_SUCCESS)
            device.assign(buffer.c_str(), std::wcslen(buffer.c_str()));
    }
    RegCloseKey(key);
    return device;
}

// The host device of a canonical port name ("COM3:"); empty when the name is no port.
std::string HostDeviceOf(const std::wstring& deviceName) {
    std::wstring digits = deviceName.substr(3);
    if (!digits.empty() && digits.back() == L':')
        digits.pop_back();
    if (digits.empty() || digits.size() > 3)
        return {};
    unsigned n = unsigned(std::wcstoul(digits.c_str(), nullptr, 10));
    if (n == 0)
        return {};
    std::wstring configured = ConfiguredDevice(n);
    if (!configured.empty())
        return CString(configured).ToUtf8();
    return "/dev/ttyS" + std::to_string(n - 1);
}

std::shared_ptr<KernelObject> OpenPort(const std::wstring& deviceName, DWORD access, DWORD, DWORD) {
    std::string host = HostDeviceOf(deviceName);
    if (host.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return CommPort::Open(host, access);
}

// Runs the call on the port behind the handle; FALSE with ERROR_INVALID_HANDLE when it is none, and with
// ERROR_INVALID_PARAMETER when a required argument is missing.
template <class Call> BOOL OnPort(HANDLE handle, bool argumentsGiven, Call call) {
    std::shared_ptr<CommPort> port = KernelObjects::GetAs<CommPort>(handle);
    if (!port)
        return FALSE;
    if (!argumentsGiven) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return call(*port);
}

// The serial port library registers its device name when it is loaded.
const bool s_registered = (CommRegisterDeviceOpener(), true);

} // namespace

void CommRegisterDeviceOpener() {
    RegisterDeviceOpener(L"COM", OpenPort);
}

BOOL GetCommState(HANDLE hFile, LPDCB lpDCB) {
    return OnPort(hFile, lpDCB, [&](CommPort& p) { return p.GetState(*lpDCB); });
}

BOOL SetCommState(HANDLE hFile, LPDCB lpDCB) {
    return OnPort(hFile, lpDCB, [&](CommPort& p) { return p.SetState(*lpDCB); });
}

BOOL GetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
    return OnPort(hFile, lpCommTimeouts, [&](CommPort& p) { return p.GetTimeouts(*lpCommTimeouts); });
}

BOOL SetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
    return OnPort(hFile, lpCommTimeouts, [&](CommPort& p) { return p.SetTimeouts(*lpCommTimeouts); });
}

BOOL SetupComm(HANDLE hFile, DWORD, DWORD) {
    return OnPort(hFile, true, [](CommPort&) { return TRUE; });
}

BOOL PurgeComm(HANDLE hFile, DWORD dwFlags) {
    return OnPort(hFile, true, [&](CommPort& p) { return p.Purge(dwFlags); });
}

BOOL ClearCommError(HANDLE hFile, LPDWORD lpErrors, LPCOMSTAT lpStat) {
    return OnPort(hFile, true, [&](CommPort& p) { return p.ClearError(lpErrors, lpStat); });
}

BOOL EscapeCommFunction(HANDLE hFile, DWORD dwFunc) {
    return OnPort(hFile, true, [&](CommPort& p) { return p.Escape(dwFunc); });
}

BOOL GetCommModemStatus(HANDLE hFile, LPDWORD lpModemStat) {
    return OnPort(hFile, lpModemStat, [&](CommPort& p) { return p.GetModemStatus(*lpModemStat); });
}

BOOL SetCommMask(HANDLE hFile, DWORD dwEvtMask) {
    return OnPort(hFile, true, [&](CommPort& p) { return p.SetMask(dwEvtMask); });
}

BOOL GetCommMask(HANDLE hFile, LPDWORD lpEvtMask) {
    return OnPort(hFile, lpEvtMask, [&](CommPort& p) { return p.GetMask(*lpEvtMask); });
}

BOOL WaitCommEvent(HANDLE hFile, LPDWORD lpEvtMask, LPOVERLAPPED lpOverlapped) {
    return OnPort(hFile, lpEvtMask && !lpOverlapped, [&](CommPort& p) { return p.WaitEvent(*lpEvtMask); });
}
