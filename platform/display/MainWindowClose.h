// MainWindowClose: ending the program from outside the way its window's close button does. WM_CLOSE goes to the
// application's main window, so the program's own shutdown (ExitInstance) gives back what it took over. The SDL
// window's close, the end of a scripted run and a close signal (or a lost display) all close through here; what
// each does while there is no main window is its own business (end the loop, or wait for the window).
#pragma once

namespace MainWindowClose {
// User-interface thread: posts WM_CLOSE to the application's main window. FALSE, with nothing posted, while there
// is no main window (start-up has not made it yet, or it is gone).
bool Post();
} // namespace MainWindowClose
