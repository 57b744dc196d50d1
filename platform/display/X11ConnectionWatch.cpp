// X11ConnectionWatch: Xlib's I/O error exit handler on the display of an SDL window.
#include "platform/display/X11ConnectionWatch.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#if VALDREX_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace X11ConnectionWatch {

#if VALDREX_HAVE_X11
namespace {
struct Watcher {
    void (*onLost)(void*) = nullptr;
    void* context = nullptr;
};
Watcher g_watcher; // one window per program

// Xlib's own handler would end the process here; this one says what happened and returns.
int OnIoError(Display* display) {
    std::fprintf(stderr, "Valdrex: the connection to the X display %s broke; the program ends\n",
                 display ? XDisplayString(display) : "");
    return 0;
}

// Called after OnIoError returned; returning keeps the process alive.
void OnIoErrorExit(Display*, void* data) {
    const Watcher* w = static_cast<const Watcher*>(data);
    if (w->onLost)
        w->onLost(w->context);
}
} // namespace

bool Watch(SDL_Window* window, void (*onLost)(void* context), void* context) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::strcmp(driver, "x11") != 0)
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    g_watcher = Watcher{onLost, context};
    XSetIOErrorHandler(OnIoError);
    XSetIOErrorExitHandler(info.info.x11.display, OnIoErrorExit, &g_watcher);
    return true;
}
#else
bool Watch(SDL_Window*, void (*)(void*), void*) {
    return false;
}
#endif

} // namespace X11ConnectionWatch
