// The boundary between the window system and the display backends (headless for tests and scripts, SDL2 for a
// desktop window), plus the few entry points a test harness needs to drive the window system.
//
// The message loop calls the backend when it has nothing to do: its queue is empty, no timer is due and nothing is
// left to paint. The backend then delivers input (InjectMouse, keybd_event, InjectChar), advances the virtual clock,
// or blocks for at most maxWaitMs (the time to the next timer; INFINITE when there is none). Wake() may be called
// from any thread (PostMessage calls it) so that a blocked backend returns. After each composed frame the loop
// calls Present. Without a backend, GetMessage waits on the platform clock.
#pragma once

#include "platform/core/CeTypes.h"
#include "platform/gfx/Framebuffer.h"

#include <vector>

struct MSG;

class IDisplayBackend {
public:
    virtual ~IDisplayBackend() = default;
    // Called on the user-interface thread when the loop is idle (also inside modal loops).
    virtual void WaitForInput(DWORD maxWaitMs) = 0;
    // Any thread: makes a blocked WaitForInput return soon.
    virtual void Wake() = 0;
    // The composed screen, with the wait cursor drawn over it while it is set.
    virtual void Present(const Framebuffer& frame) = 0;
    // MessageBeep was called (type as given); a backend that can make sounds plays it.
    virtual void Beep(UINT /*type*/) {}
    // A modal loop (dialog box or message box) starts or ends for hDlg.
    virtual void ModalLoopChanged(HWND /*hDlg*/, bool /*entering*/) {}
};

// Sets the backend (null: none). The backend is not owned.
void SetDisplayBackend(IDisplayBackend* pBackend);
IDisplayBackend* GetDisplayBackend();

// ---- Input from the backend or a test (screen coordinates; any thread) ----
// msg: WM_LBUTTONDOWN, WM_LBUTTONUP or WM_MOUSEMOVE. The event goes to the capture window, else to the topmost
// visible window under the point; a window that is disabled (or lies in a disabled window) swallows it.
void InjectMouse(UINT msg, int x, int y);
// Typed text: WM_CHAR with ch to the focus window, in order with the other input.
void InjectChar(wchar_t ch);

// ---- Painting and composition ----
// Paints every invalid window now (in z-order), without presenting. TRUE when anything was painted.
BOOL RunPendingPaint();
// Paints what is pending and presents the screen to the backend when it changed.
void UpdateScreen();
// The screen as it is presented: Framebuffer::Screen() with the wait cursor over it while it is set.
void ComposeScreen(Framebuffer& out);
BOOL IsWaitCursorShown();

// ---- Queue state, for a harness that runs the loop until idle ----
// TRUE when a message is queued, a window needs painting or a timer is due.
BOOL HasPendingWork();
// Milliseconds until the next timer is due (0 when one is due), INFINITE when there is no timer.
DWORD TimeToNextTimer();
// A mark of the timers set so far, and the milliseconds until the next timer that SetTimer set (or set again) after
// the mark is due (0 when one is due, INFINITE when there is none): what some input started.
uint64_t TimerSetMark();
DWORD TimeToNextTimerSetSince(uint64_t mark);

// ---- Test support ----
// Every MessageBeep type since the last ClearRecordedBeeps, in order.
std::vector<UINT> GetRecordedBeeps();
void ClearRecordedBeeps();
// Destroys every window, empties the queue, kills timers, clears focus, capture, key state, cursor and quit state,
// and makes the calling thread the user-interface thread. Window classes stay registered unless asked.
void ResetWindowSystem(bool unregisterClasses = false);
// Switches the message trace on or off (initially on when VALDREX_TRACE_MESSAGES is set to a non-empty value other
// than "0"). Sent, posted and dispatched messages are printed to stderr with their names.
void SetMessageTrace(bool on);
