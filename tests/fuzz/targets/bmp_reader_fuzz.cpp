// Fuzz target: the BMP reader on any bytes.
//
// Besides surviving the bytes, a picture the reader accepts must hold every
// byte that glTexImage2D reads for its width and height (three bytes a pixel,
// rows at the unpack alignment of 4), by its recorded size and by
// AddressSanitizer's map of the heap. Its pixels must be the file's, red and
// blue exchanged, black where the file ends early. A refused file leaves no
// buffer and exactly one message box with one of the reader's texts. The
// same bytes read from a file give the same record and message.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "game/assets/texture.h"
#include "platform/fake/platform_fake.h"

namespace {

const char* const kMessages[] = {
    "Soubor nelze otevřít!",          "Nelze přečíst hlavičku souboru!",
    "Soubor není platný BMP formát!", "Nelze přečíst informace BMP!",
    "Nedostatek paměti!",
};

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool KnownMessage(const std::string& text) {
    for (const char* message : kMessages)
        if (text == message) return true;
    return false;
}

// Bytes glTexImage2D reads for a GL_RGB, GL_UNSIGNED_BYTE image at an unpack
// alignment of 4: every row but the last padded, the last one not.
uint64_t UploadReads(int32_t width, int32_t height) {
    const uint64_t row = static_cast<uint64_t>(width) * 3;
    const uint64_t stride = (row + 3) / 4 * 4;
    return stride * static_cast<uint64_t>(height - 1) + row;
}

// Every byte the upload would read must belong to the buffer: the record's
// own size says so, and AddressSanitizer's map of the heap agrees.
void CheckUploadedBytes(const Texture& texture) {
    const uint64_t reads = UploadReads(texture.width, texture.height);
    KD_FUZZ_CHECK(reads <= texture.byteSize, "upload reads %llu bytes of a %u-byte buffer (%d x %d)",
                  static_cast<unsigned long long>(reads), texture.byteSize, texture.width,
                  texture.height);
    const void* outside = __asan_region_is_poisoned(texture.pixels, reads);
    KD_FUZZ_CHECK(outside == nullptr, "the upload would read byte %td, outside the buffer",
                  static_cast<const uint8_t*>(outside) - texture.pixels);
}

bool AllZero(const uint8_t* bytes, uint64_t count) {
    static const uint8_t kZeros[65536] = {};
    for (uint64_t done = 0; done < count; done += sizeof kZeros) {
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(count - done, sizeof kZeros));
        if (std::memcmp(bytes + done, kZeros, chunk) != 0) return false;
    }
    return true;
}

// The pixels as the file has them: rows from the pixel-data offset, B G R
// turned to R G B, padding bytes as stored, zero past the file's end.
void CheckPixels(const Texture& texture, const uint8_t* data, size_t size) {
    const uint64_t offset = U32(data + 10);
    const uint64_t stride = (static_cast<uint64_t>(texture.width) * 3 + 3) / 4 * 4;
    KD_FUZZ_CHECK(texture.byteSize == stride * static_cast<uint64_t>(texture.height),
                  "byteSize %u for %d x %d", texture.byteSize, texture.width, texture.height);
    auto fileByte = [&](uint64_t at) -> uint8_t { return offset + at < size ? data[offset + at] : 0; };
    const uint64_t pixelBytes = static_cast<uint64_t>(texture.width) * 3;
    const uint64_t covered = offset < size ? size - offset : 0;
    for (uint64_t rowStart = 0; rowStart < texture.byteSize; rowStart += stride) {
        if (rowStart >= covered) {
            KD_FUZZ_CHECK(AllZero(texture.pixels + rowStart, texture.byteSize - rowStart),
                          "bytes past the file's end are not black");
            break;
        }
        for (uint64_t at = 0; at < stride; ++at) {
            // Within a pixel the first and third bytes change places.
            const uint64_t from = at < pixelBytes ? at - at % 3 + 2 - at % 3 : at;
            const uint8_t expected = fileByte(rowStart + from);
            KD_FUZZ_CHECK(texture.pixels[rowStart + at] == expected,
                          "pixel byte %llu is %u, file says %u",
                          static_cast<unsigned long long>(rowStart + at),
                          texture.pixels[rowStart + at], expected);
        }
    }
}

struct Outcome {
    bool ok;
    std::string message;
};

Outcome Finish(bool ok, const Texture& texture) {
    const auto& boxes = Fake().errorBoxes;
    if (ok) {
        KD_FUZZ_CHECK(boxes.empty(), "a message box for an accepted picture: %s", boxes[0].text.c_str());
        KD_FUZZ_CHECK(texture.HasImage(), "accepted without an image");
        return {true, ""};
    }
    KD_FUZZ_CHECK(boxes.size() == 1, "%zu message boxes for one refusal", boxes.size());
    KD_FUZZ_CHECK(boxes[0].caption == "Chyba", "caption %s", boxes[0].caption.c_str());
    KD_FUZZ_CHECK(KnownMessage(boxes[0].text), "unknown message %s", boxes[0].text.c_str());
    KD_FUZZ_CHECK(texture.pixels == nullptr, "a refused picture kept a buffer");
    KD_FUZZ_CHECK(!texture.HasImage(), "a refused picture would be uploaded");
    return {false, boxes[0].text};
}

// The texts the format's first bytes decide, whatever the reader does later.
void CheckEarlyMessages(const Outcome& outcome, const uint8_t* data, size_t size) {
    if (size < 14) {
        KD_FUZZ_CHECK(!outcome.ok && outcome.message == "Nelze přečíst hlavičku souboru!",
                      "a %zu-byte file gave '%s'", size, outcome.message.c_str());
    } else if (data[0] != 'B' || data[1] != 'M') {
        KD_FUZZ_CHECK(!outcome.ok && outcome.message == "Soubor není platný BMP formát!",
                      "no BM signature gave '%s'", outcome.message.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file("fuzz.bmp");

    FakeReset();
    Texture fromMemory{};
    const Outcome memory = Finish(fromMemory.LoadBmpFromMemory(data, size), fromMemory);
    CheckEarlyMessages(memory, data, size);
    if (memory.ok) {
        CheckUploadedBytes(fromMemory);
        CheckPixels(fromMemory, data, size);
    }

    file.Fill(data, size);
    FakeReset();
    Texture fromFile{};
    const Outcome disk = Finish(fromFile.LoadBmp(file.Path()), fromFile);
    KD_FUZZ_CHECK(disk.ok == memory.ok && disk.message == memory.message,
                  "file and memory disagree: '%s' / '%s'", disk.message.c_str(), memory.message.c_str());
    KD_FUZZ_CHECK(fromFile.width == fromMemory.width && fromFile.height == fromMemory.height &&
                      fromFile.bitsPerPixel == fromMemory.bitsPerPixel &&
                      fromFile.byteSize == fromMemory.byteSize,
                  "file and memory give different sizes");
    if (memory.ok)
        KD_FUZZ_CHECK(std::memcmp(fromFile.pixels, fromMemory.pixels, fromMemory.byteSize) == 0,
                      "file and memory give different pixels");

    fromMemory.Release();
    fromFile.Release();
    return 0;
}
