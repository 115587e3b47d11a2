// kd_fuzz_seedgen: the hand-made edge files of the fuzz seed corpora, built
// byte by byte, plus the game's generated assets sorted into the corpora.
//
//   kd_fuzz_seedgen <seed folder>
//
// Expects <seed folder>/assets to hold the fourteen files of kd_assetgen and
// fills <seed folder>/{bmp,sound_file,settings,parameter_string}. The same program
// gives the same bytes on every run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// A string literal with its zero bytes, all but the terminating one.
template <size_t N>
std::string Literal(const char (&text)[N]) {
    // The length is passed by hand because a string built from a bare char pointer would stop at
    // the first zero byte.
    return std::string(text, N - 1);
}

// Appends the low bytes of value, lowest first, as BMP and WAV store their numbers. Higher bytes
// are dropped: 2835 in 4 bytes becomes 13 0B 00 00.
void Put(Bytes& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }
// Overwrites bytes already in place and never grows the vector, so at + bytes must not pass its
// end. Used for sizes known only once the rest is built.
void Poke(Bytes& out, size_t at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

bool Write(const fs::path& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // An empty seed counts as written, since 0 bytes asked for equals 0 bytes written.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its own result
    // counts too, because buffered bytes may fail to reach the disk only here.
    return std::fclose(file) == 0 && ok;
}

// ---------------------------------------------------------------- pictures

struct Bmp {
    // Width and height go into the header as they are, negative or zero included; only the number
    // of pixel bytes is worked out from a cleaned-up value.
    int32_t width = 4;
    int32_t height = 4;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t infoSize = 40;       // 12 (core), 40, 108 (V4) or 124 (V5)
    uint32_t paletteEntries = 0;  // four bytes each, after the info header
    int64_t pixelOffset = -1;     // -1: right after the header and palette
    int64_t pixelBytes = -1;      // -1: what the rows need
};

// Bytes in one row, rounded up to a multiple of four as BMP requires. Width 5 at 24 bits is 120
// bits, and (120 + 31) / 32 * 4 gives 16 bytes, one of them fill. A negative width counts as 0 and
// needs no bytes.
uint64_t Stride(int32_t width, uint16_t bits) {
    const uint64_t w = width < 0 ? 0 : static_cast<uint64_t>(width);
    return (w * bits + 31) / 32 * 4;
}

// A picture with a gradient in its pixel bytes, so seeds are not all zero.
Bytes MakeBmp(const Bmp& b) {
    Bytes out;
    PutText(out, "BM");
    Put(out, 0, 4);  // file size, set below
    Put(out, 0, 4);
    // 14 bytes of file header, then the info header and the palette: 54 for the default picture.
    const uint64_t headerEnd = 14 + b.infoSize + 4ull * b.paletteEntries;
    // A given offset is written even when it contradicts the layout; that contradiction is what
    // the offset seeds are for.
    Put(out, b.pixelOffset < 0 ? headerEnd : static_cast<uint64_t>(b.pixelOffset), 4);
    Put(out, b.infoSize, 4);
    // The 12-byte core header has 16-bit sizes and no fields for compression or palette length, so
    // larger values lose their upper half and those two settings are not stored.
    if (b.infoSize == 12) {
        Put(out, static_cast<uint16_t>(b.width), 2);
        Put(out, static_cast<uint16_t>(b.height), 2);
        Put(out, 1, 2);
        Put(out, b.bits, 2);
    } else {
        Put(out, static_cast<uint32_t>(b.width), 4);
        Put(out, static_cast<uint32_t>(b.height), 4);
        Put(out, 1, 2);
        Put(out, b.bits, 2);
        Put(out, b.compression, 4);
        Put(out, 0, 4);        // image size
        // The field counts pixels per metre, and 2835 of them make 72 per inch.
        Put(out, 2835, 4);     // 72 dpi
        Put(out, 2835, 4);
        Put(out, b.paletteEntries, 4);
        Put(out, 0, 4);
        // The V4 fields add 16 bytes of masks, 4 of colour space and 48 of zeros to the first 40,
        // which makes exactly 108. The V5 block below adds 16 more for 124.
        if (b.infoSize >= 108) {
            Put(out, 0x00FF0000, 4);  // red, green, blue, alpha masks
            Put(out, 0x0000FF00, 4);
            Put(out, 0x000000FF, 4);
            Put(out, 0xFF000000, 4);
            PutText(out, "BGRs");     // colour space
            out.resize(out.size() + 36 + 12, 0);  // end points, gamma
        }
        if (b.infoSize >= 124) {
            Put(out, 4, 4);  // intent
            Put(out, 0, 4);
            Put(out, 0, 4);
            Put(out, 0, 4);
        }
    }
    // The mask keeps the unused fourth byte of an entry zero. Entry 255 needs it: 255 * 0x010203
    // is 0x010100FD, stored as 0x0100FD.
    for (uint32_t i = 0; i < b.paletteEntries; ++i) Put(out, (i * 0x010203u) & 0xFFFFFF, 4);
    // Negated in 64 bits, because the positive of INT32_MIN does not fit in 32.
    const uint64_t rows = static_cast<uint64_t>(b.height < 0 ? -static_cast<int64_t>(b.height) : b.height);
    const uint64_t wanted = b.pixelBytes >= 0 ? static_cast<uint64_t>(b.pixelBytes)
                                              : Stride(b.width, b.bits) * rows;
    // Fills the gap between the headers and a later pixel offset with 0xEE, so that the pixels
    // really start where the header says. An offset inside the headers moves nothing, and one of 1
    // MiB or more stays a bare claim in the header.
    if (b.pixelOffset >= 0 && static_cast<uint64_t>(b.pixelOffset) > out.size() &&
        static_cast<uint64_t>(b.pixelOffset) < (1u << 20))
        out.resize(static_cast<size_t>(b.pixelOffset), 0xEE);
    // Stops at 1 MiB whatever the header claims, so a seed stays small.
    for (uint64_t i = 0; i < wanted && i < (1u << 20); ++i) out.push_back(static_cast<uint8_t>(i * 7 + i / 13));
    // Must come after the last append, as it stores the finished length in the file size field at
    // byte 2.
    Poke(out, 2, out.size(), 4);
    return out;
}

// A picture run-length encoded, 8 or 4 bits a pixel: a run, a literal run,
// end of line, a delta and the end of the picture.
Bytes MakeRle(uint16_t bits) {
    Bmp b;
    b.bits = bits;
    // In the BMP header 1 stands for RLE8 and 2 for RLE4.
    b.compression = bits == 8 ? 1 : 2;
    b.paletteEntries = bits == 8 ? 256 : 16;
    // Zero keeps MakeBmp from adding plain rows, so the encoded stream appended below starts right
    // at the pixel offset.
    b.pixelBytes = 0;
    Bytes out = MakeBmp(b);
    // Read at 8 bits: four pixels of colour 1, end of line, four literal pixels 1 2 3 4, end of
    // line, a move by one column and one row, two pixels of colour 5, end of picture.
    const uint8_t rle[] = {4, 1, 0, 0, 0, 4, 1, 2, 3, 4, 0, 0, 0, 2, 1, 1, 2, 5, 0, 1};
    out.insert(out.end(), rle, rle + sizeof rle);
    // MakeBmp set the file size before the stream was there, so it is set again. Byte 34 is the
    // image size field, 20 bytes into the info header.
    Poke(out, 2, out.size(), 4);
    Poke(out, 34, sizeof rle, 4);
    return out;
}

// Each seed is a copy of the plain 4x4 picture at 24 bits with one or a few fields changed, so a
// reader gets past the rest of the header and reaches the check for that field.
void Pictures(std::vector<std::pair<std::string, Bytes>>& seeds) {
    auto add = [&](const std::string& name, const Bmp& b) { seeds.push_back({name, MakeBmp(b)}); };
    Bmp b;
    add("plain-4x4.bmp", b);
    for (int32_t w : {1, 2, 3, 5, 7}) {  // rows that need fill bytes
        Bmp odd;
        odd.width = w;
        odd.height = 3;
        add("fill-" + std::to_string(w) + "x3.bmp", odd);
    }
    Bmp top = b;
    // A negative height means the rows are stored from the top down. MakeBmp still writes four
    // rows.
    top.height = -4;
    add("top-down.bmp", top);
    for (uint16_t bits : {1, 4, 8}) {
        Bmp pal = b;
        pal.bits = bits;
        // A full palette for the depth: 2, 16 or 256 entries.
        pal.paletteEntries = 1u << bits;
        add("palette-" + std::to_string(bits) + "bit.bmp", pal);
    }
    Bmp small = b;
    small.bits = 8;
    // Three colours where 8 bits can name 256. The pixel bytes run 0, 7, 14 and on, so only the
    // first of the 16 points inside the palette.
    small.paletteEntries = 3;
    add("palette-short.bmp", small);
    for (uint16_t bits : {0, 2, 16, 32, 48, 64, 0xFFFF}) {
        Bmp depth = b;
        depth.bits = bits;
        // Compression 3 is bit fields, which BMP defines for 16 and 32 bits a pixel; the other
        // depths stay at 0.
        if (bits == 16 || bits == 32) depth.compression = 3;
        add("depth-" + std::to_string(bits) + ".bmp", depth);
    }
    for (uint32_t size : {12u, 64u, 108u, 124u}) {
        Bmp header = b;
        header.infoSize = size;
        add("header-" + std::to_string(size) + ".bmp", header);
    }
    Bmp v5top = b;
    v5top.infoSize = 124;
    v5top.height = -4;
    add("header-124-top-down.bmp", v5top);
    seeds.push_back({"rle8.bmp", MakeRle(8)});
    seeds.push_back({"rle4.bmp", MakeRle(4)});
    // Only the field changes; the pixel bytes remain the plain 24-bit rows.
    for (uint32_t compression : {4u, 5u, 6u, 0xFFFFFFFFu}) {
        Bmp c = b;
        c.compression = compression;
        add("compression-" + std::to_string(compression) + ".bmp", c);
    }
    // Sizes at which 32-bit arithmetic goes wrong, and their neighbours. 65536 * 65536 wraps to 0,
    // and 0x55555556 pixels of 3 bytes wrap to 2. 2048x2048 is exactly 4194304 pixels, and
    // 2049x2048 is one column more.
    const struct {
        const char* name;
        int32_t width, height;
    } huge[] = {
        {"huge-65536x65536.bmp", 65536, 65536},   {"huge-2049x2048.bmp", 2049, 2048},
        {"huge-2048x2048.bmp", 2048, 2048},       {"huge-int-max.bmp", 0x7FFFFFFF, 0x7FFFFFFF},
        {"huge-width-wraps.bmp", 0x55555556, 1},  {"huge-int-min.bmp", INT32_MIN, INT32_MIN},
        {"zero-width.bmp", 0, 4},                 {"zero-height.bmp", 4, 0},
        {"negative-width.bmp", -4, 4},            {"one-by-one.bmp", 1, 1},
    };
    for (const auto& h : huge) {
        Bmp big = b;
        big.width = h.width;
        big.height = h.height;
        // A fixed 64 bytes in place of what the rows need, so the size is claimed by the header
        // alone. The zero and one-pixel pictures get the same 64.
        big.pixelBytes = 64;
        add(h.name, big);
    }
    // Offsets 0, 14 and 53 point into the 54 bytes of headers, while the pixels still follow at
    // 54. For 200 and 100000 MakeBmp pads the file up to the offset; 0xFFFFFFFF is over its limit
    // and gets no padding.
    const struct {
        const char* name;
        int64_t offset;
    } offsets[] = {{"offset-0.bmp", 0},        {"offset-14.bmp", 14},  {"offset-53.bmp", 53},
                   {"offset-200.bmp", 200},    {"offset-past-end.bmp", 100000},
                   {"offset-max.bmp", 0xFFFFFFFF}};
    for (const auto& o : offsets) {
        Bmp off = b;
        off.pixelOffset = o.offset;
        add(o.name, off);
    }
    // Cut short at each place the reader reads from.
    const Bytes whole = MakeBmp(b);
    // The whole file is 54 bytes of headers and 48 of pixels, so 53 and 101 each miss one byte. No
    // length may exceed 102, and the size field keeps saying 102 in every cut.
    for (size_t length : {0, 1, 2, 13, 14, 30, 53, 54, 60, 101}) {
        seeds.push_back({"truncated-" + std::to_string(length) + ".bmp",
                         Bytes(whole.begin(), whole.begin() + static_cast<long>(length))});
    }
    Bytes notBm = whole;
    notBm[0] = 'M';
    notBm[1] = 'B';
    seeds.push_back({"signature-mb.bmp", notBm});
}

// ------------------------------------------------------------------ sounds

struct Wav {
    // Fields go into the format chunk as given, without being checked against each other. A change
    // of channels or bits must therefore come with its own blockAlign unless the mismatch is
    // wanted.
    uint16_t format = 1;
    uint16_t channels = 2;
    uint32_t rate = 22050;
    uint16_t blockAlign = 4;
    uint16_t bits = 16;
    Bytes formatExtra;        // after the 16 bytes, with its own size field when set
    // Counts blocks of blockAlign bytes, so the data is frames * blockAlign long: 64 * 4 = 256
    // bytes by default. For ADPCM one such block holds many samples.
    uint32_t frames = 64;
    int64_t dataSizeField = -1;  // -1: the real size
    // -1: the file length less 8.
    int64_t riffSizeField = -1;
    bool dataFirst = false;
    bool listChunk = false;
    bool factChunk = false;
};

// The count is in bytes. Each byte depends on its index alone, so every run gives the same sound.
Bytes Samples(uint32_t count) {
    Bytes out;
    for (uint32_t i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>((i * 37) ^ (i >> 3)));
    return out;
}

// Builds every chunk on its own first, because a chunk's size stands in front of its content, then
// joins them: extra chunks, then format and data in the chosen order, and the RIFF size last.
Bytes MakeWav(const Wav& w) {
    Bytes format;
    Put(format, w.format, 2);
    Put(format, w.channels, 2);
    Put(format, w.rate, 4);
    // Multiplied in 64 bits and cut to the field's 4 by Put: a rate of 0xFFFFFFFF with 4-byte
    // blocks is stored as 0xFFFFFFFC.
    Put(format, static_cast<uint64_t>(w.rate) * w.blockAlign, 4);
    Put(format, w.blockAlign, 2);
    Put(format, w.bits, 2);
    // Plain PCM ends after 16 bytes. Only formats with extra bytes carry the size field, so
    // callers leave it out of formatExtra.
    if (!w.formatExtra.empty()) {
        Put(format, w.formatExtra.size(), 2);
        format.insert(format.end(), w.formatExtra.begin(), w.formatExtra.end());
    }
    const Bytes samples = Samples(w.frames * w.blockAlign);

    Bytes fmt, data, extra;
    PutText(fmt, "fmt ");
    Put(fmt, format.size(), 4);
    fmt.insert(fmt.end(), format.begin(), format.end());
    PutText(data, "data");
    // Only the field can be false; the real samples follow in full either way.
    Put(data, w.dataSizeField >= 0 ? static_cast<uint64_t>(w.dataSizeField) : samples.size(), 4);
    data.insert(data.end(), samples.begin(), samples.end());
    // RIFF chunks start at even offsets. The pad byte is not counted in the chunk's size.
    if (samples.size() & 1) data.push_back(0);
    if (w.listChunk) {
        PutText(extra, "LIST");
        Put(extra, 13, 4);
        PutText(extra, "INFOISFT\x05\0\0\0kd");
        extra.push_back(0);  // pad byte of the odd chunk
    }
    if (w.factChunk) {
        PutText(extra, "fact");
        Put(extra, 4, 4);
        Put(extra, w.frames, 4);
    }

    Bytes out;
    PutText(out, "RIFF");
    Put(out, 0, 4);
    PutText(out, "WAVE");
    const Bytes& first = w.dataFirst ? data : fmt;
    const Bytes& second = w.dataFirst ? fmt : data;
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), first.begin(), first.end());
    out.insert(out.end(), second.begin(), second.end());
    // The RIFF size leaves out its own 8-byte head: a default file of 300 bytes stores 292.
    Poke(out, 4, w.riffSizeField >= 0 ? static_cast<uint64_t>(w.riffSizeField) : out.size() - 8, 4);
    return out;
}

