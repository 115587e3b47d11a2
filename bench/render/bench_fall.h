// The fall both frame benchmarks draw: 1024 x 768, 32 bottles and 30 tanks,
// effects on, the game's own pictures, started from a fixed moment and run
// three seconds in (the world stepped 1/60 s a frame), when the opponents
// have spread out. The world steps the same on every build, so the frame
// the recorder writes is the frame the game bench draws at that point.
#pragma once

#include <cstdio>
#include <filesystem>

#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"

constexpr int kBenchWidth = 1024;
constexpr int kBenchHeight = 768;
constexpr int kBenchBottles = 32;
constexpr int kBenchStartFrames = 180;

// Sets the game up on the current GL context and draws the first
// kBenchStartFrames frames; false (with a message naming `program`) when the
// pictures in runDir cannot be read.
inline bool StartBenchFall(GameApp& app, const char* program, const char* runDir) {
    FakeReset();
    Fake().timeSeconds = 7;  // the seed of the fall
    app.Resize(kBenchWidth, kBenchHeight);
    app.settings = LaunchParams{3, 84, 1, kBenchBottles, 0};
    app.InitGlState();
    std::filesystem::current_path(runDir);
    app.LoadTextures();
    if (!Fake().errorBoxes.empty()) {
        std::fprintf(stderr, "%s: the pictures in %s cannot be read\n", program, runDir);
        return false;
    }
    app.world.SetupWorld(kBenchBottles, kTankCount);
    app.worldClock.Start();
    for (int i = 0; i < kBenchStartFrames; ++i) {
        FakeAdvanceSeconds(1.0 / 60.0);
        app.Paint();
    }
    return true;
}
