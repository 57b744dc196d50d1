// SdlBackend: window, stylus, keys, text, sound and close over SDL2.
#include "platform/display/SdlBackend.h"

#include "platform/core/CString.h"
#include "platform/device/Sound.h"
#include "platform/device/AppEvents.h"
#include "platform/display/CloseSignals.h"
#include "platform/display/MainWindowClose.h"
#include "platform/display/X11ConnectionWatch.h"
#include "platform/shell/DeviceShell.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {
struct KeyMap {
    SDL_Keycode sym;
    BYTE vk;
    bool text; // the key produces text: its characters come through text input
};
// Keys and their virtual keys; letters and digits are handled by range below.
const KeyMap kKeys[] = {
    {SDLK_RETURN, VK_RETURN, false},
    {SDLK_KP_ENTER, VK_RETURN, false},
    {SDLK_ESCAPE, VK_ESCAPE, false},
    {SDLK_TAB, VK_TAB, false},
    {SDLK_BACKSPACE, VK_BACK, false},
    {SDLK_DELETE, VK_DELETE, false},
    {SDLK_INSERT, VK_INSERT, false},
    {SDLK_HOME, VK_HOME, false},
    {SDLK_END, VK_END, false},
    {SDLK_PAGEUP, VK_PRIOR, false},
    {SDLK_PAGEDOWN, VK_NEXT, false},
    {SDLK_UP, VK_UP, false},
    {SDLK_DOWN, VK_DOWN, false},
    {SDLK_LEFT, VK_LEFT, false},
    {SDLK_RIGHT, VK_RIGHT, false},
    {SDLK_LSHIFT, VK_SHIFT, false},
    {SDLK_RSHIFT, VK_SHIFT, false},
    {SDLK_LCTRL, VK_CONTROL, false},
    {SDLK_RCTRL, VK_CONTROL, false},
    {SDLK_LALT, VK_MENU, false},
    {SDLK_RALT, VK_RMENU, false},
    {SDLK_SPACE, VK_SPACE, true},
    {SDLK_MINUS, VK_OEM_MINUS, true},
    {SDLK_EQUALS, VK_OEM_PLUS, true},
    {SDLK_COMMA, VK_OEM_COMMA, true},
    {SDLK_PERIOD, VK_OEM_PERIOD, true},
    {SDLK_SLASH, VK_OEM_2, true},
    {SDLK_SEMICOLON, VK_OEM_1, true},
    {SDLK_QUOTE, VK_OEM_7, true},
    {SDLK_LEFTBRACKET, VK_OEM_4, true},
    {SDLK_RIGHTBRACKET, VK_OEM_6, true},
    {SDLK_BACKSLASH, VK_OEM_5, true},
    {SDLK_BACKQUOTE, VK_OEM_3, true},
    {SDLK_KP_PERIOD, VK_DECIMAL, true},
    {SDLK_KP_PLUS, VK_ADD, true},
    {SDLK_KP_MINUS, VK_SUBTRACT, true},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY, true},
    {SDLK_KP_DIVIDE, VK_DIVIDE, true},
};

// The virtual key of an SDL key (0 when it has none); *producesText tells whether SDL sends its text.
BYTE VirtualKey(SDL_Keycode sym, bool* producesText) {
    *producesText = false;
    if (sym >= SDLK_a && sym <= SDLK_z) {
        *producesText = true;
        return BYTE('A' + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        *producesText = true;
        return BYTE('0' + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return BYTE(VK_F1 + (sym - SDLK_F1));
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        *producesText = true;
        return BYTE(VK_NUMPAD1 + (sym - SDLK_KP_1));
    }
    if (sym == SDLK_KP_0) {
        *producesText = true;
        return VK_NUMPAD0;
    }
    for (const KeyMap& k : kKeys)
        if (k.sym == sym) {
            *producesText = k.text;
            return k.vk;
        }
    // Any other key that yields a character (umlaut keys of other layouts) types through text input.
    *producesText = sym >= 0x20 && sym < SDLK_SCANCODE_MASK;
    return 0;
}

// The window's close button closes the main window; without one, it ends the message loop.
void PostClose() {
    if (!MainWindowClose::Post())
        PostQuitMessage(0);
}

// SDL's video drivers that show nothing: with one of them the program would run where nobody sees it.
constexpr const char* kWindowlessDrivers[] = {"offscreen", "dummy", "evdev"};

bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The window systems the environment names: SDL's drivers for them, in SDL's own order of preference ("x11,wayland"),
// and the variables as a text.
struct NamedWindowSystems {
    std::string drivers;
    std::string variables;
};
NamedWindowSystems WindowSystemsOfTheEnvironment() {
    NamedWindowSystems named;
    for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        if (!IsSet(variable))
            continue;
        named.drivers += (named.drivers.empty() ? "" : ",") + std::string(driver);
        named.variables += (named.variables.empty() ? "" : ", ") + std::string(variable) + "=" + std::getenv(variable);
    }
    return named;
}

bool IsWindowless(const char* driver) {
    for (const char* name : kWindowlessDrivers)
        if (driver && std::strcmp(driver, name) == 0)
            return true;
    return false;
}

// A short tone: 880 Hz for 120 ms, 16-bit mono, fading out so that it does not click.
std::vector<int16_t> BeepSamples(int rate) {
    const int n = rate * 120 / 1000;
    std::vector<int16_t> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double fade = 1.0 - double(i) / n;
        s[size_t(i)] = int16_t(6000.0 * fade * std::sin(2.0 * M_PI * 880.0 * i / rate));
    }
    return s;
}
} // namespace

