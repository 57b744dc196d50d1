// MainWindow: the program's invisible main window. Its class "clsValdrex" is registered through the framework, so
// the window system (and another program's FindWindow) knows it as "WCE_clsValdrex": that is how a second start
// of the program and Messenger find the running program. The window answers one message, the registered
// "WM_TALVO_MESSAGE" with lParam 51 (a second start, a wake-up, a hardware button without a letter): the active
// screen comes to the front, full screen, and the caliper reader is restarted when one runs. Everything else goes
// to the default window procedure (WM_CLOSE destroys the window, which ends the message loop).
// Left out on purpose: an icon (the device shell shows none for the program).
#pragma once

#include "platform/win/WinUser.h"

namespace MainWindow {
constexpr LPCWSTR CLASS_NAME = L"clsValdrex";
constexpr LPCWSTR FRAMEWORK_CLASS_NAME = L"WCE_clsValdrex"; // what FindWindow sees
constexpr LPCWSTR TITLE = L"Valdrex";
constexpr LPCWSTR MESSAGE_NAME = L"WM_TALVO_MESSAGE";
// lParam of the message: bring the program to the front.
constexpr LPARAM TO_FRONT = 51;

// The running program's main window, in this process or another one; null when the program does not run.
HWND FindRunning();
// Registers "clsValdrex" (styles CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, the arrow cursor, the window colour).
// A class this process registered before (an earlier start in the same process) is taken as it is.
BOOL RegisterWindowClass(HINSTANCE hInstance);
// The invisible pop-up window of the class, titled "Valdrex"; null when it cannot be made.
HWND Create(HINSTANCE hInstance);
// Registers the message; its number is the same in every program of the device.
UINT RegisterMessage();
LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
} // namespace MainWindow

// The number of "WM_TALVO_MESSAGE" as start-up registered it (0 before).
extern UINT g_nTalvoMessage;
