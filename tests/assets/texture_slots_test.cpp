// The six pictures as OpenGL sees them after LoadGameTextures, on a real Mesa
// context: names, sizes, contents, wrap modes and filters, the messages of
// unreadable files in load order, and the upload's reading of padded rows.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/assets/error_report.h"
#include "game/assets/texture.h"
#include "platform/fake/platform_fake.h"
#include "tests/assets/bmp_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/screenshot/offscreen_gl.h"

namespace {

struct Picture {
    const char* file;
    int width;
    int height;
    Rgb colour;
    uint32_t glName;
    int wrap;
};

// Distinct sizes and colours, so a picture in the wrong slot shows.
const Picture kPictures[] = {
    {"air.bmp", 8, 8, {200, 10, 10}, 0, GL_REPEAT},
    {"flaska.bmp", 4, 4, {10, 200, 10}, 2, GL_REPEAT},
    {"lahev2.bmp", 16, 4, {10, 10, 200}, 3, GL_REPEAT},
    {"oblaka.bmp", 4, 8, {200, 200, 10}, 5, GL_CLAMP_TO_EDGE},
    {"vontgame.bmp", 8, 4, {10, 200, 200}, 6, GL_CLAMP},
    {"font.bmp", 16, 16, {200, 10, 200}, 4, GL_REPEAT},
};

class TextureSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeReset();
        ASSERT_TRUE(folder.Made() && inFolder.Entered());
        ASSERT_TRUE(gl.Open(64, 64)) << gl.Error();
    }
    void TearDown() override {
        ReleaseGameTextures(&textures);
        gl.Close();
    }

    void WriteAllPictures() {
        for (const Picture& p : kPictures) ASSERT_TRUE(WriteBytes(p.file, SolidBmp(p.width, p.height, p.colour)));
    }

    Texture& Record(size_t row) { return row == 5 ? textures.fontTexture : textures[kSlotOfRow[row]]; }

    static int TexParameter(uint32_t name, GLenum parameter) {
        glBindTexture(GL_TEXTURE_2D, name);
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        return value;
    }
    static int LevelParameter(uint32_t name, GLenum parameter) {
        glBindTexture(GL_TEXTURE_2D, name);
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
        return value;
    }

    static constexpr int kSlotOfRow[5] = {Ground, BottleSkin2, BottleSkin1, Clouds, EndScreen};
    TempFolder folder{"textures"};
    ScopedChdir inFolder{folder.Path()};
    OffscreenGl gl;
    GameTextures textures{};
};