SdlBackend::SdlBackend(int scale) : m_scale(std::clamp(scale, 1, 8)) {}

SdlBackend::~SdlBackend() {
    Uninstall();
    Close();
}

bool SdlBackend::Open(std::string& error) {
    if (m_window)
        return true;
    // The device's own power-off settings apply to the device, not to the desktop's screen saver.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Only the window systems the environment names are tried: SDL would otherwise fall back to a driver that
    // shows nothing. A video driver chosen by hand (SDL_VIDEODRIVER, e.g. kmsdrm on a console) is left to SDL.
    NamedWindowSystems named;
    if (!IsSet("SDL_VIDEODRIVER")) {
        named = WindowSystemsOfTheEnvironment();
        if (named.drivers.empty()) {
            error = "there is no window system (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, named.drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = named.variables.empty() ? std::string("cannot open a window (") + SDL_GetError() + ")"
                                        : "there is no window system that answers (" + named.variables + ")";
        return false;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); IsWindowless(driver)) {
        error = std::string("there is no window system (SDL found only its video driver \"") + driver +
                "\", which shows no window)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
        return false;
    }
    m_wakeEvent = SDL_RegisterEvents(1);
    m_window = SDL_CreateWindow("Valdrex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                Framebuffer::kDeviceWidth * m_scale, Framebuffer::kDeviceHeight * m_scale, 0);
    if (m_window)
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (m_window && !m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_renderer)
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      Framebuffer::kDeviceWidth, Framebuffer::kDeviceHeight);
    if (!m_texture) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_StartTextInput();
    m_displayLost = false;
    // A broken display connection closes the main window as a signal does; nothing talks to the display after it.
    X11ConnectionWatch::Watch(
        m_window,
        [](void* self) {
            static_cast<SdlBackend*>(self)->m_displayLost = true;
            CloseSignals::RequestClose();
        },
        this);
    m_open = true;
    Redraw();
    return true;
}

