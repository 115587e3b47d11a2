// The BMP reader on files built in the test: the pictures it accepts, the
// message and the record's state for every kind of refusal, and its safety on
// damaged and hostile headers (the sanitizer build runs these too).
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "game/assets/texture.h"
#include "platform/fake/platform_fake.h"
#include "tests/assets/bmp_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// The tests compare these with the box text for equality, so a changed accent, space or full stop
// in the reader's message fails here too.
const char kCannotOpen[] = "Soubor nelze otevřít!";
const char kCannotReadHeader[] = "Nelze přečíst hlavičku souboru!";
const char kNotBmp[] = "Soubor není platný BMP formát!";
const char kCannotReadInfo[] = "Nelze přečíst informace BMP!";
const char kOutOfMemory[] = "Nedostatek paměti!";

class BmpReaderTest : public ::testing::Test {
protected:
    // Clears the boxes recorded by an earlier test, because ExpectOneBox counts everything the
    // fake platform has recorded.
    void SetUp() override { FakeReset(); }
    // Frees the buffer of the last picture loaded; the tests that load in a loop count on each new
    // load to drop the one before.
    void TearDown() override { texture.Release(); }

    bool Load(const std::vector<uint8_t>& bytes) {
        return texture.LoadBmpFromMemory(bytes.data(), bytes.size());
    }

    // Exactly one box with the caption "Chyba" and the given text.
    void ExpectOneBox(const std::string& text) {
        // ASSERT leaves this helper at once, so an empty list is not indexed below; the calling
        // test itself carries on.
        ASSERT_EQ(Fake().errorBoxes.size(), 1u);
        EXPECT_EQ(Fake().errorBoxes[0].text, text);
        EXPECT_EQ(Fake().errorBoxes[0].caption, "Chyba");
    }

    // Value-initialised, so width, height and bitsPerPixel are 0 before the first load. The
    // refusals that expect 0 rely on that.
    Texture texture{};
};

// The file's B, G, R per pixel, bottom row first, in the order of the buffer.
std::vector<uint8_t> SwappedToRgb(std::vector<uint8_t> data, int width, int height) {
    // Works on its own copy, so the caller's file bytes stay as they were. At width 3 a row takes
    // 12 bytes: pixel (1, 1) starts at 12 + 3 = 15, bytes 15 and 17 change places, and the fill
    // bytes 9 to 11 of each row are left alone.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t at = RowBytes24(width) * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
            std::swap(data[at], data[at + 2]);
        }
    return data;
}

// Gives a different red for every pixel at the sizes used here, and keeps red (at most 108) below
// blue (at least 200), so a shifted pixel or a missing B, R swap shows up. Pixel (1, 0) is {26,
// 100, 201}. Much larger pictures would overflow the bytes.
Rgb Pattern(int x, int y) {
    return {static_cast<uint8_t>(10 + x * 16 + y), static_cast<uint8_t>(100 + y * 16 + x),
            static_cast<uint8_t>(200 + x + y)};
}

TEST_F(BmpReaderTest, FourByFourPictureBecomesRgbBottomRowFirst) {
    std::vector<uint8_t> filePixels = FilePixels24(4, 4, Pattern);
    ASSERT_TRUE(Load(BuildBmp(BmpSpec{}, filePixels)));

    EXPECT_TRUE(Fake().errorBoxes.empty());
    EXPECT_EQ(texture.GetWidth(), 4);
    EXPECT_EQ(texture.GetHeight(), 4);
    EXPECT_EQ(texture.bitsPerPixel, 24);
    // Four pixels of 3 bytes make 12-byte rows without fill, so 4 x 12 = 48. It is an ASSERT
    // because the lines below read through the pointer.
    ASSERT_EQ(texture.byteSize, 48u);
    // The file's first pixel is the bottom-left one, stored B, G, R.
    EXPECT_EQ(texture.pixels[0], Pattern(0, 0).r);
    EXPECT_EQ(texture.pixels[1], Pattern(0, 0).g);
    EXPECT_EQ(texture.pixels[2], Pattern(0, 0).b);
    std::vector<uint8_t> buffer(texture.pixels, texture.pixels + texture.byteSize);
    EXPECT_EQ(buffer, SwappedToRgb(filePixels, 4, 4));
    EXPECT_TRUE(texture.HasImage());
}

