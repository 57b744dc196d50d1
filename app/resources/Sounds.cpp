// Sounds: the program's sounds as short tone sequences, written as RIFF/WAVE files (16-bit mono PCM).
#include "app/resources/Sounds.h"

#include "platform/core/CString.h"
#include "platform/core/FileApi.h"

#include <cmath>
#include <algorithm>
#include <numbers>

namespace {

constexpr int kRate = 22050;

struct Tone {
    int hz; // 0: silence
    int ms;
};

struct SoundEntry {
    const wchar_t* name;
    std::vector<Tone> tones;
};

// A warning falls, a question rises, a menu clicks.
const SoundEntry s_sounds[] = {
    {L"exclam.wav", {{988, 90}, {0, 25}, {740, 150}}},
    {L"question.wav", {{659, 80}, {0, 25}, {880, 130}}},
    {L"menupop.wav", {{1319, 30}}},
};

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// The samples of the tones: sine waves at 40 % of full scale with 5 ms ramps at both ends, so no tone clicks.
std::vector<int16_t> Synthesize(const std::vector<Tone>& tones) {
    std::vector<int16_t> samples;
    for (const Tone& tone : tones) {
        const int count = kRate * tone.ms / 1000;
        const int ramp = std::min(kRate * 5 / 1000, count / 2);
        for (int i = 0; i < count; ++i) {
            double v = 0;
            if (tone.hz > 0) {
                const double gain = std::min({1.0, double(i) / ramp, double(count - 1 - i) / ramp});
                v = 0.4 * gain * std::sin(2 * std::numbers::pi * tone.hz * i / kRate);
            }
            samples.push_back(int16_t(std::lround(v * 32767)));
        }
    }
    return samples;
}

std::vector<uint8_t> MakeWave(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : {'R', 'I', 'F', 'F'})
        out.push_back(uint8_t(c));
    PutLE(out, 36 + dataBytes, 4);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        out.push_back(uint8_t(c));
    PutLE(out, 16, 4);        // fmt chunk size
    PutLE(out, 1, 2);         // PCM
    PutLE(out, 1, 2);         // mono
    PutLE(out, kRate, 4);     // samples per second
    PutLE(out, kRate * 2, 4); // bytes per second
    PutLE(out, 2, 2);         // block align
    PutLE(out, 16, 2);        // bits per sample
    for (char c : {'d', 'a', 't', 'a'})
        out.push_back(uint8_t(c));
    PutLE(out, dataBytes, 4);
    for (int16_t s : samples)
        PutLE(out, uint16_t(s), 2);
    return out;
}

BOOL WriteDeviceFile(const CString& path, const std::vector<uint8_t>& bytes) {
    HANDLE h = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD written = 0;
    const BOOL ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(h);
    if (!ok)
        DeleteFile(path); // no half-written sound
    return ok;
}

} // namespace

std::vector<uint8_t> ProgramSoundWave(LPCWSTR pszName) {
    for (const SoundEntry& e : s_sounds)
        if (pszName && CString(e.name).CompareNoCase(pszName) == 0)
            return MakeWave(Synthesize(e.tones));
    return {};
}

BOOL WriteProgramSounds(BOOL bReplace) {
    CreateDirectory(L"\\Windows", nullptr); // an existing folder is fine
    BOOL all = TRUE;
    for (const SoundEntry& e : s_sounds) {
        const CString path = CString(L"\\Windows\\") + e.name;
        if (!bReplace && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (!WriteDeviceFile(path, ProgramSoundWave(e.name)))
            all = FALSE;
    }
    return all;
}
