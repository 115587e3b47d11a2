// The BMP reader and the upload of a picture to OpenGL.
//
// The reader takes 24-bit uncompressed bottom-up pictures and nothing else.
// Whatever the header claims, it stores exactly the 40-byte info header, never
// trusts the pixel-data offset beyond the file's end, computes sizes in 64
// bits, keeps the buffer to kMaxPixelBytes, and lays the pixels out exactly as
// glTexImage2D reads them (three bytes a pixel, rows padded to four bytes), so
// the upload can never read past the buffer. Where the file ends inside its
// pixel data the rest of the picture is black.
#include "game/assets/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/assets/error_report.h"
#include "platform/platform.h"

namespace {

constexpr TextId kCannotOpen = TextId::CannotOpenFile;          // "Soubor nelze otevřít!"
constexpr TextId kCannotReadHeader = TextId::CannotReadFileHeader;  // "Nelze přečíst hlavičku souboru!"
constexpr TextId kNotBmp = TextId::NotBmp;                        // "Soubor není platný BMP formát!"
constexpr TextId kCannotReadInfo = TextId::CannotReadBmpInfo;     // "Nelze přečíst informace BMP!"
constexpr TextId kOutOfMemory = TextId::OutOfMemory;              // "Nedostatek paměti!"

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Where the bytes come from: a file opened by LoadBmp, or memory handed in.
struct BmpSource {
    const uint8_t* bytes;
    FILE* file;
    uint64_t size;

    // Copies up to count bytes from offset; returns how many it copied.
    size_t ReadAt(uint64_t offset, void* destination, size_t count) const {
        if (offset >= size) return 0;
        if (count > size - offset) count = static_cast<size_t>(size - offset);
        if (bytes) {
            std::memcpy(destination, bytes + offset, count);
            return count;
        }
        if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return 0;
        return std::fread(destination, 1, count, file);
    }
};

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t ReadS32(const uint8_t* p) {
    uint32_t value = ReadU32(p);
    int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

bool Fail(TextId text) {
    ReportError(text);
    return false;
}

// Turns the file's B, G, R into R, G, B, row by row so the padding stays put.
void SwapRedAndBlue(uint8_t* pixels, uint64_t rowBytes, int32_t width, int32_t height) {
    for (int32_t row = 0; row < height; ++row) {
        uint8_t* p = pixels + static_cast<uint64_t>(row) * rowBytes;
        for (int32_t column = 0; column < width; ++column, p += 3) {
            uint8_t blue = p[0];
            p[0] = p[2];
            p[2] = blue;
        }
    }
}

// The file's size without disturbing anything but the position; false if the
// stream cannot tell (not a regular file).
bool FileSize(FILE* file, uint64_t* size) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long end = std::ftell(file);
    if (end < 0) return false;
    *size = static_cast<uint64_t>(end);
    return true;
}

}  // namespace

uint64_t BmpRowBytes(int32_t width) {
    if (width <= 0) return 0;
    return (static_cast<uint64_t>(width) * 3 + 3) & ~static_cast<uint64_t>(3);
}

// The steps after the file is open; the record has been cleared by the caller.
static bool ParseBmp(Texture* texture, const BmpSource& source) {
    uint8_t fileHeader[kFileHeaderSize];
    if (source.ReadAt(0, fileHeader, sizeof fileHeader) != sizeof fileHeader)
        return Fail(kCannotReadHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') return Fail(kNotBmp);

    // The info block runs from byte 14 to the pixel data; it has to hold the
    // whole 40-byte info header, and the pixel data cannot start past the end.
    uint32_t pixelOffset = ReadU32(fileHeader + 10);
    if (pixelOffset < kFileHeaderSize + kInfoHeaderSize || pixelOffset > source.size)
        return Fail(kCannotReadInfo);
    uint8_t info[kInfoHeaderSize];
    if (source.ReadAt(kFileHeaderSize, info, sizeof info) != sizeof info)
        return Fail(kCannotReadInfo);

    texture->width = ReadS32(info + 4);
    texture->height = ReadS32(info + 8);
    texture->bitsPerPixel = ReadU16(info + 14);
    uint32_t compression = ReadU32(info + 16);
    if (texture->bitsPerPixel != 24 || compression != 0 || texture->width <= 0 ||
        texture->height <= 0)
        return Fail(kNotBmp);

    uint64_t rowBytes = BmpRowBytes(texture->width);
    uint64_t byteSize = rowBytes * static_cast<uint64_t>(texture->height);
    if (byteSize > kMaxPixelBytes) return Fail(kOutOfMemory);
    texture->byteSize = static_cast<uint32_t>(byteSize);

    // Zero-filled, so a file that ends early leaves black, not stale memory.
    texture->pixels = static_cast<uint8_t*>(std::calloc(texture->byteSize, 1));
    if (!texture->pixels) return Fail(kOutOfMemory);
    source.ReadAt(pixelOffset, texture->pixels, texture->byteSize);
    SwapRedAndBlue(texture->pixels, rowBytes, texture->width, texture->height);
    return true;
}

// Forgets any earlier picture of this record; the texture name stays.
static void ClearPicture(Texture* texture) {
    texture->Release();
    texture->bitsPerPixel = 0;
    texture->width = 0;
    texture->height = 0;
    texture->byteSize = 0;
}

bool Texture::LoadBmp(const char* fileName) {
    ClearPicture(this);
    // A folder cannot be opened as a file, though some systems let fopen
    // open one for reading.
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) return Fail(kCannotOpen);
    FILE* file = std::fopen(fileName, "rb");
    if (!file) return Fail(kCannotOpen);
    BmpSource source{nullptr, file, 0};
    uint8_t probe[kFileHeaderSize];
    bool ok;
    // The header comes first so that a short or unreadable file says so
    // before anything else is asked of it.
    if (std::fread(probe, 1, sizeof probe, file) != sizeof probe || !FileSize(file, &source.size))
        ok = Fail(kCannotReadHeader);
    else
        ok = ParseBmp(this, source);
    std::fclose(file);
    return ok;
}

bool Texture::LoadBmpFromMemory(const uint8_t* data, size_t size) {
    ClearPicture(this);
    static const uint8_t kNothing[1] = {0};
    BmpSource source{data ? data : kNothing, nullptr, data ? size : 0};
    return ParseBmp(this, source);
}

bool Texture::HasImage() const {
    return pixels && bitsPerPixel == 24 && width > 0 && height > 0 &&
           static_cast<uint64_t>(byteSize) >= BmpRowBytes(width) * static_cast<uint64_t>(height);
}

void Texture::Upload(uint32_t name, int minFilter, int magFilter, int wrapS, int wrapT,
                     int envMode) {
    glName = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);

    // A record without a usable picture becomes the empty texture: surfaces
    // drawn with it show their colour alone, and OpenGL reads no buffer.
    if (!HasImage()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        return;
    }
    bool mipmapped = minFilter == GL_NEAREST_MIPMAP_NEAREST ||
                     minFilter == GL_LINEAR_MIPMAP_NEAREST ||
                     minFilter == GL_NEAREST_MIPMAP_LINEAR || minFilter == GL_LINEAR_MIPMAP_LINEAR;
    if (mipmapped)
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}

void Texture::Release() {
    std::free(pixels);
    pixels = nullptr;
}
