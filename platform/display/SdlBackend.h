// SdlBackend: the device screen in a desktop window (SDL2), scaled by a whole factor (2 by default). The left mouse
// button is the stylus (down, move while down, up; coordinates divided by the scale). Keys become virtual keys;
// text typed arrives as characters through SDL's text input, so a key that produces text is not also delivered as
// a key (umlauts and other layouts work as typed); keys without text (arrows, Return, Escape, Tab, Backspace,
// Delete, Home, End, Shift, F1..F12, ...) arrive as key down and up. F1..F6 are the hardware buttons: a button
// with a program registered starts it, as the device shell does, else the key reaches the program. F12 wakes the
// device up: the programs registered for the wake-up start (the key never reaches the program). MessageBeep
// plays a short tone when an audio device opens. Closing the window posts WM_CLOSE to the application's main
// window (the program decides what closing means), as does the loss of the display connection.
// Left out on purpose: resizing the window, touch events, clipboard, key repeat (the device has none).
#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/win/Backend.h"

#include <atomic>
#include <mutex>
#include <string>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class SdlBackend : public IDisplayBackend {
public:
    explicit SdlBackend(int scale = 2);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window on the window system that DISPLAY or WAYLAND_DISPLAY names (or on SDL_VIDEODRIVER's choice);
    // FALSE (with the reason in error) when neither is set, none answers, SDL only finds a driver that shows no
    // window ("offscreen", "dummy"), or the window cannot be made.
    bool Open(std::string& error);
    void Close();
    void Install();
    void Uninstall();

    void WaitForInput(DWORD maxWaitMs) override;
    void Wake() override;
    void Present(const Framebuffer& frame) override;
    void Beep(UINT type) override;

    int Scale() const { return m_scale; }
    uint32_t WindowId() const;
    uint64_t PresentCount() const { return m_presentCount; }
    // A pixel of the window as shown (0x00RRGGBB, window coordinates); for checks of what was drawn.
    bool ReadWindowPixel(int x, int y, uint32_t& rgb);
    // Handles one SDL event as the loop does (mouse, keys, text, window close).
    void HandleEvent(const SDL_Event& ev);

private:
    void Redraw();
    void OpenAudio();

    int m_scale;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    Framebuffer m_frame;
    uint64_t m_presentCount = 0;
    bool m_stylusDown = false;
    bool m_installed = false;
    bool m_audioTried = false;
    uint32_t m_audioDevice = 0;
    uint32_t m_wakeEvent = 0;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_displayLost{false}; // the X connection broke: no more calls that reach the display
    std::mutex m_audioMutex;                // MessageBeep may come from any thread
    bool m_closePosted = false;             // SDL follows a window close with SDL_QUIT: one WM_CLOSE for both
    int m_consumedButton = 0; // the hardware button whose key-down started a program (its key-up is dropped)
};
