// Windows of other programs: the seam through which the window system reaches top-level windows that live in
// another process of the device (Messenger sends its message to the main program's window this way).
// The window system knows only its own windows. A provider (the cross-process layer, platform/ipc) registers here;
// the window system tells it when a top-level window of a class the program registered appears and goes, and asks
// it when FindWindow finds nothing of its own, when a message goes to a handle that is not one of its own windows,
// and when a process without top-level windows of its own makes key events (they belong to the program in front).
// Handles a provider gives out must never look like local ones: local handles are multiples of 0x10 from 0x10010.
// Left out on purpose: child windows of other programs, any query of another program's window other than those
// below (its text, position or class cannot be read).
#pragma once

#include "platform/win/WinUser.h"

#include <string>
#include <vector>

class IRemoteWindowProvider {
public:
    virtual ~IRemoteWindowProvider() = default;

    // A top-level window of a program class was created, or is being destroyed (user-interface thread).
    virtual void TopLevelCreated(HWND hWnd, LPCWSTR lpClassName) = 0;
    virtual void TopLevelDestroyed(HWND hWnd) = 0;

    // FindWindow found no window of this process: another program's window, or null.
    virtual HWND FindRemote(LPCWSTR lpClassName, LPCWSTR lpWindowName) = 0;
    // hWnd is one of the provider's handles (cheap; no question to the other program).
    virtual bool IsRemote(HWND hWnd) = 0;
    // The other program still has the window.
    virtual bool IsRemoteAlive(HWND hWnd) = 0;
    virtual LRESULT SendRemote(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL PostRemote(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) = 0;
    // A key event of a process that has no top-level window: true when the program in front received it.
    virtual bool ForwardKeyEvent(BYTE bVk, BYTE bScan, DWORD dwFlags) = 0;
    // The window classes of the other programs that publish a window now (the device's restart closes them).
    virtual std::vector<std::wstring> RemoteClasses() { return {}; }
};

// Sets the provider (null: none); it is not owned. Any thread.
void SetRemoteWindowProvider(IRemoteWindowProvider* pProvider);
IRemoteWindowProvider* GetRemoteWindowProvider();
