// CloseSignals: SIGINT, SIGTERM and SIGHUP (Ctrl+C, kill, a closed terminal) and a lost display end the program the
// way closing its window does: WM_CLOSE goes to the application's main window, so the program's own shutdown
// (ExitInstance) gives back what it took over. A second signal ends the program at once.
//
// The signal handler only writes a byte into a pipe; a watcher thread reads it, marks the close as requested and
// wakes the message loop. The backends hand the request on when the loop is idle (on the user-interface thread,
// inside modal loops too). While there is no main window yet the request waits for it.
// Left out on purpose: other signals (SIGQUIT keeps its core dump, SIGPIPE stays as the program sets it).
#pragma once

namespace CloseSignals {
// Installs the handlers and starts the watcher thread; FALSE when that is not possible (the signals then keep
// their default action). Call on the user-interface thread.
bool Install();
// Stops the watcher and restores the previous handlers.
void Uninstall();

// Any thread: asks for the orderly close, as a signal does (a backend that lost its display calls it).
void RequestClose();
// User-interface thread, when the loop is idle: posts WM_CLOSE to the main window when a close was requested and
// the main window exists (MainWindowClose.h). TRUE when it posted.
bool DeliverPending();
} // namespace CloseSignals