// Widths whose rows carry fill bytes: the buffer keeps the file's 4-byte rows,
// which is exactly what OpenGL unpacks, and only the pixels are swapped.
TEST_F(BmpReaderTest, RowsThatNeedFillBytesKeepTheirLayout) {
    // The rows hold 3, 6, 9, 15 and 21 pixel bytes and grow to 4, 8, 12, 16 and 24, which covers
    // one, two and three fill bytes.
    for (int width : {1, 2, 3, 5, 7}) {
        SCOPED_TRACE("width " + std::to_string(width));
        FakeReset();
        BmpSpec spec;
        spec.width = width;
        spec.height = 3;
        std::vector<uint8_t> filePixels = FilePixels24(width, 3, Pattern);
        // Non-zero fill bytes must not leak into neighbouring pixels.
        for (int y = 0; y < 3; ++y)
            for (size_t pad = static_cast<size_t>(width) * 3; pad < RowBytes24(width); ++pad)
                filePixels[RowBytes24(width) * static_cast<size_t>(y) + pad] = 0x5A;
        ASSERT_TRUE(Load(BuildBmp(spec, filePixels)));
        EXPECT_EQ(texture.byteSize, RowBytes24(width) * 3);
        std::vector<uint8_t> buffer(texture.pixels, texture.pixels + texture.byteSize);
        // The whole buffer is compared, fill included, so the 0x5A bytes must also arrive
        // unchanged and in place.
        EXPECT_EQ(buffer, SwappedToRgb(filePixels, width, 3));
        EXPECT_TRUE(Fake().errorBoxes.empty());
    }
}

// A palette or a longer info header moves the pixel data; the reader takes
// the 40 bytes it knows and the pixels from where the offset says.
TEST_F(BmpReaderTest, PixelsAreReadFromTheirOffset) {
    // 54 is the 14-byte file header plus the 40-byte info header; 122 and 138 follow from info
    // headers of 108 and 124 bytes; 1078 leaves room for a palette of 256 entries of 4 bytes after
    // the usual 54.
    for (uint32_t offset : {54u, 122u, 138u, 1078u}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        FakeReset();
        BmpSpec spec;
        spec.pixelOffset = offset;
        spec.infoHeaderSize = offset == 122 ? 108 : offset == 138 ? 124 : 40;
        std::vector<uint8_t> filePixels = FilePixels24(4, 4, Pattern);
        ASSERT_TRUE(Load(BuildBmp(spec, filePixels)));
        std::vector<uint8_t> buffer(texture.pixels, texture.pixels + texture.byteSize);
        EXPECT_EQ(buffer, SwappedToRgb(filePixels, 4, 4));
    }
}

TEST_F(BmpReaderTest, FileEndingInsideItsPixelsLoadsWithBlackForTheRest) {
    std::vector<uint8_t> filePixels = FilePixels24(4, 4, Pattern);
    // 0 leaves no pixel data at all, 1 a lone blue byte, 20 six whole pixels plus the blue and
    // green of the seventh, and 47 everything but the last red.
    for (size_t kept : {size_t{0}, size_t{1}, size_t{20}, size_t{47}}) {
        SCOPED_TRACE("pixel bytes kept " + std::to_string(kept));
        FakeReset();
        std::vector<uint8_t> cut(filePixels.begin(), filePixels.begin() + static_cast<long>(kept));
        ASSERT_TRUE(Load(BuildBmp(BmpSpec{}, cut)));
        EXPECT_TRUE(Fake().errorBoxes.empty());
        std::vector<uint8_t> padded = cut;
        // The zeros go in before the swap, as a pixel cut in half is still swapped: with one byte
        // kept, that blue value ends up at index 2, behind two zeros.
        padded.resize(48, 0);
        std::vector<uint8_t> buffer(texture.pixels, texture.pixels + texture.byteSize);
        EXPECT_EQ(buffer, SwappedToRgb(padded, 4, 4));
        EXPECT_TRUE(texture.HasImage());
    }
}

