// The program's sounds: short, valid waves written into "\Windows\" of the device, sounds already there kept.
#include "app/resources/Sounds.h"
#include "platform/core/FileApi.h"
#include "platform/device/Sound.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

class ProgramSoundsTest : public ScreenTest {};

std::vector<uint8_t> ReadDeviceFile(LPCWSTR path) {
    std::vector<uint8_t> bytes;
    HANDLE h = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr);
    CloseHandle(h);
    bytes.resize(got);
    return bytes;
}

TEST_F(ProgramSoundsTest, WavesAreWrittenOnceAndPlayable) {
    ASSERT_TRUE(WriteProgramSounds());
    for (LPCWSTR name : {L"\\Windows\\exclam.wav", L"\\Windows\\question.wav", L"\\Windows\\menupop.wav"}) {
        SCOPED_TRACE(CString(name).ToUtf8());
        const std::vector<uint8_t> bytes = ReadDeviceFile(name);
        WaveData wave;
        ASSERT_TRUE(ParseWave(bytes.data(), bytes.size(), wave));
        const double seconds = double(wave.samples.size()) / (wave.samplesPerSec * wave.channels * 2);
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 0.5) << "a box's sound is short";
        EXPECT_TRUE(sndPlaySound(name, SND_ASYNC | SND_NODEFAULT));
    }
    EXPECT_TRUE(ProgramSoundWave(L"EXCLAM.WAV") == ReadDeviceFile(L"\\Windows\\exclam.wav"));
    EXPECT_TRUE(ProgramSoundWave(L"ding.wav").empty());

    // A sound the user put there stays, unless the program's sounds are written over on purpose.
    const std::vector<uint8_t> own = ProgramSoundWave(L"menupop.wav");
    HANDLE h = CreateFile(L"\\Windows\\exclam.wav", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, own.data(), DWORD(own.size()), &written, nullptr);
    CloseHandle(h);
    ASSERT_TRUE(WriteProgramSounds());
    EXPECT_TRUE(ReadDeviceFile(L"\\Windows\\exclam.wav") == own);
    ASSERT_TRUE(WriteProgramSounds(TRUE));
    EXPECT_TRUE(ReadDeviceFile(L"\\Windows\\exclam.wav") == ProgramSoundWave(L"exclam.wav"));
}

} // namespace
