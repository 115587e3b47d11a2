// kd_bench_render: the cost of a running frame against the least any frame
// costs and against the least this very picture costs, on Mesa offscreen at
// 1024 x 768.
//
// Scene: the game's frame (Paint: the world step, the scene, the swap on the
// fake) in the benchmark's fall (bench_fall.h), stepped 1/60 s per frame (a
// fall restarts from the same moment when it ends). Floor: clear, one
// full-screen quad with the ground texture. Limit: one frame of that fall
// (the frame file kd_record_frame writes) drawn the fastest way OpenGL
// allows here: one vertex buffer prepared once, already in clip space, and
// one draw per batch of the file. All end with glFinish so the time is the
// drawing's, not the queueing's. Reports the median over several batches of
// each and the ratios.
//
// kd_bench_render --check <frame file>: draws the game's frame and the limit's
// once each and fails unless they are the same picture (the limit draws what
// the game draws, so its time is a fair limit).
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/render/bench_fall.h"
#include "bench/render/frame_file.h"
#include "tools/screenshot/offscreen_gl.h"

namespace {

constexpr int kBatches = 5;
constexpr int kFramesPerBatch = 40;
// The benchmark's fall raced by a ghost: the same world stepped 1/60 s a
// step with these keys held. With none, as the benchmark's player holds
// none, the ghost stands on the player's bottle, the largest thing in the
// picture (the dearest place for a see-through bottle); with Left it takes
// its own way among the others, as a ghost mostly does.
FallRecord GhostOfTheBenchFall(const GameApp& app, SteeringKeys keys) {
    FallRecord fall;
    fall.header.seed = app.tape.seed;
    fall.header.bottles = kBenchBottles;
    fall.header.tanks = kTankCount;
    World world{};
    world.rng.Seed(fall.header.seed);
    world.SetupWorld(kBenchBottles, kTankCount);
    while (!world.landed && fall.dt.size() < 100000) {
        world.StepWorld(1.0f / 60.0f, keys);
        fall.dt.push_back(1.0f / 60.0f);
        fall.arrows.push_back(ArrowBits(keys.left, keys.right, keys.up, keys.down));
    }
    return fall;
}

// The limit's picture against the game's: a pixel differs when a channel is
// off by more than kChannelTolerance; at most kMaxDifferingShare of them may.
constexpr int kChannelTolerance = 16;
constexpr double kMaxDifferingShare = 0.01;

using Clock = std::chrono::steady_clock;

// Two kinds of frame timed batch by batch in turn, each first in every
// other round, so that the machine's other work weighs on both alike: the
// median of each, and the median of each round's ratio of the second to
// the first (its two batches ran one right after the other).
struct SideBySide {
    double a, b, ratio;
};

template <typename FrameA, typename FrameB>
SideBySide MediansSideBySide(FrameA a, FrameB b) {
    constexpr int kRounds = 4 * kBatches + 1;
    for (int i = 0; i < kFramesPerBatch; ++i) {
        a();
        b();
    }
    std::vector<double> batchesA, batchesB, ratios;
    for (int k = 0; k < kRounds; ++k) {
        double ms[2] = {0, 0};
        for (int order = 0; order < 2; ++order) {
            const int turn = (k + order) % 2;
            Clock::time_point start = Clock::now();
            for (int i = 0; i < kFramesPerBatch; ++i) turn == 0 ? a() : b();
            std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
            ms[turn] = elapsed.count() / kFramesPerBatch;
        }
        batchesA.push_back(ms[0]);
        batchesB.push_back(ms[1]);
        ratios.push_back(ms[1] / ms[0]);
    }
    for (std::vector<double>* v : {&batchesA, &batchesB, &ratios}) std::sort(v->begin(), v->end());
    return {batchesA[kRounds / 2], batchesB[kRounds / 2], ratios[kRounds / 2]};
}

template <typename Frame>
double MedianMillisecondsPerFrame(Frame frame) {
    for (int i = 0; i < kFramesPerBatch; ++i) frame();  // warm caches and the JIT
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kFramesPerBatch; ++i) frame();
        std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        batches.push_back(elapsed.count() / kFramesPerBatch);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

void DrawFloorFrame(uint32_t texture) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFinish();
}

