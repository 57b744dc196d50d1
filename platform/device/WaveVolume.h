// WaveVolume: the device's wave-out volume (waveOutGetVolume, waveOutSetVolume). The volume is one 32-bit value,
// the left channel in the low word and the right channel in the high word (0 silent ... 0xFFFF full); it is kept in
// the registry (HKLM "Platform\Audio" "Volume", full volume when not set), so it survives a restart as on the device.
// A null handle (or WAVE_MAPPER) means the device's output, the only one there is.
// Left out on purpose: opening wave devices for playing (sounds play through sndPlaySound/PlaySound), the volume's
// effect on the host's audio output (the host has its own mixer).
#pragma once

#include "platform/core/CeTypes.h"

typedef UINT MMRESULT;
DECLARE_CE_HANDLE(HWAVEOUT);

#define MMSYSERR_NOERROR 0u
#define MMSYSERR_ERROR 1u
#define MMSYSERR_INVALHANDLE 5u
#define MMSYSERR_INVALPARAM 11u
#define WAVE_MAPPER ((UINT)-1)

MMRESULT waveOutGetVolume(HWAVEOUT hwo, LPDWORD pdwVolume);
MMRESULT waveOutSetVolume(HWAVEOUT hwo, DWORD dwVolume);
