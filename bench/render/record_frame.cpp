// kd_record_frame <file>: one frame of the benchmark's fall (bench_fall.h) as
// the browser's OpenGL layer sends it to WebGL, written as a frame file
// (frame_file.h) for the limit drawers. The layer is compiled in and its
// WebGL side is this file: it keeps the textures and the geometry cache's
// buffers as they were uploaded, and turns the frame's draws into clip-space
// triangles.
//
// The batches go in the order that draws the same picture with the fewest
// draws: consecutive draws of one state become one, and within a stretch of
// opaque, depth-tested draws (whose order does not change the picture) the
// draws of one texture come together, in the order of their first draw.
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "bench/render/bench_fall.h"
#include "bench/render/frame_file.h"
#include "platform/web/gl/gl_bridge.h"
#include "platform/web/gl/gl_cache.h"

namespace {

// What the layer has sent so far and what the recorded frame draws. Geometry and textures are
// taken in from the start, while clears, viewports and draws count only under `recording`, because
// the recorded frame may use what was uploaded during the warm-up.
struct Side {
    std::vector<GlVertex> vertices = std::vector<GlVertex>(kGlArenaVertices);
    std::vector<uint16_t> indices = std::vector<uint16_t>(kGlArenaIndices);
    std::map<int, FrameTexture> textures;
    bool recording = false;
    int clears = 0;
    Frame frame;
    std::vector<FrameBatch> drawn;  // the frame's draws, in order
    std::string fault;
};

Side side;

// Multiplies by a column-major matrix: the element at (row, k) is m[k * 4 + row], so m[12] is
// added to x unscaled as p[3] is 1. There is no divide by w; the file keeps w so that the drawer's
// OpenGL can clip and interpolate in perspective.
FrameVertex ToClip(const GlVertex& v, const float* m) {
    FrameVertex out;
    const float p[4] = {v.x, v.y, v.z, 1.0f};
    float* clip[4] = {&out.x, &out.y, &out.z, &out.w};
    for (int row = 0; row < 4; ++row) {
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * p[k];
        *clip[row] = sum;
    }
    out.s = v.s;
    out.t = v.t;
    std::memcpy(out.rgba, &v.color, 4);
    return out;
}

// A blended draw mixes with what lies beneath and an untested one overwrites it, so either must
// keep its place and ends a stretch in Grouped.
bool OpaqueDepthTested(const FrameState& s) { return !s.blend && s.depthTest; }

// The draws in the order of the file (see the top of this file).
std::vector<FrameBatch> Grouped(const std::vector<FrameBatch>& drawn) {
    std::vector<FrameBatch> out;
    // Example: opaque draws of states A, B, A, then a blended C, then A again give the batches A
    // (first and third draw), B, C, A. The last A cannot join the first, as C lies between them.
    for (size_t i = 0; i < drawn.size();) {
        size_t end = i + 1;
        if (OpaqueDepthTested(drawn[i].state))
            while (end < drawn.size() && OpaqueDepthTested(drawn[end].state)) ++end;
        std::vector<FrameBatch> stretch;
        for (size_t j = i; j < end; ++j) {
            // The whole state is compared, so draws of one texture with different blend factors
            // stay in separate batches.
            auto same = std::find_if(stretch.begin(), stretch.end(),
                                     [&](const FrameBatch& b) { return b.state == drawn[j].state; });
            if (same == stretch.end()) {
                stretch.push_back(drawn[j]);
            } else {
                same->vertices.insert(same->vertices.end(), drawn[j].vertices.begin(), drawn[j].vertices.end());
            }
        }
        for (FrameBatch& b : stretch) {
            // Draws outside an opaque stretch come here one at a time; this joins neighbours of
            // equal state without changing their order.
            if (!out.empty() && out.back().state == b.state) {
                out.back().vertices.insert(out.back().vertices.end(), b.vertices.begin(), b.vertices.end());
            } else {
                out.push_back(std::move(b));
            }
        }
        i = end;
    }
    return out;
}

// The order and sizes of the fields must stay in step with ReadFrame, which reads them back the
// same way.
bool Write(const std::string& path, const Frame& frame) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    auto put = [&](const void* bytes, size_t size) { std::fwrite(bytes, size, 1, file); };
    auto putInt = [&](int32_t v) { put(&v, sizeof v); };
    put(kFrameMagic, sizeof kFrameMagic);
    putInt(frame.width);
    putInt(frame.height);
    putInt(frame.clearMask);
    put(frame.clear, sizeof frame.clear);
    putInt(static_cast<int32_t>(frame.textures.size()));
    for (const FrameTexture& t : frame.textures) {
        // The eight int32 members from name to magFilter go out as one 32-byte block, so they must
        // stay together and in this order.
        put(&t.name, 8 * sizeof(int32_t));
        put(t.rgb.data(), t.rgb.size());
    }
    putInt(static_cast<int32_t>(frame.batches.size()));
    for (const FrameBatch& b : frame.batches) {
        put(&b.state, sizeof b.state);
        putInt(static_cast<int32_t>(b.vertices.size()));
        put(b.vertices.data(), b.vertices.size() * sizeof(FrameVertex));
    }
    return std::fclose(file) == 0;
}

}  // namespace