// The recorded frame on the GPU side: its textures and one vertex buffer,
// made once; Draw costs a clear and one draw per batch.
class LimitFrame {
public:
    explicit LimitFrame(const Frame& frame) : frame(frame) {
        for (const FrameTexture& t : frame.textures) {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            if (t.mipmapped) {
                gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, t.width, t.height, GL_RGB, GL_UNSIGNED_BYTE, t.rgb.data());
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, t.width, t.height, 0, GL_RGB, GL_UNSIGNED_BYTE, t.rgb.data());
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.wrapS);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrapT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.minFilter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.magFilter);
            textures.push_back({t.name, name});
        }
        std::vector<FrameVertex> all;
        for (const FrameBatch& b : frame.batches) {
            firsts.push_back(static_cast<GLint>(all.size()));
            all.insert(all.end(), b.vertices.begin(), b.vertices.end());
        }
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, all.size() * sizeof(FrameVertex), all.data(), GL_STATIC_DRAW);
    }
    ~LimitFrame() {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDeleteBuffers(1, &buffer);
        for (const auto& t : textures) glDeleteTextures(1, &t.second);
    }

    // The frame, with the state of every batch set from scratch first; the
    // game's state is as it was afterwards.
    void Draw() const {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, frame.width, frame.height);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(4, GL_FLOAT, kFrameVertexBytes, reinterpret_cast<const void*>(offsetof(FrameVertex, x)));
        glTexCoordPointer(2, GL_FLOAT, kFrameVertexBytes, reinterpret_cast<const void*>(offsetof(FrameVertex, s)));
        glColorPointer(4, GL_UNSIGNED_BYTE, kFrameVertexBytes,
                       reinterpret_cast<const void*>(offsetof(FrameVertex, rgba)));
        glClearColor(frame.clear[0], frame.clear[1], frame.clear[2], frame.clear[3]);
        glClearDepth(frame.clear[4]);
        glDepthMask(GL_TRUE);
        glClear(static_cast<GLbitfield>(frame.clearMask));
        FrameState current;
        bool first = true;
        for (size_t i = 0; i < frame.batches.size(); ++i) {
            const FrameState& s = frame.batches[i].state;
            if (first || s.texture != current.texture) {
                if (s.texture < 0) {
                    glDisable(GL_TEXTURE_2D);
                } else {
                    glEnable(GL_TEXTURE_2D);
                    glBindTexture(GL_TEXTURE_2D, TextureOf(s.texture));
                }
            }
            if (first || s.blend != current.blend) s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            if (first || s.srcFactor != current.srcFactor || s.dstFactor != current.dstFactor)
                glBlendFunc(static_cast<GLenum>(s.srcFactor), static_cast<GLenum>(s.dstFactor));
            if (first || s.depthTest != current.depthTest)
                s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
            current = s;
            first = false;
            glDrawArrays(GL_TRIANGLES, firsts[i], static_cast<GLsizei>(frame.batches[i].vertices.size()));
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopClientAttrib();
        glPopAttrib();
        glFinish();
    }

private:
    GLuint TextureOf(int name) const {
        for (const auto& t : textures)
            if (t.first == name) return t.second;
        return 0;
    }

    const Frame& frame;
    std::vector<std::pair<int, GLuint>> textures;  // the game's name, ours
    std::vector<GLint> firsts;
    GLuint buffer = 0;
};