void SdlBackend::Close() {
    m_open = false;
    std::lock_guard lock(m_audioMutex);
    if (m_audioDevice)
        SDL_CloseAudioDevice(m_audioDevice);
    m_audioDevice = 0;
    if (m_displayLost) {
        // Every call that reaches the lost display would end the process; what SDL keeps goes with it.
        m_texture = nullptr;
        m_renderer = nullptr;
        m_window = nullptr;
        return;
    }
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (m_audioTried)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const bool wasOpen = m_window != nullptr;
    m_audioTried = false;
    m_texture = nullptr;
    m_renderer = nullptr;
    m_window = nullptr;
    // The backend is SDL's only user in the program: let it free what it keeps for the whole process.
    if (wasOpen && SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

void SdlBackend::Install() {
    SetDisplayBackend(this);
    EnableSoundOutput(TRUE); // the desktop window also gives the device's wave sounds a voice
    m_installed = true;
}

void SdlBackend::Uninstall() {
    if (m_installed && GetDisplayBackend() == this) {
        SetDisplayBackend(nullptr);
        EnableSoundOutput(FALSE);
    }
    m_installed = false;
}

uint32_t SdlBackend::WindowId() const {
    return m_window ? SDL_GetWindowID(m_window) : 0;
}

void SdlBackend::WaitForInput(DWORD maxWaitMs) {
    if (!m_window || CloseSignals::DeliverPending())
        return;
    if (m_displayLost) {
        // Until the program has closed its main window: time passes, input comes no more.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<DWORD>(maxWaitMs, 20)));
        return;
    }
    SDL_Event ev;
    const int got = maxWaitMs == INFINITE ? SDL_WaitEvent(&ev)
                                          : SDL_WaitEventTimeout(&ev, int(std::min<DWORD>(maxWaitMs, 1u << 30)));
    if (!got)
        return;
    HandleEvent(ev);
    while (SDL_PollEvent(&ev))
        HandleEvent(ev);
}

void SdlBackend::Wake() {
    if (!m_open || m_displayLost)
        return;
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = m_wakeEvent;
    SDL_PushEvent(&ev);
}

void SdlBackend::HandleEvent(const SDL_Event& ev) {
    auto device = [this](int v, int limit) { return std::clamp(v / m_scale, 0, limit - 1); };
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) {
            m_stylusDown = true;
            InjectMouse(WM_LBUTTONDOWN, device(ev.button.x, Framebuffer::kDeviceWidth),
                        device(ev.button.y, Framebuffer::kDeviceHeight));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && m_stylusDown) {
            m_stylusDown = false;
            InjectMouse(WM_LBUTTONUP, device(ev.button.x, Framebuffer::kDeviceWidth),
                        device(ev.button.y, Framebuffer::kDeviceHeight));
        }
        break;
    case SDL_MOUSEMOTION:
        // A stylus moves only while it touches the screen.
        if (m_stylusDown)
            InjectMouse(WM_MOUSEMOVE, device(ev.motion.x, Framebuffer::kDeviceWidth),
                        device(ev.motion.y, Framebuffer::kDeviceHeight));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool up = ev.type == SDL_KEYUP;
        if (!up && ev.key.repeat)
            break;
        bool text = false;
        const BYTE vk = VirtualKey(ev.key.keysym.sym, &text);
        if (!vk)
            break;
        const bool withCommandKey = (ev.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) != 0;
        if (text && !withCommandKey)
            break; // the character comes as text input
        if (vk == VK_F12) {
            if (!up)
                SimulateWakeUp(); // the device wakes up: what is registered for it starts
            break;
        }
        if (vk >= VK_F1 && vk <= VK_F1 + 5) {
            const int button = vk - VK_F1 + 1;
            if (!up && DeviceShell::PressHardwareButton(button)) {
                m_consumedButton = button;
                break;
            }
            if (up && m_consumedButton == button) {
                m_consumedButton = 0;
                break;
            }
        }
        keybd_event(vk, BYTE(ev.key.keysym.scancode & 0xFF), up ? KEYEVENTF_KEYUP : 0, 0);
        break;
    }
    case SDL_TEXTINPUT: {
        const CString text = CString::FromUtf8(ev.text.text);
        for (int i = 0; i < text.GetLength(); ++i)
            InjectChar(text[i]);
        break;
    }
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED)
            Redraw();
        else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
            m_closePosted = true;
            PostClose();
        }
        break;
    case SDL_QUIT:
        if (!m_closePosted)
            PostClose();
        m_closePosted = false;
        break;
    default:
        break;
    }
}

void SdlBackend::Present(const Framebuffer& frame) {
    if (m_frame.Width() != frame.Width() || m_frame.Height() != frame.Height())
        m_frame = Framebuffer(frame.Width(), frame.Height());
    std::memcpy(m_frame.Pixels(), frame.Pixels(), size_t(frame.Width()) * size_t(frame.Height()) * 4);
    ++m_presentCount;
    Redraw();
}

void SdlBackend::Redraw() {
    if (!m_texture || m_displayLost)
        return;
    SDL_UpdateTexture(m_texture, nullptr, m_frame.Pixels(), m_frame.Width() * 4);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

bool SdlBackend::ReadWindowPixel(int x, int y, uint32_t& rgb) {
    if (!m_renderer || m_displayLost)
        return false;
    // What was last presented is drawn again so that the back buffer holds it.
    SDL_UpdateTexture(m_texture, nullptr, m_frame.Pixels(), m_frame.Width() * 4);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_Rect r{x, y, 1, 1};
    uint32_t pixel = 0;
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0)
        return false;
    rgb = pixel & 0x00FFFFFF;
    SDL_RenderPresent(m_renderer);
    return true;
}

void SdlBackend::OpenAudio() {
    m_audioTried = true;
    // A driver without an output device is not asked to open one (ALSA would complain on standard error).
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || SDL_GetNumAudioDevices(0) == 0)
        return;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have;
    m_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_audioDevice)
        SDL_PauseAudioDevice(m_audioDevice, 0);
}

void SdlBackend::Beep(UINT) {
    std::lock_guard lock(m_audioMutex);
    if (!m_audioTried)
        OpenAudio();
    if (!m_audioDevice)
        return; // no sound on this machine: silently skipped
    const std::vector<int16_t> samples = BeepSamples(22050);
    SDL_QueueAudio(m_audioDevice, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
}
