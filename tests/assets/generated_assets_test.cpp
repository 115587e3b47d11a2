// The files the generator ships beside the game: pictures the reader takes
// whole, a font laid out as the score expects it, skins that close around the
// bottle, a cloud corner that tints the tanks blue, short clean sounds with
// two knocks the ear can tell apart, the launcher's icon, and the same bytes
// on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/assets/texture.h"
#include "kd_icon32.h"
#include "platform/fake/platform_fake.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kRunDir = KD_RUN_DIR;
const char* const kPictures[] = {"air.bmp",      "flaska.bmp",      "lahev2.bmp", "oblaka.bmp",
                                 "vontgame.bmp", "vontgame_en.bmp", "font.bmp"};
const char* const kSounds[] = {"tuk01.wav", "tuk02.wav", "tuk03.wav", "tukm01.wav", "tukm02.wav", "tukm03.wav", "zblunk.wav"};

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool PowerOfTwo(int v) { return v >= 4 && (v & (v - 1)) == 0; }

// A loaded picture, read as seen: x from the left, y from the top.
struct Picture {
    Texture texture{};
    ~Picture() { texture.Release(); }
    const uint8_t* At(int x, int y) const {
        int row = texture.height - 1 - y;
        return texture.pixels + static_cast<size_t>(row) * BmpRowBytes(texture.width) + static_cast<size_t>(x) * 3;
    }
    int Brightness(int x, int y) const { return (At(x, y)[0] + At(x, y)[1] + At(x, y)[2]) / 3; }
};

void Load(Picture& picture, const char* name) {
    FakeReset();
    ASSERT_TRUE(picture.texture.LoadBmp((kRunDir + "/" + name).c_str())) << name;
}

TEST(GeneratedPictures, AreWholeTwentyFourBitPicturesWithPowerOfTwoSides) {
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> bytes = ReadAll(kRunDir + "/" + name);
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(U32(bytes, 10), 54u);  // pixels right after the 40-byte info header
        EXPECT_EQ(U32(bytes, 14), 40u);
        Picture picture;
        Load(picture, name);
        EXPECT_TRUE(Fake().errorBoxes.empty());
        EXPECT_EQ(picture.texture.bitsPerPixel, 24);
        EXPECT_TRUE(PowerOfTwo(picture.texture.width)) << picture.texture.width;
        EXPECT_TRUE(PowerOfTwo(picture.texture.height)) << picture.texture.height;
        // Nothing missing: the file holds every row.
        EXPECT_EQ(bytes.size(), 54u + picture.texture.byteSize);
    }
}

TEST(GeneratedPictures, EndPictureIsFramedForItsTwoToOneQuad) {
    Picture picture;
    Load(picture, "vontgame.bmp");
    EXPECT_EQ(picture.texture.width, 2 * picture.texture.height);
}

// The English end picture is the Czech one with other words: the same size,
// the same name above the title, the same hills and bottles at the lower
// left, another title and caption.
TEST(GeneratedPictures, EnglishEndPictureDiffersFromTheCzechOnlyInItsWords) {
    Picture czech, english;
    Load(czech, "vontgame.bmp");
    Load(english, "vontgame_en.bmp");
    ASSERT_EQ(english.texture.width, czech.texture.width);
    ASSERT_EQ(english.texture.height, czech.texture.height);
    int differing = 0;
    for (int y = 0; y < czech.texture.height; ++y)
        for (int x = 0; x < czech.texture.width; ++x) {
            const bool same = std::equal(czech.At(x, y), czech.At(x, y) + 3, english.At(x, y));
            if (!same) ++differing;
            if (y < 64 || (y >= 160 && x < czech.texture.width / 2)) {
                EXPECT_TRUE(same) << "at " << x << "," << y;
            }
        }
    EXPECT_GT(differing, czech.texture.width * czech.texture.height / 100);
}

// Digit d in column d mod 4, row d div 4 from the top; light on black, clear
// of the cell edges (linear filtering would pull in the neighbour), and the
// six spare cells empty.
TEST(GeneratedPictures, FontHoldsTenDistinctDigitsInTheirCells) {
    Picture font;
    Load(font, "font.bmp");
    ASSERT_EQ(font.texture.width, font.texture.height);
    int cell = font.texture.width / 4;
    std::vector<std::vector<int>> glyphs;
    for (int index = 0; index < 16; ++index) {
        SCOPED_TRACE("cell " + std::to_string(index));
        int x0 = (index % 4) * cell, y0 = (index / 4) * cell;
        int brightest = 0, edge = 0;
        std::vector<int> glyph;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                int b = font.Brightness(x0 + x, y0 + y);
                brightest = std::max(brightest, b);
                if (x < 3 || y < 3 || x >= cell - 3 || y >= cell - 3) edge = std::max(edge, b);
                glyph.push_back(b);
            }
        EXPECT_EQ(edge, 0);
        if (index < 10) {
            EXPECT_GE(brightest, 220);
            glyphs.push_back(glyph);
        } else {
            EXPECT_EQ(brightest, 0);
        }
    }
    for (size_t a = 0; a < glyphs.size(); ++a)
        for (size_t b = a + 1; b < glyphs.size(); ++b) {
            int differing = 0;
            for (size_t i = 0; i < glyphs[a].size(); ++i)
                differing += std::abs(glyphs[a][i] - glyphs[b][i]) > 128;
            EXPECT_GT(differing, 60) << "digits " << a << " and " << b << " look alike";
        }
}

