// Sound: wave files of the device played through SDL audio without blocking (see Sound.h).
#include "platform/device/Sound.h"

#include "platform/core/DevicePath.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {

uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadLE16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// The audio output: one SDL audio device in queue mode, opened for the format of the sound it plays.
class AudioOutput {
public:
    ~AudioOutput() { Close(); }

    void Enable(bool on) {
        std::lock_guard lock(m_mutex);
        m_enabled = on;
        if (!on)
            CloseLocked();
    }

    void Play(const WaveData& wave) {
        std::lock_guard lock(m_mutex);
        if (!m_enabled || !OpenLocked(wave))
            return;
        SDL_ClearQueuedAudio(m_device);
        SDL_QueueAudio(m_device, wave.samples.data(), Uint32(wave.samples.size()));
        SDL_PauseAudioDevice(m_device, 0);
    }

    void Stop() {
        std::lock_guard lock(m_mutex);
        if (m_device)
            SDL_ClearQueuedAudio(m_device);
    }

    bool Playing() {
        std::lock_guard lock(m_mutex);
        return m_device && SDL_GetQueuedAudioSize(m_device) > 0;
    }

    void Close() {
        std::lock_guard lock(m_mutex);
        CloseLocked();
    }

private:
    // Opens (or keeps) a device for the wave's format. The audio subsystem is tried once per enabling: a machine
    // without sound stays silent instead of trying again for every sound. A driver without a single output device
    // (ALSA on a server) is not asked to open one: the audio library would write its complaints to standard error
    // for every sound. Nor is a device asked again after it could not be opened.
    bool OpenLocked(const WaveData& wave) {
        if (!m_subsystem) {
            if (m_triedSubsystem)
                return false;
            m_triedSubsystem = true;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                ReportSilence(SDL_GetError());
                return false;
            }
            m_subsystem = true;
            // 0: the driver knows that it has no output; -1: it cannot tell, so opening is tried.
            if (SDL_GetNumAudioDevices(0) == 0) {
                m_openFailed = true;
                ReportSilence("no audio output device");
            }
        }
        if (m_openFailed)
            return false;
        const SDL_AudioFormat format = wave.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        if (m_device &&
            (m_spec.freq != wave.samplesPerSec || m_spec.format != format || m_spec.channels != wave.channels)) {
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
        }
        if (!m_device) {
            SDL_AudioSpec want;
            std::memset(&want, 0, sizeof want);
            want.freq = wave.samplesPerSec;
            want.format = format;
            want.channels = Uint8(wave.channels);
            want.samples = 1024;
            want.callback = nullptr;                                       // queue mode
            m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0); // SDL converts to the device's format
            if (!m_device) {
                m_openFailed = true;
                ReportSilence(SDL_GetError());
                return false;
            }
            m_spec = want;
        }
        return true;
    }

    void CloseLocked() {
        if (m_device)
            SDL_CloseAudioDevice(m_device);
        m_device = 0;
        if (m_subsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
        m_triedSubsystem = false;
        m_openFailed = false;
    }

    // One line for the whole run, however often the output is enabled again.
    static void ReportSilence(const char* why) {
        static std::once_flag s_reported;
        std::call_once(s_reported,
                       [why] { std::fprintf(stderr, "Sound: no sound output (%s); sounds stay silent\n", why); });
    }

    std::mutex m_mutex;
    bool m_enabled = false;
    bool m_subsystem = false;
    bool m_triedSubsystem = false;
    bool m_openFailed = false; // no device to open: silent until the output is enabled again
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};
};

AudioOutput& Output() {
    static AudioOutput s_output;
    return s_output;
}

std::mutex g_recordMutex;
std::vector<SoundCall> g_recorded;

void Record(LPCWSTR name, UINT flags, BOOL played) {
    std::lock_guard lock(g_recordMutex);
    g_recorded.push_back(SoundCall{name ? name : L"", flags, played});
}

// Reads and parses the wave file of a device path.
bool LoadWave(LPCWSTR devicePath, WaveData& wave) {
    std::string host;
    if (!DevicePathToHost(devicePath, host, false))
        return false;
    std::ifstream in(host, std::ios::binary);
    if (!in)
        return false;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseWave(bytes.data(), bytes.size(), wave);
}

BOOL PlayFile(LPCWSTR name, UINT flags) {
    if (!name) {
        Output().Stop();
        Record(name, flags, TRUE);
        return TRUE;
    }
    WaveData wave;
    const bool ok = LoadWave(name, wave);
    Record(name, flags, ok);
    if (!ok)
        return FALSE; // a missing or broken file plays nothing, not even a default sound
    Output().Play(wave);
    return TRUE;
}

} // namespace

BOOL ParseWave(const uint8_t* pData, size_t cbData, WaveData& out) {
    if (!pData || cbData < 12 || std::memcmp(pData, "RIFF", 4) != 0 || std::memcmp(pData + 8, "WAVE", 4) != 0)
        return FALSE;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= cbData) {
        const uint8_t* chunk = pData + pos;
        const size_t size = ReadLE32(chunk + 4);
        const size_t body = pos + 8;
        if (size > cbData - body)
            return FALSE; // cut short
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || ReadLE16(chunk + 8) != 1 /* PCM */)
                return FALSE;
            out.channels = ReadLE16(chunk + 10);
            out.samplesPerSec = int(ReadLE32(chunk + 12));
            out.bitsPerSample = ReadLE16(chunk + 22);
            if (out.channels < 1 || out.channels > 2 || out.samplesPerSec < 1000 || out.samplesPerSec > 192000 ||
                (out.bitsPerSample != 8 && out.bitsPerSample != 16))
                return FALSE;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return FALSE;
            const size_t frame = size_t(out.channels) * size_t(out.bitsPerSample / 8);
            out.samples.assign(pData + body, pData + body + size - size % frame);
            return TRUE;
        }
        pos = body + size + (size & 1); // chunks are padded to an even size
    }
    return FALSE;
}

BOOL sndPlaySound(LPCWSTR lpszSound, UINT fuSound) {
    return PlayFile(lpszSound, fuSound);
}

BOOL PlaySound(LPCWSTR pszSound, HMODULE, DWORD fdwSound) {
    if ((fdwSound & SND_PURGE) || !pszSound)
        return PlayFile(nullptr, UINT(fdwSound));
    if ((fdwSound & (SND_MEMORY | SND_ALIAS | SND_RESOURCE)) && !(fdwSound & SND_FILENAME)) {
        Record(pszSound, UINT(fdwSound), FALSE);
        return FALSE;
    }
    return PlayFile(pszSound, UINT(fdwSound));
}

void EnableSoundOutput(BOOL bEnable) {
    Output().Enable(bEnable != FALSE);
}

BOOL IsSoundPlaying() {
    return Output().Playing();
}

std::vector<SoundCall> GetRecordedSounds() {
    std::lock_guard lock(g_recordMutex);
    return g_recorded;
}

void ClearRecordedSounds() {
    std::lock_guard lock(g_recordMutex);
    g_recorded.clear();
}
