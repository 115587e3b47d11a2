// kd_bench_render: the cost of a running frame against the least any frame
// of this scene costs, on Mesa offscreen at 1024 x 768.
//
// Scene: the game's frame (Paint: the world step, the scene, the swap on the
// fake) with 32 bottles and 30 tanks, effects on, the game's own pictures,
// the world stepped 1/60 s per frame (a fall restarts from the same moment
// when it ends). Floor: clear, one full-screen quad with the ground
// texture, finish. Both end with glFinish so the time is the drawing's, not
// the queueing's. Reports the median over several batches of each and their
// ratio.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"
#include "tools/screenshot/offscreen_gl.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBottles = 32;
constexpr int kBatches = 5;
constexpr int kFramesPerBatch = 40;

using Clock = std::chrono::steady_clock;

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

}  // namespace

int main() {
    OffscreenGl gl;
    if (!gl.Open(kWidth, kHeight)) {
        std::fprintf(stderr, "kd_bench_render: %s\n", gl.Error().c_str());
        return 1;
    }

    FakeReset();
    Fake().timeSeconds = 7;  // the seed of the fall
    auto app = std::make_unique<GameApp>();
    app->Resize(kWidth, kHeight);
    app->settings = LaunchParams{3, 84, 1, kBottles, 0};
    app->InitGlState();
    std::filesystem::current_path(KD_RUN_DIR);
    app->LoadTextures();
    if (!Fake().errorBoxes.empty()) {
        std::fprintf(stderr, "kd_bench_render: the pictures in %s cannot be read\n", KD_RUN_DIR);
        return 1;
    }
    app->world.SetupWorld(kBottles, kTankCount);
    app->worldClock.Start();
    // Start a few seconds in, when the opponents have spread out.
    for (int i = 0; i < 180; ++i) {
        FakeAdvanceSeconds(1.0 / 60.0);
        app->Paint();
    }
    const GameApp start = *app;

    double scene = MedianMillisecondsPerFrame([&] {
        if (app->gameOver) *app = start;
        FakeAdvanceSeconds(1.0 / 60.0);
        app->Paint();
        glFinish();
    });
    uint32_t ground = app->textures[Ground].glName;
    double floor = MedianMillisecondsPerFrame([ground] { DrawFloorFrame(ground); });

    std::printf("kd_bench_render: %dx%d offscreen on %s\n", kWidth, kHeight,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("  scene  %8.3f ms per frame  (%d bottles, %d tanks, effects on, world step included)\n",
                scene, kBottles, kTankCount);
    std::printf("  floor  %8.3f ms per frame  (clear, one full-screen textured quad, finish)\n", floor);
    std::printf("  ratio  %8.2f\n", scene / floor);
    app->ReleaseTextures();
    return 0;
}