// The share of pixels that differ between two pictures of the same size.
double DifferingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t differing = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(a[i + c]) - int(b[i + c])) > kChannelTolerance) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.size() / 3);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    const std::string framePath = check ? argv[2] : argc == 2 ? argv[1] : KD_FRAME_FILE;
    if (argc > 3 || (argc == 3 && !check)) {
        std::fprintf(stderr, "usage: kd_bench_render [--check] [frame file]\n");
        return 2;
    }
    OffscreenGl gl;
    if (!gl.Open(kBenchWidth, kBenchHeight)) {
        std::fprintf(stderr, "kd_bench_render: %s\n", gl.Error().c_str());
        return 1;
    }
    Frame recorded;
    std::string error;
    if (!ReadFrame(framePath, recorded, error)) {
        std::fprintf(stderr, "kd_bench_render: %s\n", error.c_str());
        return 1;
    }

    std::unique_ptr<GameApp> app = StartBenchFall("kd_bench_render", KD_RUN_DIR);
    if (!app) return 1;
    const GameApp start = *app;

    // The recorded frame is the one after the start.
    FakeAdvanceSeconds(1.0 / 60.0);
    app->Paint();
    glFinish();
    const std::vector<uint8_t> gamePicture = gl.ReadRgb();
    *app = start;
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);  // so a limit that draws nothing shows
    glClear(GL_COLOR_BUFFER_BIT);
    LimitFrame limitFrame(recorded);
    limitFrame.Draw();
    const double differing = DifferingShare(gamePicture, gl.ReadRgb());
    if (check) {
        std::printf("kd_bench_render: %.3f %% of the limit's pixels differ from the game's frame (at most %.1f %%)\n",
                    differing * 100, kMaxDifferingShare * 100);
        app->ReleaseTextures();
        return differing <= kMaxDifferingShare ? 0 : 1;
    }

    const double limit = MedianMillisecondsPerFrame([&] { limitFrame.Draw(); });
    double scene = MedianMillisecondsPerFrame([&] {
        if (app->gameOver) *app = start;
        FakeAdvanceSeconds(1.0 / 60.0);
        app->Paint();
        glFinish();
    });
    uint32_t ground = app->textures[Ground].glName;
    double floor = MedianMillisecondsPerFrame([ground] { DrawFloorFrame(ground); });

    // The same frames with a ghost racing, the ghost as far into its fall:
    // both games from the same moment, each frame a lap of 1/60 s on a clock
    // started just before it, so they step the same worlds frame for frame
    // and differ only by the ghost.
    const auto frameOf = [](GameApp* game, const GameApp& from) {
        if (game->gameOver) *game = from;
        game->worldClock.Start();
        FakeAdvanceSeconds(1.0 / 60.0);
        game->Paint();
        glFinish();
    };
    struct GhostCase {
        const char* where;
        SteeringKeys keys;
        SideBySide cost;
        bool sameWorlds;
    } ghosts[] = {{"on its own way (it held Left)", SteeringKeys{true, false, false, false}, {}, false},
                  {"over the player's bottle (it held nothing, as the player)", SteeringKeys{}, {}, false}};
    for (GhostCase& ghost : ghosts) {
        GameApp raced = start;
        raced.race.Begin(GhostOfTheBenchFall(start, ghost.keys));
        raced.race.Follow(static_cast<float>(kBenchStartFrames) / 60.0f);
        const GameApp racedStart = raced;
        *app = start;
        ghost.cost = MediansSideBySide([&] { frameOf(app.get(), start); }, [&] { frameOf(&raced, racedStart); });
        ghost.sameWorlds =
            std::memcmp(app->world.bottles, raced.world.bottles, sizeof app->world.bottles) == 0;
    }

    size_t triangles = 0;
    for (const FrameBatch& b : recorded.batches) triangles += b.vertices.size() / 3;
    std::printf("kd_bench_render: %dx%d offscreen on %s\n", kBenchWidth, kBenchHeight,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("  scene  %8.3f ms per frame  (%d bottles, %d tanks, effects on, world step included)\n",
                scene, kBenchBottles, kTankCount);
    std::printf("  limit  %8.3f ms per frame  (one frame of it: %zu draws from one vertex buffer, %zu triangles;"
                " %.2f %% of its pixels differ from the game's)\n",
                limit, recorded.batches.size(), triangles, differing * 100);
    std::printf("  floor  %8.3f ms per frame  (clear, one full-screen textured quad, finish)\n", floor);
    std::printf("  scene / floor %6.2f\n", scene / floor);
    std::printf("  scene / limit %6.2f\n", scene / limit);
    for (const GhostCase& ghost : ghosts) {
        std::printf("  racing a ghost %s: %.3f ms per frame against %.3f ms without, side by side: %+.2f %% "
                    "(the median of the rounds' ratios; goal: within 2 %%)\n",
                    ghost.where, ghost.cost.b, ghost.cost.a, 100.0 * (ghost.cost.ratio - 1.0));
        if (!ghost.sameWorlds) std::printf("  (the two games' worlds parted: the ghost touched the race)\n");
    }
    app->ReleaseTextures();
    return 0;
}
