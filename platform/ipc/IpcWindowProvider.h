// IpcWindowProvider: connects the window system to other programs of the device (platform/win/RemoteWindows.h):
// this program's top-level windows of its own classes get endpoints (EndpointServer), and FindWindow, SendMessage,
// PostMessage, IsWindow and the key events of a window-less process reach other programs' windows through them
// (RemoteWindowClient). It installs itself when the program starts; Install() is for programs and tests that link
// the layer statically and want to be sure it is there.
// Left out on purpose: switching it off again (a program that links the layer talks to the others).
#pragma once

#include "platform/win/RemoteWindows.h"

class IpcWindowProvider : public IRemoteWindowProvider {
public:
    // Makes the provider the window system's (idempotent).
    static void Install();

    void TopLevelCreated(HWND hWnd, LPCWSTR lpClassName) override;
    void TopLevelDestroyed(HWND hWnd) override;
    HWND FindRemote(LPCWSTR lpClassName, LPCWSTR lpWindowName) override;
    bool IsRemote(HWND hWnd) override;
    bool IsRemoteAlive(HWND hWnd) override;
    LRESULT SendRemote(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PostRemote(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) override;
    bool ForwardKeyEvent(BYTE bVk, BYTE bScan, DWORD dwFlags) override;
    std::vector<std::wstring> RemoteClasses() override;
};