// Microsoft ADPCM: the seven standard coefficient pairs after the block size.
Bytes MsAdpcmExtra(uint16_t samplesPerBlock) {
    // Gives 32 bytes: samples per block, the number of pairs and seven pairs of 4 bytes. With the
    // 16 fixed bytes and the size field from MakeWav the format chunk is 50 long.
    Bytes extra;
    Put(extra, samplesPerBlock, 2);
    const int16_t pairs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    Put(extra, 7, 2);
    for (const auto& pair : pairs) {
        Put(extra, static_cast<uint16_t>(pair[0]), 2);
        Put(extra, static_cast<uint16_t>(pair[1]), 2);
    }
    return extra;
}

// Starts from a valid 16-bit stereo file, goes through the other encodings, then spoils one aspect
// at a time: sizes, chunk order, shape, format length, file length and signature.
void Sounds(std::vector<std::pair<std::string, Bytes>>& seeds) {
    auto add = [&](const std::string& name, const Wav& w) { seeds.push_back({name, MakeWav(w)}); };
    Wav w;
    add("pcm16-stereo.wav", w);
    Wav mono8 = w;
    mono8.channels = 1;
    mono8.bits = 8;
    mono8.blockAlign = 1;
    add("pcm8-mono.wav", mono8);
    Wav pcm24 = w;
    pcm24.bits = 24;
    pcm24.blockAlign = 6;
    add("pcm24.wav", pcm24);
    Wav float32 = w;
    float32.format = 3;
    float32.bits = 32;
    // Two channels of 4-byte floats.
    float32.blockAlign = 8;
    float32.factChunk = true;
    add("float32.wav", float32);
    // Format 6 is A-law and 7 is mu-law, both one byte a sample, so the 8-bit mono shape fits.
    for (uint16_t law : {6, 7}) {
        Wav g = mono8;
        g.format = law;
        g.factChunk = true;
        add(law == 6 ? "alaw.wav" : "mulaw.wav", g);
    }
    Wav ms = w;
    ms.format = 2;
    ms.channels = 1;
    ms.bits = 4;
    ms.blockAlign = 256;
    ms.frames = 2;
    // 500 is what a mono block of 256 bytes holds: 7 bytes of head with two samples in them, then
    // 249 bytes of two samples each.
    ms.formatExtra = MsAdpcmExtra(500);
    ms.factChunk = true;
    add("adpcm-ms.wav", ms);
    Wav msBadBlock = ms;
    // Claims 65535 samples in the same 256-byte block.
    msBadBlock.formatExtra = MsAdpcmExtra(0xFFFF);
    add("adpcm-ms-bad-block.wav", msBadBlock);
    Wav ima = w;
    ima.format = 0x11;
    ima.channels = 2;
    ima.bits = 4;
    ima.blockAlign = 512;
    ima.frames = 2;
    Bytes imaExtra;
    Put(imaExtra, 1017, 2);
    ima.formatExtra = imaExtra;
    ima.factChunk = true;
    add("adpcm-ima.wav", ima);
    Wav extensible = w;
    extensible.format = 0xFFFE;
    Bytes ext;
    Put(ext, 16, 2);           // valid bits
    Put(ext, 3, 4);            // channel mask
    // The first two bytes of the 16-byte GUID hold the plain format tag; the 14 below are its
    // fixed tail. With the bits and mask this makes the 22 extra bytes the extensible format calls
    // for.
    Put(ext, 1, 2);            // PCM sub-format GUID
    const uint8_t guid[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    ext.insert(ext.end(), guid, guid + sizeof guid);
    extensible.formatExtra = ext;
    add("extensible.wav", extensible);

    // Each row falsifies one field and leaves the other at -1, its real value. The data is really
    // 256 bytes, so 255 plus its pad byte still ends at the end of the file; a RIFF size of 4
    // covers only the word WAVE.
    const struct {
        const char* name;
        int64_t dataSize, riffSize;
    } sizes[] = {
        {"data-size-ffffffff.wav", 0xFFFFFFFF, -1}, {"data-size-past-end.wav", 100000, -1},
        {"data-size-zero.wav", 0, -1},              {"data-size-odd.wav", 255, -1},
        {"riff-size-large.wav", -1, 0x7FFFFFFF},    {"riff-size-small.wav", -1, 4},
    };
    for (const auto& s : sizes) {
        Wav bad = w;
        bad.dataSizeField = s.dataSize;
        bad.riffSizeField = s.riffSize;
        add(s.name, bad);
    }
    Wav dataFirst = w;
    dataFirst.dataFirst = true;
    add("data-before-format.wav", dataFirst);
    Wav list = w;
    list.listChunk = true;
    add("list-chunk.wav", list);
    // The bits stay at 16. 255 channels of 2 bytes agree with the block of 510, while a block of 0
    // also leaves the data chunk empty.
    const struct {
        const char* name;
        uint16_t channels;
        uint32_t rate;
        uint16_t blockAlign;
    } shapes[] = {{"channels-0.wav", 0, 22050, 4},
                  {"rate-0.wav", 2, 0, 4},
                  {"block-align-0.wav", 2, 22050, 0},
                  {"channels-255.wav", 255, 22050, 510},
                  {"rate-huge.wav", 2, 0xFFFFFFFF, 4}};
    for (const auto& s : shapes) {
        Wav odd = w;
        odd.channels = s.channels;
        odd.rate = s.rate;
        odd.blockAlign = s.blockAlign;
        add(s.name, odd);
    }
    // A format chunk that claims more than the file has.
    Bytes hugeFormat = MakeWav(w);
    // Byte 16 is the format chunk's size only while no extra chunk stands in front of it. Added to
    // the body's offset 20 in 32 bits, this value wraps to 18, back before the body.
    Poke(hugeFormat, 16, 0xFFFFFFFE, 4);
    seeds.push_back({"format-size-huge.wav", hugeFormat});
    Bytes shortFormat = MakeWav(w);
    // Less than the 16 bytes PCM needs; a reader that steps on by this size lands at byte 28,
    // still among the format fields.
    Poke(shortFormat, 16, 8, 4);
    seeds.push_back({"format-size-short.wav", shortFormat});
    const Bytes whole = MakeWav(w);
    // The cuts fall at or near the borders: RIFF head up to 12, format body from 20 to 36, samples
    // from 44. The last keeps 16 of the 256 sample bytes.
    for (size_t length : {0, 4, 11, 12, 20, 35, 43, 44, 60}) {
        seeds.push_back({"truncated-" + std::to_string(length) + ".wav",
                         Bytes(whole.begin(), whole.begin() + static_cast<long>(length))});
    }
    Bytes rifx = whole;
    // RIFX marks big-endian files, but the numbers here stay little-endian. The RF64 seed likewise
    // changes the signature alone.
    rifx[3] = 'X';
    seeds.push_back({"rifx.wav", rifx});
    Bytes rf64 = whole;
    rf64[0] = 'R';
    rf64[1] = 'F';
    rf64[2] = '6';
    rf64[3] = '4';
    seeds.push_back({"rf64.wav", rf64});
}

// --------------------------------------------------------------- settings

void Settings(std::vector<std::pair<std::string, Bytes>>& seeds) {
    // The settings target allows resolution items from -1 to 4 and opponents from 0 to 31, so
    // all-off.ini holds both upper limits and out-of-range.ini passes both. 2147483648 is one more
    // than a 32-bit int can hold. A text with a zero byte must go through Literal, or it ends
    // there.
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"empty.ini", ""},
        {"written.ini", "[Grafika]\n3DAccel=ON\nRozliseni=1\n\n[Zvuk]\nEfekty=ON\n\n[Hra]\nOponenti=4\n"},
        {"all-off.ini", "[Grafika]\n3DAccel=OFF\nRozliseni=4\n[Zvuk]\nEfekty=OFF\n[Hra]\nOponenti=31\n"},
        {"lower-case.ini", "[grafika]\n3daccel=on\nrozliseni=2\n[ZVUK]\nEFEKTY=On\n"},
        {"crlf.ini", "[Grafika]\r\n3DAccel=OFF\r\nRozliseni=3\r\n[Hra]\r\nOponenti=9\r\n"},
        {"cr-only.ini", "[Grafika]\r3DAccel=OFF\rRozliseni=3\r"},
        {"bom.ini", "\xEF\xBB\xBF[Grafika]\n3DAccel=OFF\n"},
        {"no-final-newline.ini", "[Hra]\nOponenti=12"},
        {"comments.ini", "; nastavení\n# other\n[Grafika] ; graphics\n3DAccel = ON ; yes\n;Rozliseni=2\n"},
        {"blanks.ini", "  [ Grafika ]  \n\t3DAccel\t=\tOFF\t\n Rozliseni =  +3 \n[Hra]\nOponenti= -7\n"},
        {"out-of-range.ini", "[Grafika]\nRozliseni=9\n[Hra]\nOponenti=40\n"},
        {"numbers.ini", "[Grafika]\nRozliseni=2147483648\n[Hra]\nOponenti=-2147483648\n"},
        {"not-numbers.ini", "[Grafika]\nRozliseni=3x\n[Hra]\nOponenti=0x10\n"},
        {"duplicates.ini", "[Hra]\nOponenti=3\nOponenti=9\n[Hra]\nOponenti=20\n[Grafika]\n3DAccel=OFF\n[Grafika]\n3DAccel=ON\n"},
        {"no-equals.ini", "[Grafika]\n3DAccel\nRozliseni\n=5\n"},
        {"unclosed-section.ini", "[Grafika\n3DAccel=OFF\n[Hra]\nOponenti=2\n"},
        {"key-before-section.ini", "Oponenti=5\n[Hra]\n"},
        {"equals-in-value.ini", "[Grafika]\n3DAccel==ON\nRozliseni=1=2\n"},
        {"multiline.ini", "[Grafika]\n3DAccel=<<<END\nON\nEND\n"},
        {"windows-1250.ini", "[Grafika]\n3DAccel=ON\n; Nastaven\xED hry: \x9A\xE8\xF8\n"},
        {"nul-byte.ini", Literal("[Grafika]\n3DAccel=OFF\n\0[Hra]\nOponenti=8\n")},
        {"empty-values.ini", "[Grafika]\n3DAccel=\nRozliseni=\n[Hra]\nOponenti=\n"},
        {"sections-only.ini", "[Grafika]\n[Zvuk]\n[Hra]\n"},
        {"long-line.ini", "[Hra]\nOponenti=" + std::string(5000, '7') + "\n"},
    };
    for (const auto& f : files) seeds.push_back({f.name, Bytes(f.text.begin(), f.text.end())});
}

