// The device shell stand-in: the task bar window "HHTaskBar" (a top-level window that FindWindow finds and that
// programs hide and show), the full-screen requests of programs (SHFullScreen, SHInitDialog), the menu and command
// bars (accepted and kept empty: the screens draw their own keys), and the hardware buttons, which start the
// command line registered for them under HKLM "Software\Microsoft\Shell\Keys\40C1" ... "40C6".
// The flags a window asked for are recorded so that tests can check them.
// Left out on purpose: the start menu, notifications, the input panel (SIP) and its button, real menu bars.
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/win/WinUser.h"

// SHFullScreen states.
#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020

// SHInitDialog.
#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020
#define SHIDIF_WANTSCROLLBAR 0x0040

struct SHINITDLGINFO {
    DWORD dwMask = 0;
    HWND hDlg = nullptr;
    DWORD dwFlags = 0;
};
typedef SHINITDLGINFO* PSHINITDLGINFO;

struct SHMENUBARINFO {
    DWORD cbSize = sizeof(SHMENUBARINFO);
    HWND hwndParent = nullptr;
    DWORD dwFlags = 0;
    UINT nToolBarId = 0;
    HINSTANCE hInstRes = nullptr;
    int nBmpId = 0;
    int cBmpImages = 0;
    HWND hwndMB = nullptr; // out: null, there is no menu bar window
    COLORREF clrBk = 0;
};
typedef SHMENUBARINFO* PSHMENUBARINFO;

// Records the state asked for by the window (the screens cover the task bar themselves); FALSE for no window.
BOOL SHFullScreen(HWND hwndRequester, DWORD dwState);
// SHIDIF_FULLSCREENNOMENUBAR and SHIDIF_SIZEDLGFULLSCREEN make the dialog 240 x 320 at (0, 0); SHIDIF_SIZEDLG
// sizes it to the part between the task bar and the menu bar. The flags are recorded.
BOOL SHInitDialog(PSHINITDLGINFO pshidi);
BOOL SHCreateMenuBar(PSHMENUBARINFO pmbi);
HWND SHFindMenuBar(HWND hwnd); // always null
// Command bars: no window is made; showing and hiding succeed.
HWND CommandBar_Create(HINSTANCE hInst, HWND hwndParent, int idCmdBar);
BOOL CommandBar_Show(HWND hwndCB, BOOL fShow);
void CommandBar_Destroy(HWND hwndCB);

namespace DeviceShell {
constexpr int kTaskBarHeight = 26;
constexpr int kMenuBarHeight = 26;

// Creates the task bar window (hidden) if it does not exist; returns it.
HWND Start();
// Destroys the task bar window.
void Stop();
HWND TaskBar();
// The last state given to SHFullScreen for the window (0 when none), and the last SHInitDialog flags.
DWORD FullScreenState(HWND hWnd);
DWORD InitDialogFlags(HWND hWnd);
// Forgets the recorded states (tests).
void ClearRecords();
// A hardware button (1..6 for keys 40C1..40C6) was pressed: starts the command line registered for it.
// FALSE when nothing is registered or the program cannot be started.
BOOL PressHardwareButton(int nButton);
} // namespace DeviceShell