// The layer's WebGL side.
extern "C" {
// Accepts only capacities that fit the arrays in Side, since kd_gl_upload copies to the offsets it
// is given.
int kd_gl_open(int vertexCapacity, int indexCapacity) {
    return vertexCapacity <= kGlArenaVertices && indexCapacity <= kGlArenaIndices;
}
void kd_gl_close() {}
void kd_gl_texture_image(int name, int width, int height, const void* pixels, int alignment, int mipmaps) {
    FrameTexture& t = side.textures[name];
    t.name = name;
    t.width = width;
    t.height = height;
    t.mipmapped = mipmaps;
    // White stays in place when `pixels` is null. Wrap and filter values set earlier for this name
    // are kept.
    t.rgb.assign(static_cast<size_t>(width) * height * 3, 255);
    // Source rows are padded to the alignment, stored rows are not: 5 pixels are 15 bytes, which
    // alignment 4 rounds up to 16.
    const size_t row = (static_cast<size_t>(width) * 3 + alignment - 1) / alignment * alignment;
    for (int y = 0; pixels && y < height; ++y)
        std::memcpy(&t.rgb[y * width * 3], static_cast<const uint8_t*>(pixels) + y * row, width * 3);
}
void kd_gl_texture_params(int name, int wrapS, int wrapT, int minFilter, int magFilter) {
    FrameTexture& t = side.textures[name];
    t.name = name;
    t.wrapS = wrapS;
    t.wrapT = wrapT;
    t.minFilter = minFilter;
    t.magFilter = magFilter;
}
void kd_gl_clear(int mask, float r, float g, float b, float a, float depth) {
    if (!side.recording) return;
    // The file holds a single clear that comes before its batches, so a second clear, or one after
    // a draw, cannot be expressed and makes main fail.
    if (side.clears++ || !side.drawn.empty()) side.fault = "the frame clears after its first draw";
    side.frame.clearMask = mask;
    const float clear[5] = {r, g, b, a, depth};
    std::copy(clear, clear + 5, side.frame.clear);
}
// The file has no viewport per batch, so clip-space positions only mean the same picture if each
// draw covers the full canvas.
void kd_gl_viewport(int x, int y, int width, int height) {
    if (side.recording && (x || y || width != kBenchWidth || height != kBenchHeight))
        side.fault = "the frame draws into part of the canvas";
}
// Runs outside recording too, for geometry that is uploaded once and drawn in later frames.
// Offsets count vertices and indices, not bytes.
void kd_gl_upload(int vertexOffset, const void* vertices, int vertexCount, int firstIndex,
                  const uint16_t* indices, int indexCount) {
    std::memcpy(&side.vertices[vertexOffset], vertices, vertexCount * sizeof(GlVertex));
    std::memcpy(&side.indices[firstIndex], indices, indexCount * sizeof(uint16_t));
}
void kd_gl_draw(const int32_t* commands, int commandCount, const float* matrices) {
    if (!side.recording) return;
    for (int i = 0; i < commandCount; ++i, commands += kGlCommandInts) {
        FrameBatch batch;
        batch.state = {commands[kGlCommandTexture], commands[kGlCommandBlend], commands[kGlCommandSrcFactor],
                       commands[kGlCommandDstFactor], commands[kGlCommandDepthTest]};
        // The matrix pointer runs on across commands: with 2 instances in the first and 1 in the
        // second, they use matrices 0, 1 and 2. Each instance is written out in full, so 6 indices
        // and 3 instances become 18 vertices.
        for (int instance = 0; instance < commands[kGlCommandInstances]; ++instance, matrices += 16) {
            for (int k = 0; k < commands[kGlCommandIndexCount]; ++k)
                batch.vertices.push_back(ToClip(side.vertices[side.indices[commands[kGlCommandFirstIndex] + k]], matrices));
        }
        side.drawn.push_back(std::move(batch));
    }
}
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_record_frame <frame file to write>\n");
        return 2;
    }
    // Made absolute first, because StartBenchFall changes the current directory.
    const std::string path = std::filesystem::absolute(argv[1]).string();
    if (!WebGlOpen()) return 1;
    std::unique_ptr<GameApp> app = StartBenchFall("kd_record_frame", KD_RUN_DIR);
    if (!app) return 1;
    // Draws still pending from the warm-up must go out before recording starts, or they would
    // count as part of the frame.
    WebGlFlush();

    side.recording = true;
    // The same step as in the warm-up, so this is frame kBenchStartFrames + 1, the one
    // kd_bench_render compares against.
    FakeAdvanceSeconds(1.0 / 60.0);
    app->Paint();
    WebGlFlush();
    side.recording = false;
    if (!side.fault.empty()) {
        std::fprintf(stderr, "kd_record_frame: %s\n", side.fault.c_str());
        return 1;
    }

    Frame& frame = side.frame;
    frame.width = kBenchWidth;
    frame.height = kBenchHeight;
    // Grouped copies from side.drawn and leaves it whole, so the original draw count can still be
    // printed below.
    frame.batches = Grouped(side.drawn);
    for (const FrameBatch& b : frame.batches) {
        // Only textures that a batch samples are written, each once, even when batches of
        // different state share one. A negative name means untextured and needs none.
        const bool known = std::any_of(frame.textures.begin(), frame.textures.end(),
                                       [&](const FrameTexture& t) { return t.name == b.state.texture; });
        if (b.state.texture >= 0 && !known) frame.textures.push_back(side.textures[b.state.texture]);
    }
    if (!Write(path, frame)) {
        std::fprintf(stderr, "kd_record_frame: %s cannot be written\n", path.c_str());
        return 1;
    }
    size_t vertices = 0;
    for (const FrameBatch& b : frame.batches) vertices += b.vertices.size();
    std::printf("kd_record_frame: %s: %zu draws in the frame, %zu batches, %zu triangles, %zu textures\n",
                path.c_str(), side.drawn.size(), frame.batches.size(), vertices / 3, frame.textures.size());
    return 0;
}
