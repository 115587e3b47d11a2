// One frame of the game as the limit drawers read it (kd_record_frame writes
// it, kd_bench_render and the browser's limit page draw it): the clear, the
// textures the frame samples, and its triangles already in clip space, in
// batches of one draw state each, in the order that draws the same picture
// with the fewest draws. Little-endian:
//   "KDFRAME1", width, height (int32), clear mask (int32), clear colour
//   RGBA and depth (5 floats),
//   texture count (int32), each: name, width, height, mipmapped, wrap S,
//     wrap T, min filter, mag filter (8 int32), then width * height RGB bytes,
//     rows bottom up with no padding,
//   batch count (int32), each: texture (-1 untextured), blend, source factor,
//     destination factor, depth test, vertex count (6 int32), then the
//     vertices of its triangles, kFrameVertexBytes each: x, y, z, w, s, t
//     (floats) and the colour as RGBA bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr char kFrameMagic[8] = {'K', 'D', 'F', 'R', 'A', 'M', 'E', '1'};
constexpr int kFrameVertexBytes = 28;

struct FrameVertex {
    float x, y, z, w;
    float s, t;
    uint8_t rgba[4];
};
static_assert(sizeof(FrameVertex) == kFrameVertexBytes, "the file's vertex layout");

struct FrameTexture {
    int32_t name = 0, width = 0, height = 0, mipmapped = 0;
    int32_t wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;
    std::vector<uint8_t> rgb;
};

struct FrameState {
    int32_t texture = -1, blend = 0, srcFactor = 1, dstFactor = 0, depthTest = 0;
    bool operator==(const FrameState& o) const {
        return texture == o.texture && blend == o.blend && srcFactor == o.srcFactor &&
               dstFactor == o.dstFactor && depthTest == o.depthTest;
    }
};

struct FrameBatch {
    FrameState state;
    std::vector<FrameVertex> vertices;
};

struct Frame {
    int32_t width = 0, height = 0;
    int32_t clearMask = 0;
    float clear[5] = {0, 0, 0, 0, 1};  // RGBA, depth
    std::vector<FrameTexture> textures;
    std::vector<FrameBatch> batches;
};

// Reads a frame file; false with the reason in `error`.
inline bool ReadFrame(const std::string& path, Frame& frame, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + " cannot be opened";
        return false;
    }
    bool ok = true;
    auto read = [&](void* to, size_t bytes) {
        if (ok && bytes && std::fread(to, bytes, 1, file) != 1) ok = false;
    };
    auto readInt = [&]() {
        int32_t v = 0;
        read(&v, sizeof v);
        return v;
    };
    constexpr int32_t kMaxSide = 4096, kMaxCount = 1 << 20;
    char magic[8] = {};
    read(magic, sizeof magic);
    ok = ok && std::string(magic, 8) == std::string(kFrameMagic, 8);
    frame.width = readInt();
    frame.height = readInt();
    frame.clearMask = readInt();
    read(frame.clear, sizeof frame.clear);
    const int32_t textures = readInt();
    ok = ok && textures >= 0 && textures < 256;
    for (int32_t i = 0; ok && i < textures; ++i) {
        FrameTexture t;
        read(&t.name, 8 * sizeof(int32_t));
        ok = ok && t.width >= 0 && t.height >= 0 && t.width <= kMaxSide && t.height <= kMaxSide;
        if (ok) t.rgb.resize(static_cast<size_t>(t.width) * t.height * 3);
        read(t.rgb.data(), t.rgb.size());
        frame.textures.push_back(std::move(t));
    }
    const int32_t batches = readInt();
    ok = ok && batches >= 0 && batches < kMaxCount;
    for (int32_t i = 0; ok && i < batches; ++i) {
        FrameBatch b;
        read(&b.state, sizeof b.state);
        const int32_t count = readInt();
        ok = ok && count >= 0 && count < kMaxCount && count % 3 == 0;
        if (ok) b.vertices.resize(count);
        read(b.vertices.data(), b.vertices.size() * sizeof(FrameVertex));
        frame.batches.push_back(std::move(b));
    }
    std::fclose(file);
    if (!ok) error = path + " is not a whole frame file";
    return ok;
}