// ------------------------------------------------------- parameter strings

void ParameterStrings(std::vector<std::pair<std::string, Bytes>>& seeds) {
    // Whole command lines, program name first; in the argv seeds zero bytes part the arguments.
    // Some literals are split since an escape would swallow the next character: \x82 the A, \0 the
    // 2. The bottle byte \x82 is -126 when signed, giving -191 after taking off 'A', but 65 when
    // read unsigned.
    const struct {
        const char* name;
        std::string line;
    } lines[] = {
        {"default.txt", "Kelvadro.exe 2_AFA"},
        {"all-max.txt", "Kelvadro.exe 5_NaN"},
        {"player-alone.txt", "Kelvadro 3HNBN"},
        {"bottle-zero.txt", "Kelvadro 0_AAA"},
        {"no-string.txt", "Kelvadro.exe"},
        {"trailing-blank.txt", "Kelvadro.exe 2_AFA "},
        {"many-blanks.txt", "Kelvadro.exe \t\x01\x1f 1_AEA"},
        {"quoted.txt", "\"C:\\Hry\\My Games\\Kelvadro.exe\" 4_AFA"},
        {"quoted-no-blank.txt", "\"Kelvadro.exe\"1_AEA"},
        {"quote-never-closed.txt", "\"Kelvadro.exe 1_AEA"},
        {"signed-bytes.txt", "Kelvadro \x80_A\x7f" "A"},
        {"resolution-6.txt", "Kelvadro 6_AFA"},
        {"bottles-65.txt", "Kelvadro 2_A\x82" "A"},
        {"argv.txt", Literal("Kelvadro\0" "2_AFA")},
        {"argv-split.txt", Literal("/opt/my games/Kelvadro\0" "2_A\0" "FA")},
        {"argv-blank.txt", Literal("Kelvadro\0" "2_AFA ")},
    };
    for (const auto& l : lines) seeds.push_back({l.name, Bytes(l.line.begin(), l.line.end())});
}