struct Refusal {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
    int32_t width;  // the fields stored before the failing step
    int32_t height;
    uint16_t bitsPerPixel;
};

// 48 bytes fill a 4 x 4 picture. Larger sizes can use them as well, since missing pixel data is no
// reason for refusal, which leaves the header as the only cause.
std::vector<uint8_t> WithHeader(BmpSpec spec) { return BuildBmp(spec, std::vector<uint8_t>(48, 7)); }

std::vector<Refusal> Refusals() {
    std::vector<uint8_t> good = SolidBmp(4, 4, {1, 2, 3});
    std::vector<uint8_t> notBm = good;
    notBm[0] = 'X';
    // 40 bytes hold the whole file header but only 26 of the 40 info bytes.
    std::vector<uint8_t> infoCut(good.begin(), good.begin() + 40);
    BmpSpec lowOffset;
    // One byte short of 54, the first offset that clears both headers.
    lowOffset.pixelOffset = 53;
    BmpSpec tinyOffset;
    tinyOffset.pixelOffset = 3;
    std::vector<uint8_t> offsetPastEnd = good;
    // The offset field at byte 10 is patched in the finished file. Setting it in the spec would
    // move the pixels along with it, and the offset would no longer lie outside the file.
    PutU32(offsetPastEnd, 10, static_cast<uint32_t>(good.size() + 1));
    std::vector<uint8_t> hugeOffset = good;
    PutU32(hugeOffset, 10, 0xFFFFFFFFu);
    auto spec = [](int32_t w, int32_t h, uint16_t bpp, uint32_t compression) {
        BmpSpec s;
        s.width = w;
        s.height = h;
        s.bitsPerPixel = bpp;
        s.compression = compression;
        return WithHeader(s);
    };
    // Rows with a header or offset error expect 0 in all three fields; the later ones expect the
    // refused values to be stored. Unusable dimensions count as a bad format, and only positive
    // but oversized ones as lack of memory. For the wrapping case, 0x55555556 x 3 is 0x100000002,
    // which 32 bits would cut down to 2.
    return {
        {"empty file", {}, kCannotReadHeader, 0, 0, 0},
        {"shorter than the file header", {'B', 'M', 1, 2, 3}, kCannotReadHeader, 0, 0, 0},
        {"13 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 13), kCannotReadHeader, 0, 0, 0},
        {"not B, M", notBm, kNotBmp, 0, 0, 0},
        {"info header cut short", infoCut, kCannotReadInfo, 0, 0, 0},
        {"pixel offset inside the info header", WithHeader(lowOffset), kCannotReadInfo, 0, 0, 0},
        {"pixel offset inside the file header", WithHeader(tinyOffset), kCannotReadInfo, 0, 0, 0},
        {"pixel offset past the end", offsetPastEnd, kCannotReadInfo, 0, 0, 0},
        {"pixel offset 0xFFFFFFFF", hugeOffset, kCannotReadInfo, 0, 0, 0},
        {"8 bits per pixel", spec(4, 4, 8, 0), kNotBmp, 4, 4, 8},
        {"32 bits per pixel", spec(4, 4, 32, 0), kNotBmp, 4, 4, 32},
        {"0 bits per pixel", spec(4, 4, 0, 0), kNotBmp, 4, 4, 0},
        {"compressed", spec(4, 4, 24, 1), kNotBmp, 4, 4, 24},
        {"top-down (negative height)", spec(4, -4, 24, 0), kNotBmp, 4, -4, 24},
        {"height INT_MIN", spec(4, INT_MIN, 24, 0), kNotBmp, 4, INT_MIN, 24},
        {"negative width", spec(-4, 4, 24, 0), kNotBmp, -4, 4, 24},
        {"width INT_MIN", spec(INT_MIN, 4, 24, 0), kNotBmp, INT_MIN, 4, 24},
        {"zero width", spec(0, 4, 24, 0), kNotBmp, 0, 4, 24},
        {"zero height", spec(4, 0, 24, 0), kNotBmp, 4, 0, 24},
        {"width 0x7FFFFFFF", spec(0x7FFFFFFF, 1, 24, 0), kOutOfMemory, 0x7FFFFFFF, 1, 24},
        {"both sides 0x7FFFFFFF", spec(0x7FFFFFFF, 0x7FFFFFFF, 24, 0), kOutOfMemory, 0x7FFFFFFF,
         0x7FFFFFFF, 24},
        // 32-bit wrap-around of width x 3 x height would give a small buffer.
        {"sizes that wrap in 32 bits", spec(0x55555556, 3, 24, 0), kOutOfMemory, 0x55555556, 3, 24},
        {"one row past the limit", spec(2048, 2731, 24, 0), kOutOfMemory, 2048, 2731, 24},
    };
}

TEST_F(BmpReaderTest, EveryRefusalShowsItsMessageAndKeepsNoPixels) {
    // All rows share one texture. Those expecting 0 come first, while the record still has its
    // initial zeros, so keep that order when adding cases.
    for (const Refusal& refusal : Refusals()) {
        SCOPED_TRACE(refusal.name);
        FakeReset();
        EXPECT_FALSE(Load(refusal.bytes));
        ExpectOneBox(refusal.message);
        EXPECT_EQ(texture.pixels, nullptr);
        EXPECT_EQ(texture.byteSize, 0u);
        EXPECT_EQ(texture.width, refusal.width);
        EXPECT_EQ(texture.height, refusal.height);
        EXPECT_EQ(texture.bitsPerPixel, refusal.bitsPerPixel);
        // The stored size can look perfectly usable after a refusal, such as 4 x 4 for the 8-bit
        // file, so HasImage must not go by width and height alone.
        EXPECT_FALSE(texture.HasImage());
    }
}

// The largest buffer the reader allows still loads (2048 x 2730 rows).
TEST_F(BmpReaderTest, PictureJustInsideTheLimitLoads) {
    BmpSpec spec;
    spec.width = 2048;
    spec.height = 2730;
    // A row is 2048 x 3 = 6144 bytes, giving 16773120 bytes for 2730 rows and 16779264 for 2731.
    // The two asserts pin the limit between them, so changing it fails here instead of quietly
    // moving the edge away from the test.
    ASSERT_LE(RowBytes24(2048) * 2730, kMaxPixelBytes);
    ASSERT_GT(RowBytes24(2048) * 2731, kMaxPixelBytes);
    // The file carries a single pixel, B, G, R = 9, 8, 7; the reader fills the rest with black,
    // which spares the test a file of 16 MB.
    ASSERT_TRUE(Load(BuildBmp(spec, {9, 8, 7})));
    EXPECT_TRUE(Fake().errorBoxes.empty());
    EXPECT_EQ(texture.pixels[0], 7);
    EXPECT_EQ(texture.pixels[2], 9);
    EXPECT_EQ(texture.pixels[texture.byteSize - 1], 0);
}

TEST_F(BmpReaderTest, LoadingAgainReplacesTheEarlierPicture) {
    ASSERT_TRUE(Load(SolidBmp(8, 8, {1, 2, 3})));
    // Set by hand to show that neither loading nor refusing touches the OpenGL name.
    texture.glName = 5;
    EXPECT_FALSE(Load(WithHeader([] {
        BmpSpec s;
        s.bitsPerPixel = 8;
        return s;
    }())));
    EXPECT_EQ(texture.pixels, nullptr);  // the old buffer is freed, not kept
    EXPECT_EQ(texture.glName, 5u);
    ASSERT_TRUE(Load(SolidBmp(4, 4, {4, 5, 6})));
    EXPECT_EQ(texture.byteSize, 48u);
    EXPECT_EQ(texture.pixels[0], 4);
}

TEST_F(BmpReaderTest, NullBytesAreAnEmptyFile) {
    // A size of 100 would be enough for both headers, so the null pointer itself has to cause the
    // refusal.
    EXPECT_FALSE(texture.LoadBmpFromMemory(nullptr, 100));
    ExpectOneBox(kCannotReadHeader);
}

// Random damage to a good file: whatever the bytes say, the reader either
// loads a whole picture or shows one message and keeps nothing.
TEST_F(BmpReaderTest, DamagedFilesNeverBreakTheReader) {
    std::vector<uint8_t> good = BuildBmp(
        [] {
            BmpSpec s;
            s.width = 5;
            s.height = 3;
            return s;
        }(),
        FilePixels24(5, 3, Pattern));
    // The fixed seed produces the same 2000 files on every run, so a failure can be repeated.
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after very few steps, and the % below would
        // depend on them, so they are dropped.
        return state >> 8;
    };
    for (int round = 0; round < 2000; ++round) {
        FakeReset();
        std::vector<uint8_t> bytes = good;
        int changes = 1 + static_cast<int>(next() % 6);
        for (int c = 0; c < changes; ++c) {
            // Mostly the headers, where the sizes and offsets live.
            size_t at = next() % 3 ? next() % 54 : next() % bytes.size();
            bytes[at] = static_cast<uint8_t>(next());
        }
        // About a quarter of the files are also cut, to any length from 0 up to the full size.
        if (next() % 4 == 0) bytes.resize(next() % (bytes.size() + 1));
        // Damage may hit only pixels or fill, so either outcome is allowed. The texture carries
        // over between rounds, so a refusal must also drop the picture loaded before it.
        bool loaded = Load(bytes);
        if (loaded) {
            EXPECT_TRUE(texture.HasImage());
            EXPECT_TRUE(Fake().errorBoxes.empty());
        } else {
            EXPECT_EQ(texture.pixels, nullptr);
            EXPECT_EQ(Fake().errorBoxes.size(), 1u);
        }
    }
}

