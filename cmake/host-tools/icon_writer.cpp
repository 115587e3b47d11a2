// kd_icon_writer: the programs' Windows icon file, drawn by the asset
// generator's icon code at each size the shell asks for (16 to 48 pixels),
// so no size is a scaled copy of another.
//
//   kd_icon_writer <icon file>
//
// Each image is stored the way the resource compiler and the shell read
// icons: a 32-bit BGRA bitmap, bottom row first, with the height doubled for
// the 1-bit AND mask that follows it (rows padded to 32 bits).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace {

const int kSizes[] = {16, 24, 32, 48};

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> IconImage(int size) {
    const std::vector<uint8_t> rgba = MakeIcon(size).ToBytes(true);
    const uint32_t side = static_cast<uint32_t>(size);
    const uint32_t maskRow = ((side + 31) / 32) * 4;
    std::vector<uint8_t> out;
    PutLe(out, 40, 4);
    PutLe(out, side, 4);
    PutLe(out, side * 2, 4);  // colour and mask
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, 0, 4);
    PutLe(out, side * side * 4 + maskRow * side, 4);
    for (int i = 0; i < 4; ++i) PutLe(out, 0, 4);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * side + static_cast<size_t>(x)) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    // The mask marks fully transparent pixels, for anything that ignores alpha.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int x = 0; x < size; ++x) {
            if (rgba[(static_cast<size_t>(y) * side + static_cast<size_t>(x)) * 4 + 3] == 0)
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<uint8_t> IconFile() {
    std::vector<std::vector<uint8_t>> images;
    for (int size : kSizes) images.push_back(IconImage(size));
    std::vector<uint8_t> out;
    PutLe(out, 0, 2);
    PutLe(out, 1, 2);  // an icon, not a cursor
    PutLe(out, static_cast<uint32_t>(images.size()), 2);
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<uint8_t>(kSizes[i]));
        out.push_back(static_cast<uint8_t>(kSizes[i]));
        out.push_back(0);  // no palette
        out.push_back(0);
        PutLe(out, 1, 2);   // planes
        PutLe(out, 32, 2);  // bits per pixel
        PutLe(out, static_cast<uint32_t>(images[i].size()), 4);
        PutLe(out, offset, 4);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::vector<uint8_t>& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_icon_writer <icon file>\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = IconFile();
    FILE* file = std::fopen(argv[1], "wb");
    bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "kd_icon_writer: cannot write %s\n", argv[1]);
    return ok ? 0 : 1;
}
