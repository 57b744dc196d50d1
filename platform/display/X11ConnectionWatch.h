// X11ConnectionWatch: notices that the X display connection under an SDL window broke (the X server ended or went
// away). Xlib's default then ends the process with exit(1) from inside whatever call found out, without the
// program's shutdown; watched, one line goes to standard error, Xlib returns and the callback runs (on the thread
// that found out). After that no call may reach the display again: Xlib reports every further request as an error.
// Only for SDL's "x11" video driver; with any other driver, or a build without libX11, Watch does nothing.
#pragma once

struct SDL_Window;

namespace X11ConnectionWatch {
// TRUE when the connection of the window is watched now.
bool Watch(SDL_Window* window, void (*onLost)(void* context), void* context);
} // namespace X11ConnectionWatch