// Wrapped once around the bottle, a skin's left and right edges meet.
TEST(GeneratedPictures, BottleSkinsCloseAroundTheBottle) {
    for (const char* name : {"lahev2.bmp", "flaska.bmp"}) {
        SCOPED_TRACE(name);
        Picture skin;
        Load(skin, name);
        int worst = 0;
        for (int y = 0; y < skin.texture.height; ++y)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(skin.At(0, y)[c] - skin.At(skin.texture.width - 1, y)[c]));
        EXPECT_LE(worst, 24);
    }
}

// The tanks are the cloud picture's top-left corner times a deep blue: the
// corner must be bright and neutral for them to show as blue coils.
TEST(GeneratedPictures, CloudCornerIsBrightForTheTanks) {
    Picture clouds;
    Load(clouds, "oblaka.bmp");
    const uint8_t* corner = clouds.At(0, 0);
    for (int c = 0; c < 3; ++c) EXPECT_GE(corner[c], 225) << "channel " << c;
}

struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int> samples;
};

Wav ReadWav(const std::string& path) {
    std::vector<uint8_t> b = ReadAll(path);
    Wav wav;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
        return wav;
    wav.format = static_cast<uint16_t>(b[20] | (b[21] << 8));
    wav.channels = static_cast<uint16_t>(b[22] | (b[23] << 8));
    wav.rate = U32(b, 24);
    wav.bits = static_cast<uint16_t>(b[34] | (b[35] << 8));
    uint32_t dataBytes = U32(b, 40);
    for (size_t i = 44; i + 1 < b.size() && i < 44 + dataBytes; i += 2)
        wav.samples.push_back(static_cast<int16_t>(b[i] | (b[i + 1] << 8)));
    return wav;
}

double ZeroCrossingsPerSecond(const Wav& wav) {
    int crossings = 0;
    for (size_t i = 1; i < wav.samples.size(); ++i)
        crossings += (wav.samples[i - 1] < 0) != (wav.samples[i] < 0);
    return crossings * static_cast<double>(wav.rate) / static_cast<double>(wav.samples.size());
}

TEST(GeneratedSounds, AreShortCleanSixteenBitPcm) {
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        Wav wav = ReadWav(kRunDir + "/" + name);
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        ASSERT_GT(wav.rate, 0u);
        ASSERT_FALSE(wav.samples.empty());
        EXPECT_LT(wav.samples.size(), wav.rate);  // under a second
        int peak = 0;
        for (int s : wav.samples) peak = std::max(peak, std::abs(s));
        EXPECT_LT(peak, 30000);  // headroom: nothing clipped
        EXPECT_GT(peak, 8000);   // and loud enough to hear
        // Starts and ends at silence, and gets there smoothly: no clicks.
        EXPECT_LT(std::abs(wav.samples.front()), 200);
        EXPECT_LT(std::abs(wav.samples.back()), 200);
        int firstJump = 0;
        for (size_t i = 1; i < 20; ++i)
            firstJump = std::max(firstJump, std::abs(wav.samples[i] - wav.samples[i - 1]));
        EXPECT_LT(firstJump, 6000);
    }
}

// The player's knocks are deep and hollow, the opponents' high: each of the
// three player variants lies well below each opponent variant, and the three
// variants of a set are not copies of each other.
TEST(GeneratedSounds, PlayersKnocksAreAudiblyDifferentFromOpponents) {
    std::vector<double> player, opponent;
    std::vector<std::vector<int>> variants;
    for (int v = 1; v <= 3; ++v) {
        Wav mine = ReadWav(kRunDir + "/tukm0" + std::to_string(v) + ".wav");
        Wav theirs = ReadWav(kRunDir + "/tuk0" + std::to_string(v) + ".wav");
        player.push_back(ZeroCrossingsPerSecond(mine));
        opponent.push_back(ZeroCrossingsPerSecond(theirs));
        variants.push_back(mine.samples);
        variants.push_back(theirs.samples);
    }
    EXPECT_LT(*std::max_element(player.begin(), player.end()) * 2.5,
              *std::min_element(opponent.begin(), opponent.end()));
    for (size_t a = 0; a < variants.size(); ++a)
        for (size_t b = a + 1; b < variants.size(); ++b) EXPECT_NE(variants[a], variants[b]);
}

TEST(GeneratedIcon, IsThirtyTwoSquareWithATransparentBackground) {
    static_assert(kIconSize == 32, "the launcher builds in a 32 x 32 icon");
    auto alpha = [](int x, int y) { return kIconRgba[(y * kIconSize + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(31, 31), 0);
    int opaque = 0;
    for (int i = 0; i < kIconSize * kIconSize; ++i) opaque += kIconRgba[i * 4 + 3] == 255;
    EXPECT_GT(opaque, 150);
    EXPECT_LT(opaque, 700);
}

int RunGenerator(const std::string& folder) {
    std::string command = std::string(KD_ASSETGEN) + " " + folder + " " + folder + "/icon.h";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Generator, MakesTheSameBytesOnEveryRun) {
    TempFolder folder("assetgen");
    ASSERT_TRUE(folder.Made());
    ASSERT_EQ(RunGenerator(folder.Path()), 0);
    for (const char* name : kPictures) EXPECT_EQ(ReadAll(folder / name), ReadAll(kRunDir + "/" + name)) << name;
    for (const char* name : kSounds) EXPECT_EQ(ReadAll(folder / name), ReadAll(kRunDir + "/" + name)) << name;
}

TEST(Generator, RefusesAFolderItCannotWrite) {
    EXPECT_NE(RunGenerator("/nonexistent/kd-assets"), 0);
}

}  // namespace
