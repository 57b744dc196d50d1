// IpcWindowProvider: the window system's view of other programs, over EndpointServer and RemoteWindowClient.
#include "platform/ipc/IpcWindowProvider.h"

#include "platform/ipc/EndpointServer.h"
#include "platform/ipc/RemoteWindowClient.h"

namespace {
IpcWindowProvider& Provider() {
    static IpcWindowProvider* s_provider = new IpcWindowProvider; // the window system may ask until the very end
    return *s_provider;
}

// Every program that links the layer is reachable from the start.
struct AutoInstall {
    AutoInstall() { IpcWindowProvider::Install(); }
} g_autoInstall;
} // namespace

void IpcWindowProvider::Install() {
    SetRemoteWindowProvider(&Provider());
}

void IpcWindowProvider::TopLevelCreated(HWND hWnd, LPCWSTR lpClassName) {
    if (lpClassName)
        EndpointServer::Instance().WindowCreated(hWnd, lpClassName);
}

void IpcWindowProvider::TopLevelDestroyed(HWND hWnd) {
    EndpointServer::Instance().WindowDestroyed(hWnd);
}

HWND IpcWindowProvider::FindRemote(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
    return RemoteWindowClient::Instance().Find(lpClassName, lpWindowName);
}

bool IpcWindowProvider::IsRemote(HWND hWnd) {
    return hWnd && RemoteWindowClient::Instance().IsProxy(hWnd);
}

bool IpcWindowProvider::IsRemoteAlive(HWND hWnd) {
    return RemoteWindowClient::Instance().IsAlive(hWnd);
}

LRESULT IpcWindowProvider::SendRemote(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return RemoteWindowClient::Instance().Send(hWnd, Msg, wParam, lParam);
}

BOOL IpcWindowProvider::PostRemote(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return RemoteWindowClient::Instance().Post(hWnd, Msg, wParam, lParam);
}

std::vector<std::wstring> IpcWindowProvider::RemoteClasses() {
    return RemoteWindowClient::Instance().Classes();
}

bool IpcWindowProvider::ForwardKeyEvent(BYTE bVk, BYTE bScan, DWORD dwFlags) {
    return RemoteWindowClient::Instance().ForwardKey(bVk, bScan, dwFlags);
}