TEST_F(TextureSlotsTest, EveryPictureGoesToItsFixedNameWithItsWrapMode) {
    WriteAllPictures();
    EXPECT_TRUE(LoadGameTextures(&textures));
    EXPECT_TRUE(Fake().errorBoxes.empty());

    for (size_t row = 0; row < 6; ++row) {
        const Picture& p = kPictures[row];
        SCOPED_TRACE(p.file);
        EXPECT_EQ(Record(row).glName, p.glName);
        EXPECT_EQ(Record(row).GetWidth(), p.width);
        EXPECT_EQ(LevelParameter(p.glName, GL_TEXTURE_WIDTH), p.width);
        EXPECT_EQ(LevelParameter(p.glName, GL_TEXTURE_HEIGHT), p.height);
        EXPECT_EQ(TexParameter(p.glName, GL_TEXTURE_WRAP_S), p.wrap);
        EXPECT_EQ(TexParameter(p.glName, GL_TEXTURE_WRAP_T), p.wrap);
        EXPECT_EQ(TexParameter(p.glName, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(TexParameter(p.glName, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        // Single level: a mipmap chain would have a level 1.
        glBindTexture(GL_TEXTURE_2D, p.glName);
        GLint level1 = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
        EXPECT_EQ(level1, 0);
        std::vector<uint8_t> image(static_cast<size_t>(p.width * p.height * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
        EXPECT_EQ(image[0], p.colour.r);
        EXPECT_EQ(image[1], p.colour.g);
        EXPECT_EQ(image[2], p.colour.b);
    }
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(envMode, GL_MODULATE);
    EXPECT_FALSE(glIsTexture(1));  // name 1 is never used
}

// Each unreadable picture shows one message, in load order, and the game
// goes on with the empty texture in its slot.
TEST_F(TextureSlotsTest, UnreadablePicturesReportInLoadOrderAndLeaveEmptyTextures) {
    WriteAllPictures();
    ASSERT_TRUE(WriteBytes("font.bmp", {'B', 'M', 1}));
    std::remove("lahev2.bmp");
    std::vector<uint8_t> notBmp = SolidBmp(4, 4, {1, 1, 1});
    notBmp[1] = 'N';
    ASSERT_TRUE(WriteBytes("flaska.bmp", notBmp));

    EXPECT_TRUE(LoadGameTextures(&textures));
    ASSERT_EQ(Fake().errorBoxes.size(), 3u);
    EXPECT_EQ(Fake().errorBoxes[0].text, "Soubor není platný BMP formát!");
    EXPECT_EQ(Fake().errorBoxes[1].text, "Soubor nelze otevřít!");
    EXPECT_EQ(Fake().errorBoxes[2].text, "Nelze přečíst hlavičku souboru!");
    for (const FakeErrorBox& box : Fake().errorBoxes) EXPECT_EQ(box.caption, "Chyba");

    EXPECT_EQ(textures[BottleSkin2].glName, 2u);
    EXPECT_EQ(textures.fontTexture.glName, 4u);
    EXPECT_EQ(LevelParameter(2, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(LevelParameter(3, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(LevelParameter(4, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(LevelParameter(5, GL_TEXTURE_WIDTH), 4);  // the clouds loaded
}

// In English the end screen is the English picture, and a picture that
// cannot be read is reported in English; the Czech picture is not read.
TEST_F(TextureSlotsTest, InEnglishTheEndScreenIsTheEnglishPicture) {
    WriteAllPictures();
    ASSERT_TRUE(WriteBytes("vontgame_en.bmp", SolidBmp(16, 8, {90, 60, 30})));
    std::remove("oblaka.bmp");
    SetGameLanguage(Language::English);
    EXPECT_TRUE(LoadGameTextures(&textures));
    SetGameLanguage(Language::Czech);

    ASSERT_EQ(Fake().errorBoxes.size(), 1u);
    EXPECT_EQ(Fake().errorBoxes[0].text, "Cannot open the file!");
    EXPECT_EQ(Fake().errorBoxes[0].caption, "Error");
    EXPECT_EQ(textures[EndScreen].glName, 6u);
    EXPECT_EQ(LevelParameter(6, GL_TEXTURE_WIDTH), 16);
    std::vector<uint8_t> image(16 * 8 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    EXPECT_EQ(image[0], 90);
    EXPECT_EQ(image[1], 60);
    EXPECT_EQ(image[2], 30);
}

TEST_F(TextureSlotsTest, AllPicturesMissingGiveSixMessagesAndAnUntexturedGame) {
    EXPECT_TRUE(LoadGameTextures(&textures));
    ASSERT_EQ(Fake().errorBoxes.size(), 6u);
    for (const FakeErrorBox& box : Fake().errorBoxes) {
        EXPECT_EQ(box.text, "Soubor nelze otevřít!");
        EXPECT_EQ(box.caption, "Chyba");
    }
    for (size_t row = 0; row < 6; ++row) {
        EXPECT_EQ(Record(row).pixels, nullptr);
        EXPECT_EQ(Record(row).glName, kPictures[row].glName);
        EXPECT_EQ(LevelParameter(kPictures[row].glName, GL_TEXTURE_WIDTH), 0);
    }
}

TEST_F(TextureSlotsTest, ReleaseFreesTheSixBuffersAndKeepsTheTextures) {
    WriteAllPictures();
    LoadGameTextures(&textures);
    ReleaseGameTextures(&textures);
    for (size_t row = 0; row < 6; ++row) {
        EXPECT_EQ(Record(row).pixels, nullptr);
        // OpenGL keeps its own copy until the context goes.
        EXPECT_EQ(LevelParameter(kPictures[row].glName, GL_TEXTURE_WIDTH), kPictures[row].width);
    }
}

// OpenGL unpacks rows padded to 4 bytes; the reader's buffer has exactly that
// layout, so a width of 3 comes back pixel for pixel.
TEST_F(TextureSlotsTest, UploadReadsPaddedRowsPixelForPixel) {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 5;
    auto colour = [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 50 + 1), static_cast<uint8_t>(y * 40 + 2), 77};
    };
    Texture texture{};
    std::vector<uint8_t> bytes = BuildBmp(spec, FilePixels24(3, 5, colour));
    ASSERT_TRUE(texture.LoadBmpFromMemory(bytes.data(), bytes.size()));
    texture.Upload(7, GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, GL_MODULATE);

    std::vector<uint8_t> image(3 * 5 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) {
            size_t at = static_cast<size_t>((y * 3 + x) * 3);
            EXPECT_EQ(image[at], colour(x, y).r) << x << "," << y;
            EXPECT_EQ(image[at + 1], colour(x, y).g) << x << "," << y;
            EXPECT_EQ(image[at + 2], colour(x, y).b) << x << "," << y;
        }
    texture.Release();
}

// A record the reader refused (here: too large to allocate) is uploaded as the
// empty texture rather than a texture of the claimed size.
TEST_F(TextureSlotsTest, RefusedPictureUploadsAsTheEmptyTexture) {
    BmpSpec spec;
    spec.width = 0x7FFFFFFF;
    spec.height = 2;
    Texture texture{};
    std::vector<uint8_t> bytes = BuildBmp(spec, {});
    EXPECT_FALSE(texture.LoadBmpFromMemory(bytes.data(), bytes.size()));
    texture.Upload(8, GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, GL_MODULATE);
    EXPECT_EQ(LevelParameter(8, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Mipmapping filters build the whole chain through GLU.
TEST_F(TextureSlotsTest, MipmapFilterBuildsTheChain) {
    Texture texture{};
    std::vector<uint8_t> bytes = SolidBmp(8, 8, {30, 60, 90});
    ASSERT_TRUE(texture.LoadBmpFromMemory(bytes.data(), bytes.size()));
    texture.Upload(9, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 9);
    GLint lastLevel = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &lastLevel);
    EXPECT_EQ(lastLevel, 1);
    texture.Release();
}

}  // namespace
