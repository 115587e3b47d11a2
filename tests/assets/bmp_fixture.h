// BMP files built byte by byte for the reader and render tests, so every test
// states exactly what the file holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct BmpSpec {
    int32_t width = 4;
    int32_t height = 4;
    uint16_t bitsPerPixel = 24;
    uint32_t pixelOffset = 54;
    uint32_t compression = 0;
    uint32_t infoHeaderSize = 40;  // what the file says; the reader does not look
};

inline void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// File header, info header, filler bytes (0xEE) up to the pixel-data offset,
// then the pixel bytes as given.
inline std::vector<uint8_t> BuildBmp(const BmpSpec& spec, const std::vector<uint8_t>& pixelData) {
    size_t start = spec.pixelOffset < 54 ? 54 : spec.pixelOffset;
    std::vector<uint8_t> file(start, 0xEE);
    file[0] = 'B';
    file[1] = 'M';
    PutU32(file, 2, static_cast<uint32_t>(start + pixelData.size()));
    PutU32(file, 6, 0);
    PutU32(file, 10, spec.pixelOffset);
    PutU32(file, 14, spec.infoHeaderSize);
    PutU32(file, 18, static_cast<uint32_t>(spec.width));
    PutU32(file, 22, static_cast<uint32_t>(spec.height));
    PutU16(file, 26, 1);
    PutU16(file, 28, spec.bitsPerPixel);
    PutU32(file, 30, spec.compression);
    for (size_t i = 34; i < 54; ++i) file[i] = 0;
    file.insert(file.end(), pixelData.begin(), pixelData.end());
    return file;
}

struct Rgb {
    uint8_t r, g, b;
};

inline size_t RowBytes24(int width) { return (static_cast<size_t>(width) * 3 + 3) & ~size_t{3}; }

// 24-bit pixel rows as a file stores them: bottom row first, B G R, each row
// padded with zeros to 4 bytes. colour(x, y) counts y from the bottom.
inline std::vector<uint8_t> FilePixels24(int width, int height,
                                         const std::function<Rgb(int, int)>& colour) {
    std::vector<uint8_t> data(RowBytes24(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb c = colour(x, y);
            size_t at = RowBytes24(width) * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
            data[at] = c.b;
            data[at + 1] = c.g;
            data[at + 2] = c.r;
        }
    }
    return data;
}

inline std::vector<uint8_t> SolidBmp(int width, int height, Rgb colour) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    return BuildBmp(spec, FilePixels24(width, height, [colour](int, int) { return colour; }));
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    return std::fclose(file) == 0 && written == bytes.size();
}
