// Sound through SDL's disk audio driver: what the player really sends to the
// device is read back from the file the driver writes, and searched for the
// samples of the sounds that were asked for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl2/sdl2_sound.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_for.h"
#include "wav_fixture.h"

namespace {

class Sdl2Sound : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.Made());
        folder = temp.Path();
        recording = folder + "/out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    }
    void TearDown() override {
        Sdl2CloseSound();
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    std::vector<uint8_t> RecordedSoFar() const {
        std::ifstream in(recording, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // Waits until the driver's file, as it grows, holds `needle` `count`
    // times: the device has been sent that much, however late a busy
    // machine runs its thread.
    bool WaitHeard(const std::vector<uint8_t>& needle, size_t count = 1) const {
        return WaitFor([&] { return Find(RecordedSoFar(), needle).size() >= count; }, 20);
    }

    // Closes the device, so the driver's file is complete, and reads it.
    std::vector<uint8_t> Recording() {
        Sdl2CloseSound();
        return RecordedSoFar();
    }

    static std::vector<uint8_t> DefaultSoundStart(size_t frames) {
        size_t count = 0;
        const int16_t* samples = Sdl2DefaultSound(&count);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(samples);
        // Skip the silent first frame so that a match means the sound itself.
        return std::vector<uint8_t>(bytes + 4 * 8, bytes + 4 * (8 + frames));
    }

    // Offsets (in bytes) where `needle` starts in `haystack`, frame-aligned.
    static std::vector<size_t> Find(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle) {
        std::vector<size_t> at;
        if (needle.empty() || haystack.size() < needle.size()) return at;
        for (size_t i = 0; i + needle.size() <= haystack.size(); i += 4) {
            if (std::memcmp(haystack.data() + i, needle.data(), needle.size()) == 0) at.push_back(i);
        }
        return at;
    }

    TempFolder temp{"sound-test"};
    std::string folder;
    std::string recording;
};

TEST_F(Sdl2Sound, AFilePlaysItsOwnSamples) {
    const std::vector<uint8_t> tone = ToneBytes(4410, 50, 12000);
    const std::string path = Write("tone.wav", PlainWav(tone));
    EXPECT_EQ(PlatformPlaySoundAsync(path.c_str()), 1);
    const std::vector<uint8_t> start(tone.begin(), tone.begin() + 4 * 256);
    EXPECT_TRUE(WaitHeard(start));
    const std::vector<uint8_t> out = Recording();
    EXPECT_EQ(Find(out, start).size(), 1u);
    EXPECT_TRUE(Find(out, DefaultSoundStart(64)).empty());
}

TEST_F(Sdl2Sound, AMissingFilePlaysTheDefaultSound) {
    EXPECT_EQ(PlatformPlaySoundAsync((folder + "/tuk02.wav").c_str()), 1);
    EXPECT_TRUE(WaitHeard(DefaultSoundStart(256)));
    EXPECT_EQ(Find(Recording(), DefaultSoundStart(256)).size(), 1u);
}

TEST_F(Sdl2Sound, ANewSoundCutsOffTheOnePlaying) {
    const std::vector<uint8_t> longTone = ToneBytes(44100, 40, 9000);  // one second
    const std::vector<uint8_t> shortTone = ToneBytes(2205, 30, 15000);
    const std::string first = Write("long.wav", PlainWav(longTone));
    const std::string second = Write("short.wav", PlainWav(shortTone));
    const std::vector<uint8_t> longStart(longTone.begin(), longTone.begin() + 1024);
    const std::vector<uint8_t> shortStart(shortTone.begin(), shortTone.begin() + 1024);
    EXPECT_EQ(PlatformPlaySoundAsync(first.c_str()), 1);
    EXPECT_TRUE(WaitHeard(longStart));
    EXPECT_EQ(PlatformPlaySoundAsync(second.c_str()), 1);
    EXPECT_TRUE(WaitHeard(shortStart));
    const std::vector<uint8_t> out = Recording();
    const std::vector<size_t> longAt = Find(out, longStart);
    const std::vector<size_t> shortAt = Find(out, shortStart);
    ASSERT_EQ(longAt.size(), 1u);
    ASSERT_EQ(shortAt.size(), 1u);
    // The second began well before the first would have ended, and the first's end never came.
    EXPECT_LT(shortAt[0] - longAt[0], longTone.size() / 2);
    const std::vector<uint8_t> longEnd(longTone.end() - 1024, longTone.end());
    EXPECT_TRUE(Find(out, longEnd).empty());
}

TEST_F(Sdl2Sound, MalformedFilesPlayTheDefaultSoundAtOnce) {
    const std::vector<uint8_t> tone = ToneBytes(2000, 20, 8000);
    WavShape noChannels;
    noChannels.channels = 0;
    WavShape noRate;
    noRate.rate = 0;
    WavShape msAdpcmBadAlign;  // passes the chunk check, refused by SDL's own reader
    msAdpcmBadAlign.format = 2;
    msAdpcmBadAlign.blockAlign = 3;
    msAdpcmBadAlign.bits = 4;
    WavShape imaAdpcmBadAlign = msAdpcmBadAlign;
    imaAdpcmBadAlign.format = 0x11;
    WavShape mp3;
    mp3.format = 0x55;
    const std::vector<std::vector<uint8_t>> files = {
        MakeWav(WavShape{}, tone, 0xFFFFFFFFu),
        MakeWav(noChannels, tone, static_cast<uint32_t>(tone.size())),
        MakeWav(noRate, tone, static_cast<uint32_t>(tone.size())),
        MakeWav(msAdpcmBadAlign, tone, static_cast<uint32_t>(tone.size()), true),
        MakeWav(imaAdpcmBadAlign, tone, static_cast<uint32_t>(tone.size()), true),
        MakeWav(mp3, tone, static_cast<uint32_t>(tone.size())),
        std::vector<uint8_t>(3000, 0xAB),
        {},
    };
    std::vector<std::string> paths;
    for (size_t i = 0; i < files.size(); ++i) paths.push_back(Write("bad" + std::to_string(i) + ".wav", files[i]));
    // Over the size limit: refused before a byte is read (a sparse file).
    const std::string huge = folder + "/huge.wav";
    ASSERT_TRUE(WriteFile(huge, PlainWav(tone)));
    ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(kMaxSoundFileBytes + 1)), 0);
    paths.push_back(huge);

    for (size_t i = 0; i < paths.size(); ++i) {
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(PlatformPlaySoundAsync(paths[i].c_str()), 1) << paths[i];
        // The call returns at once, whatever the file: it never waits for the
        // device (a hang catcher, not a speed target, so a busy machine's
        // delays stay well inside it).
        const auto took = std::chrono::steady_clock::now() - before;
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000) << paths[i];
        // Heard before the next one cuts it off.
        EXPECT_TRUE(WaitHeard(DefaultSoundStart(256), i + 1)) << paths[i];
    }
    EXPECT_EQ(Find(Recording(), DefaultSoundStart(256)).size(), paths.size());
}

TEST_F(Sdl2Sound, WithoutAnAudioDeviceTheGameStaysSilentAndSaysNothing) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    const std::string path = Write("tone.wav", PlainWav(ToneBytes(100, 20, 8000)));
    EXPECT_EQ(PlatformPlaySoundAsync(path.c_str()), 0);
    EXPECT_EQ(PlatformPlaySoundAsync("missing.wav"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
