// WAV files made in the test: a plain PCM one and the malformed kinds a
// sound player must survive.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct WavShape {
    uint16_t format = 1;  // 1 PCM, 2 MS ADPCM, 0x11 IMA ADPCM
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t blockAlign = 4;
    uint16_t bits = 16;
};

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A RIFF WAVE with one format chunk and one data chunk holding `data`.
inline std::vector<uint8_t> MakeWav(const WavShape& shape, const std::vector<uint8_t>& data,
                                    uint32_t dataSizeField, bool withExtra = false) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLe(out, 0, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, withExtra ? 20 : 16, 4);
    PutLe(out, shape.format, 2);
    PutLe(out, shape.channels, 2);
    PutLe(out, shape.rate, 4);
    PutLe(out, shape.rate * shape.blockAlign, 4);
    PutLe(out, shape.blockAlign, 2);
    PutLe(out, shape.bits, 2);
    if (withExtra) {
        PutLe(out, 2, 2);   // extra bytes
        PutLe(out, 505, 2); // samples per block
    }
    PutTag(out, "data");
    PutLe(out, dataSizeField, 4);
    out.insert(out.end(), data.begin(), data.end());
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
}

// Interleaved 16-bit stereo noise that never repeats itself within a sound,
// so a run of its samples found in a recording marks one place only.
inline std::vector<uint8_t> ToneBytes(int frames, uint32_t seed, int16_t amplitude) {
    std::vector<uint8_t> bytes;
    uint32_t state = seed * 2654435761u + 1u;
    for (int i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        const int16_t v = static_cast<int16_t>(static_cast<int32_t>(state >> 16) % amplitude);
        for (int c = 0; c < 2; ++c) PutLe(bytes, static_cast<uint16_t>(v), 2);
    }
    return bytes;
}

inline std::vector<uint8_t> PlainWav(const std::vector<uint8_t>& data) {
    return MakeWav(WavShape{}, data, static_cast<uint32_t>(data.size()));
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
