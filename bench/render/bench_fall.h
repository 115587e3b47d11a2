// The fall both frame benchmarks draw: 1024 x 768, 32 bottles and 30 tanks,
// effects on, the game's own pictures, started from a fixed moment and run
// three seconds in (the world stepped 1/60 s a frame), when the opponents
// have spread out. The world steps the same on every build, so the frame
// the recorder writes is the frame the game bench draws at that point.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"

constexpr int kBenchWidth = 1024;
constexpr int kBenchHeight = 768;
constexpr int kBenchBottles = 32;
constexpr int kBenchStartFrames = 180;

// The game set up on the current GL context, with its first
// kBenchStartFrames frames drawn; null (with a message naming `program`) when
// the pictures in runDir cannot be read.
inline std::unique_ptr<GameApp> StartBenchFall(const char* program, const char* runDir) {
    FakeReset();
    Fake().timeSeconds = 7;  // the seed of the fall: the game seeds from the clock as it is made
    auto made = std::make_unique<GameApp>();
    GameApp& app = *made;
    app.Resize(kBenchWidth, kBenchHeight);
    app.settings = LaunchParams{3, 84, 1, kBenchBottles, 0};
    app.InitGlState();
    std::filesystem::current_path(runDir);
    app.LoadTextures();
    if (!Fake().errorBoxes.empty()) {
        std::fprintf(stderr, "%s: the pictures in %s cannot be read\n", program, runDir);
        return nullptr;
    }
    app.world.SetupWorld(kBenchBottles, kTankCount);
    app.worldClock.Start();
    for (int i = 0; i < kBenchStartFrames; ++i) {
        FakeAdvanceSeconds(1.0 / 60.0);
        app.Paint();
    }
    return made;
}
