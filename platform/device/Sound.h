// Sound: the device's wave sounds. sndPlaySound and PlaySound play a WAV file of the device file system
// ("\Windows\exclam.wav") without blocking the caller: the sound is handed to the audio output and the call
// returns at once; a new sound replaces the one still playing, and a null name stops it.
// The audio output is SDL audio. It is off until the program switches it on (EnableSoundOutput; the desktop
// window does), and it stays silent on a machine without an audio device: the audio library is then not asked to
// open one, and a single line on standard error says so once per run. Every call is recorded either way, so
// tests see which sounds a screen played without hearing them.
// Left out on purpose: synchronous playing (SND_SYNC plays asynchronously too: nothing waits for a sound to end),
// looping, sounds from memory or resources (SND_MEMORY, SND_RESOURCE), system sound aliases, compressed waves
// (only PCM with 8 or 16 bits per sample).
#pragma once

#include "platform/core/CeTypes.h"

#include <cstdint>
#include <string>
#include <vector>

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_NOWAIT 0x00002000L
#define SND_ALIAS 0x00010000L
#define SND_FILENAME 0x00020000L
#define SND_RESOURCE 0x00040004L
#define SND_PURGE 0x0040

// Plays the wave file lpszSound (a device path). TRUE when the file was found and is a wave this build can play
// (whether or not an audio device made it heard); FALSE otherwise, with nothing played. A null name stops the
// sound that plays and returns TRUE.
BOOL sndPlaySound(LPCWSTR lpszSound, UINT fuSound);
// The same for SND_FILENAME (or no type flag); SND_PURGE or a null name stops the sound. Other sources fail.
BOOL PlaySound(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);

// ---- Our own entry points ----
// Switches the audio output on or off (off closes the audio device). Off at start.
void EnableSoundOutput(BOOL bEnable);
// TRUE while the audio output still has sound of the last play to give out.
BOOL IsSoundPlaying();

// One call of sndPlaySound or PlaySound, as recorded.
struct SoundCall {
    std::wstring name; // the device path as given ("" for a stop)
    UINT flags = 0;
    BOOL played = FALSE; // the file was found and could be played
};
std::vector<SoundCall> GetRecordedSounds();
void ClearRecordedSounds();

// A PCM wave: its format and its sample bytes (little-endian, interleaved).
struct WaveData {
    int channels = 0;
    int samplesPerSec = 0;
    int bitsPerSample = 0;
    std::vector<uint8_t> samples;
};
// Reads a RIFF "WAVE" file with a PCM "fmt " chunk (1 or 2 channels, 8 or 16 bits) and its "data" chunk; chunks
// it does not know are skipped. FALSE for anything else, or a file cut short.
BOOL ParseWave(const uint8_t* pData, size_t cbData, WaveData& out);