bool WriteAll(const fs::path& folder, const std::vector<std::pair<std::string, Bytes>>& seeds) {
    bool ok = true;
    // Write stands before ok, so the remaining seeds are still written after one fails. The folder
    // must already exist, as fopen does not create it.
    for (const auto& seed : seeds) ok = Write(folder / seed.first, seed.second) && ok;
    return ok;
}

// The generated assets go to the corpus of their kind, as they are.
bool SortAssets(const fs::path& root) {
    std::error_code error;
    int copied = 0;
    // If the folder cannot be opened, the error overload gives an empty range; nothing is copied
    // and the count below reports it.
    for (const auto& entry : fs::directory_iterator(root / "assets", error)) {
        const std::string extension = entry.path().extension().string();
        const char* kind = extension == ".bmp" ? "bmp" : extension == ".wav" ? "sound_file" : nullptr;
        // Files with other extensions are passed over and not counted. The comparison is
        // case-sensitive.
        if (!kind) continue;
        // The prefix keeps an asset from replacing a hand-made seed of the same name, and
        // overwriting lets the program run again over its own output.
        fs::copy_file(entry.path(), root / kind / ("asset-" + entry.path().filename().string()),
                      fs::copy_options::overwrite_existing, error);
        if (error) return false;
        ++copied;
    }
    // Too many pictures and sounds fail as well as too few, so this number must change together
    // with the set of assets.
    return copied == 14;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_fuzz_seedgen <seed folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::pair<std::string, Bytes>> bmp, sound, settings, parameters;
    Pictures(bmp);
    Sounds(sound);
    Settings(settings);
    ParameterStrings(parameters);
    // Unlike the seeds within one folder, the folders stop at the first failure: those after it
    // are not written.
    bool ok = WriteAll(root / "bmp", bmp) && WriteAll(root / "sound_file", sound) &&
              WriteAll(root / "settings", settings) && WriteAll(root / "parameter_string", parameters);
    // Runs even when the seeds failed, so both problems show in one run. The message also appears
    // when a copy failed, not only for a wrong count.
    if (!SortAssets(root)) {
        std::fprintf(stderr, "kd_fuzz_seedgen: expected the 14 generated assets in %s/assets\n", argv[1]);
        ok = false;
    }
    // 1 means something was not written or copied; 2, above, is kept for wrong usage.
    return ok ? 0 : 1;
}
