// Sounds: reading wave files (the chunks the system's files hold, and files that are broken), the record of what
// was played, and playing without waiting for the sound to end.
#include "platform/core/DeviceRoot.h"
#include "platform/core/FileApi.h"
#include "platform/device/Sound.h"
#include "support/TempDeviceRoot.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Put(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

struct WaveSpec {
    uint16_t format = 1; // PCM
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t dataBytes = 8;
    bool extraChunk = false; // an odd-sized chunk the reader must skip, before the data
    bool dataFirst = false;
};

std::vector<uint8_t> MakeWave(const WaveSpec& w) {
    std::vector<uint8_t> fmt;
    Put(fmt, "fmt ");
    Put32(fmt, 16);
    Put16(fmt, w.format);
    Put16(fmt, w.channels);
    Put32(fmt, w.rate);
    Put32(fmt, w.rate * w.channels * w.bits / 8);
    Put16(fmt, uint16_t(w.channels * w.bits / 8));
    Put16(fmt, w.bits);
    std::vector<uint8_t> data;
    Put(data, "data");
    Put32(data, w.dataBytes);
    for (uint32_t i = 0; i < w.dataBytes; ++i)
        data.push_back(uint8_t(i));
    if (w.dataBytes & 1)
        data.push_back(0);
    std::vector<uint8_t> body;
    Put(body, "WAVE");
    auto add = [&](const std::vector<uint8_t>& c) { body.insert(body.end(), c.begin(), c.end()); };
    if (w.dataFirst) {
        add(data);
        add(fmt);
    } else {
        add(fmt);
        if (w.extraChunk) {
            std::vector<uint8_t> list;
            Put(list, "LIST");
            Put32(list, 3);
            list.insert(list.end(), {'a', 'b', 'c', 0});
            add(list);
        }
        add(data);
    }
    std::vector<uint8_t> out;
    Put(out, "RIFF");
    Put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(WaveFile, ReadsPcmAndRefusesTheRest) {
    struct Case {
        const char* name;
        WaveSpec wave;
        size_t cut; // bytes taken off the end
        bool ok;
        size_t samples;
    };
    const Case cases[] = {
        {"16-bit mono", {}, 0, true, 8},
        {"8-bit stereo", {1, 2, 11025, 8, 6}, 0, true, 6},
        {"an unknown chunk is skipped", {.extraChunk = true}, 0, true, 8},
        {"a part frame at the end is dropped", {.dataBytes = 7}, 0, true, 6},
        {"cut short", {}, 3, false, 0},
        {"not PCM", {.format = 3}, 0, false, 0},
        {"24 bits", {.bits = 24, .dataBytes = 6}, 0, false, 0},
        {"data before the format", {.dataFirst = true}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = MakeWave(c.wave);
        bytes.resize(bytes.size() - c.cut);
        WaveData wave;
        EXPECT_EQ(ParseWave(bytes.data(), bytes.size(), wave), c.ok ? TRUE : FALSE);
        if (c.ok) {
            EXPECT_EQ(wave.samples.size(), c.samples);
            EXPECT_EQ(wave.channels, c.wave.channels);
            EXPECT_EQ(wave.bitsPerSample, c.wave.bits);
        }
    }
    const uint8_t text[] = "RIFF1234WAVX";
    WaveData wave;
    EXPECT_FALSE(ParseWave(text, sizeof text - 1, wave));
    EXPECT_FALSE(ParseWave(nullptr, 0, wave));
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDirectory(L"\\Windows", nullptr);
        ClearRecordedSounds();
    }
    void TearDown() override { EnableSoundOutput(FALSE); }
    static void WriteDeviceFile(LPCWSTR path, const std::vector<uint8_t>& bytes) {
        HANDLE h = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }
    TempDeviceRoot m_device;
};

TEST_F(SoundTest, EveryCallIsRecordedWithWhetherItCouldPlay) {
    WriteDeviceFile(L"\\Windows\\exclam.wav", MakeWave({}));
    WriteDeviceFile(L"\\Windows\\broken.wav", {'R', 'I', 'F', 'F'});
    EXPECT_TRUE(sndPlaySound(L"\\windows\\EXCLAM.WAV", SND_ASYNC | SND_NODEFAULT)) << "names ignore case";
    EXPECT_FALSE(sndPlaySound(L"\\Windows\\question.wav", SND_ASYNC | SND_NODEFAULT));
    EXPECT_FALSE(sndPlaySound(L"\\Windows\\broken.wav", SND_ASYNC));
    EXPECT_FALSE(sndPlaySound(L"\\..\\etc\\passwd", SND_ASYNC)) << "nothing outside the device";
    EXPECT_FALSE(PlaySound(L"SystemExclamation", nullptr, SND_ALIAS | SND_ASYNC));
    EXPECT_TRUE(PlaySound(nullptr, nullptr, SND_PURGE));

    const std::vector<SoundCall> calls = GetRecordedSounds();
    ASSERT_EQ(calls.size(), 6u);
    const BOOL played[] = {TRUE, FALSE, FALSE, FALSE, FALSE, TRUE};
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].played, played[i]) << i;
    EXPECT_EQ(calls[0].name, L"\\windows\\EXCLAM.WAV");
    EXPECT_EQ(calls[0].flags, UINT(SND_ASYNC | SND_NODEFAULT));
    EXPECT_EQ(calls[5].name, L"");
}

TEST_F(SoundTest, PlayingReturnsBeforeTheSoundEnds) {
    // The dummy audio driver consumes sound in real time without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        GTEST_SKIP() << "no SDL audio: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    WaveSpec longSound;
    longSound.dataBytes = 22050 * 2 * 3; // three seconds
    WriteDeviceFile(L"\\Windows\\long.wav", MakeWave(longSound));
    EnableSoundOutput(TRUE);
    EXPECT_TRUE(sndPlaySound(L"\\Windows\\long.wav", SND_ASYNC));
    EXPECT_TRUE(IsSoundPlaying()) << "the call came back while the sound still plays";
    EXPECT_TRUE(sndPlaySound(nullptr, 0));
    EXPECT_FALSE(IsSoundPlaying()) << "a null name stops it";
    EnableSoundOutput(FALSE);
    EXPECT_FALSE(IsSoundPlaying());
}

// A server has no sound device. Every box's sound then plays nothing and the audio library is not asked to open
// one (ALSA would write a screenful to standard error each time); one line says so at most, also when the output
// is switched on again.
TEST_F(SoundTest, WithoutASoundDeviceSoundsStaySilentWithOneLineAtMost) {
    const std::string emptyConfig = DeviceRoot::Get() + "/alsa-empty.conf";
    { std::ofstream touch(emptyConfig); }
    // ALSA with an empty configuration knows no device, as on a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", emptyConfig.c_str(), 1);
    const bool alsa = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (alsa)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);

    WriteDeviceFile(L"\\Windows\\exclam.wav", MakeWave(WaveSpec()));
    ::testing::internal::CaptureStderr();
    for (int enabling = 0; enabling < 2; ++enabling) {
        EnableSoundOutput(TRUE);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(sndPlaySound(L"\\Windows\\exclam.wav", SND_ASYNC | SND_NODEFAULT));
        EXPECT_FALSE(IsSoundPlaying());
        EnableSoundOutput(FALSE);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    unsetenv("ALSA_CONFIG_PATH");
    unsetenv("SDL_AUDIODRIVER");
    if (!alsa)
        GTEST_SKIP() << "SDL has no ALSA driver here";

    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(GetRecordedSounds().size(), 6u) << "every sound is still recorded";
}

} // namespace
