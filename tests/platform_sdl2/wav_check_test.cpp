// The chunk check that runs before SDL sees a sound file's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl2/sdl2_sound.h"
#include "wav_fixture.h"

namespace {

// Feeds small WAV files to Sdl2WavLooksSound and compares its verdict with the one listed beside
// each. One intact file is the base: most bad ones are the same tone with one header field wrong,
// either built that way or patched afterwards at a fixed offset, and others are cut short.
struct CheckRow {
    std::string name;
    std::vector<uint8_t> bytes;
    bool sound;
};

std::vector<CheckRow> Rows() {
    const std::vector<uint8_t> tone = ToneBytes(100, 20, 8000);
    WavShape noChannels;
    noChannels.channels = 0;
    WavShape noRate;
    noRate.rate = 0;
    WavShape adpcmNoAlign;
    adpcmNoAlign.format = 2;
    adpcmNoAlign.blockAlign = 0;
    adpcmNoAlign.bits = 4;
    std::vector<uint8_t> riffTooLong = PlainWav(tone);
    // The file is 444 bytes and its RIFF size 436; setting the two low bytes makes it 65535.
    riffTooLong[4] = 0xFF;
    riffTooLong[5] = 0xFF;
    std::vector<uint8_t> notWave = PlainWav(tone);
    notWave[8] = 'A';
    std::vector<uint8_t> hugeFormat = PlainWav(tone);
    // The format chunk's size becomes 0xFFFFFFF0. Added to its start at 20 in 32 bits this wraps
    // round to 4, so a check that sums that way would let it through.
    hugeFormat[16] = 0xF0;
    hugeFormat[17] = hugeFormat[18] = hugeFormat[19] = 0xFF;
    const std::vector<uint8_t> plain = PlainWav(tone);
    // The first 36 bytes end just before the data chunk's tag.
    const std::vector<uint8_t> noData(plain.begin(), plain.begin() + 36);
    const std::vector<uint8_t> headerOnly(plain.begin(), plain.begin() + 12);
    return {
        {"plain PCM", plain, true},
        {"data size 0xFFFFFFFF", MakeWav(WavShape{}, tone, 0xFFFFFFFFu), false},
        {"data size one byte beyond", MakeWav(WavShape{}, tone, static_cast<uint32_t>(tone.size() + 1)), false},
        {"zero channels", MakeWav(noChannels, tone, static_cast<uint32_t>(tone.size())), false},
        {"zero rate", MakeWav(noRate, tone, static_cast<uint32_t>(tone.size())), false},
        {"ADPCM without block alignment", MakeWav(adpcmNoAlign, tone, static_cast<uint32_t>(tone.size())), false},
        {"RIFF size beyond the file", riffTooLong, false},
        {"not WAVE", notWave, false},
        {"format chunk beyond the file", hugeFormat, false},
        {"no data chunk", noData, false},
        {"empty data", MakeWav(WavShape{}, {}, 0), false},
        {"twelve bytes", headerOnly, false},
        {"nothing", {}, false},
    };
}

TEST(Sdl2WavCheck, RefusesChunksThatClaimMoreThanTheFileHolds) {
    // The row with no bytes may pass a null pointer with size 0.
    for (const CheckRow& row : Rows())
        EXPECT_EQ(Sdl2WavLooksSound(row.bytes.data(), row.bytes.size()), row.sound) << row.name;
}

}  // namespace
