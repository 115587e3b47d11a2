// The ground made in bands, as the browser's workers make it at once: each
// band's rows, put together, are the very bytes of the ground made whole
// (the run folder's air.bmp); and a band's name is taken only as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The rows [top, bottom) of a bottom-up 24-bit BMP copied from `from` into `into`.
void CopyRows(const std::vector<uint8_t>& from, std::vector<uint8_t>& into, int top, int bottom) {
    const uint32_t data = Le32(from, 10), width = Le32(from, 18), height = Le32(from, 22);
    const size_t stride = (width * 3 + 3) / 4 * 4;
    const size_t first = data + (height - static_cast<uint32_t>(bottom)) * stride;
    std::copy(from.begin() + static_cast<long>(first),
              from.begin() + static_cast<long>(first + static_cast<size_t>(bottom - top) * stride),
              into.begin() + static_cast<long>(first));
}

TEST(GroundBands, PutTogetherAreTheWholeGround) {
    const std::vector<uint8_t> whole = ReadAll(std::string(KD_RUN_DIR) + "/air.bmp");
    ASSERT_GT(whole.size(), 54u);
    for (int parts : {2, 3}) {
        std::vector<uint8_t> joined(whole.size(), 0);
        for (int part = 0; part < parts; ++part) {
            std::vector<uint8_t> band;
            ASSERT_TRUE(MakeAssetFile("air.bmp:" + std::to_string(part) + "/" + std::to_string(parts), band));
            ASSERT_EQ(band.size(), whole.size());
            if (part == 0) std::copy(band.begin(), band.begin() + 54, joined.begin());
            CopyRows(band, joined, 1024 * part / parts, 1024 * (part + 1) / parts);
        }
        EXPECT_TRUE(joined == whole) << parts << " bands";
    }
}

TEST(GroundBands, NamesAreTakenOnlyAsWritten) {
    const char* const refused[] = {"air.bmp:", "air.bmp:2/2", "air.bmp:0/0", "air.bmp:0/17", "air.bmp:a/2",
                                   "air.bmp:0/2x", "air.bmp:-1/2", "air.bmp:0//2", "air.bmp:001/2", "air.bmp0/2"};
    for (const char* name : refused) {
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(MakeAssetFile(name, bytes)) << name;
    }
}

}  // namespace