// The file path: the same reader behind a file that is opened, read and closed.
class BmpFileTest : public BmpReaderTest {
protected:
    void SetUp() override {
        // The override hides the base version, so the fake platform has to be reset from here.
        BmpReaderTest::SetUp();
        ASSERT_TRUE(folder.Made());
        dir = folder.Path();
    }
    TempFolder folder{"bmp"};
    std::string dir;
};

TEST_F(BmpFileTest, FileLoadsLikeTheSameBytesInMemory) {
    std::vector<uint8_t> filePixels = FilePixels24(3, 2, Pattern);
    BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    std::vector<uint8_t> bytes = BuildBmp(spec, filePixels);
    // Two 12-byte rows make 24 bytes. With 19 left, the second row keeps two pixels and the blue
    // byte of its third.
    bytes.resize(bytes.size() - 5);  // ends inside the last row
    std::string path = dir + "/picture.bmp";
    ASSERT_TRUE(WriteBytes(path, bytes));

    ASSERT_TRUE(texture.LoadBmp(path.c_str()));
    // Copied out now, because the next Load replaces the buffer.
    std::vector<uint8_t> fromFile(texture.pixels, texture.pixels + texture.byteSize);
    ASSERT_TRUE(Load(bytes));
    std::vector<uint8_t> fromMemory(texture.pixels, texture.pixels + texture.byteSize);
    EXPECT_EQ(fromFile, fromMemory);
    EXPECT_TRUE(Fake().errorBoxes.empty());
}

TEST_F(BmpFileTest, FileFailuresShowTheirMessages) {
    struct Case {
        const char* name;
        std::string path;
        const char* message;
    };
    ASSERT_TRUE(WriteBytes(dir + "/short.bmp", {'B', 'M', 0}));
    // 60 bytes are enough for both headers, so only the missing B, M can be the reason for
    // refusal.
    ASSERT_TRUE(WriteBytes(dir + "/text.bmp", std::vector<uint8_t>(60, 'x')));
    // On Linux fopen can open a folder for reading and only the read fails, yet the folder must be
    // reported like a missing file.
    const Case cases[] = {
        {"missing", dir + "/missing.bmp", kCannotOpen},
        {"a folder", dir, kCannotOpen},
        {"three bytes", dir + "/short.bmp", kCannotReadHeader},
        {"not a bitmap", dir + "/text.bmp", kNotBmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeReset();
        EXPECT_FALSE(texture.LoadBmp(c.path.c_str()));
        ExpectOneBox(c.message);
        EXPECT_EQ(texture.pixels, nullptr);
    }
}

}  // namespace
