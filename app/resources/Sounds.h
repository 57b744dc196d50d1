// Sounds: the program's own short sounds, made by code (plain tones as 16-bit PCM waves): "exclam.wav" for a
// warning, "question.wav" for a question and "menupop.wav" for a menu. The message dialogs play them from the
// device's "\Windows\" folder, where WriteProgramSounds puts them when a device root is prepared.
#pragma once

#include "platform/core/CeTypes.h"

#include <cstdint>
#include <vector>

// The wave file of one of the program's sounds ("exclam.wav", "question.wav", "menupop.wav"; case ignored);
// empty for another name.
std::vector<uint8_t> ProgramSoundWave(LPCWSTR pszName);

// Writes the program's sounds into "\Windows\" of the device (making the folder when missing). A file that is
// there already is kept unless bReplace is set, so sounds the user put there stay. TRUE when every sound is in
// place afterwards.
BOOL WriteProgramSounds(BOOL bReplace = FALSE);
