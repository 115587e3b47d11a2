// Whole falls with 1 to 64 bottles, random arrow keys and random frame times
// with stalls of several seconds, through the real input path. After every
// step the world must still make sense, and every fall must end.
#include <cmath>
#include <random>

#include "sim_world.h"

namespace {

constexpr int kMaxStepsPerFall = 100000;  // a fall of 53 s at 60 frames a second needs ~3200

struct Soak {
    GameApp& app;
    int collected[kMaxTanks] = {};  // how many times each tank went from active to collected
    bool wasActive[kMaxTanks] = {};

    bool Finite(float v) { return std::isfinite(v); }

    // Returns an empty string when every invariant holds, else what broke.
    std::string Check() {
        int total = 0;
        for (int i = 0; i < app.bottleCount; ++i) {
            const Bottle& b = app.bottles[i];
            for (float v : {b.X(), b.Y(), b.Z(), b.Vx(), b.Vy(), b.Vz()})
                if (!Finite(v)) return "bottle " + std::to_string(i) + " has a non-finite field";
            if (!(b.Vy() >= 0 && b.Vy() <= 150))
                return "bottle " + std::to_string(i) + " vy " + std::to_string(b.Vy());
            if (b.TanksCollected() < 0) return "negative count";
            total += b.TanksCollected();
        }
        int gone = 0;
        for (int k = 0; k < app.tankCount; ++k) {
            const bool active = app.tanks[k].IsActive() == 1;
            if (!active && wasActive[k]) ++collected[k];
            if (active && !wasActive[k]) return "tank " + std::to_string(k) + " came back";
            if (collected[k] > 1) return "tank " + std::to_string(k) + " collected twice";
            wasActive[k] = active;
            gone += !active;
        }
        if (total != gone) return "counts " + std::to_string(total) + " but " + std::to_string(gone) + " tanks gone";
        if (total > 30) return "more than 30 tanks collected";
        return "";
    }
};

void PressOrRelease(GameApp& app, int code, bool held) {
    if (held && !app.keys[code]) app.OnKeyDown(code);
    if (!held && app.keys[code]) app.OnKeyUp(code);
}

// Frame times: mostly ordinary frames, now and then a hitch, rarely a stall
// of several seconds (a window minimised and brought back).
double FrameTime(std::mt19937& gen) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double u = unit(gen);
    if (u < 0.004) return 2.0 + 6.0 * unit(gen);
    if (u < 0.05) return 0.1 + 0.4 * unit(gen);
    return 0.002 + 0.05 * unit(gen);
}

}  // namespace

TEST(Soak, SeededFallsKeepTheirInvariantsAndEnd) {
    int fallsEnded = 0;
    for (int bottles = 1; bottles <= 64; ++bottles) {
        const uint32_t seed = 1000u + static_cast<uint32_t>(bottles) * 7919u;
        FakeReset();
        GameApp app;
        app.settings.sound = bottles % 3 != 0;  // silent falls draw differently
        app.rng.Seed(seed);
        std::mt19937 gen(seed);
        app.SetupWorld(bottles, kTankCount);
        Soak soak{app};
        for (int k = 0; k < app.tankCount; ++k) soak.wasActive[k] = true;
        ASSERT_EQ(soak.Check(), "") << bottles << " bottles, at setup";

        int steps = 0;
        while (!app.gameOver && steps < kMaxStepsPerFall) {
            // Keys change every few frames, as a player's fingers would.
            if (gen() % 8 == 0) {
                const unsigned bits = gen();
                PressOrRelease(app, VK_CODE_LEFT, bits & 1);
                PressOrRelease(app, VK_CODE_RIGHT, bits & 2);
                PressOrRelease(app, VK_CODE_UP, bits & 4);
                PressOrRelease(app, VK_CODE_DOWN, bits & 8);
            }
            FakeAdvanceSeconds(FrameTime(gen));
            app.StepWorld();
            ++steps;
            const std::string broken = soak.Check();
            ASSERT_EQ(broken, "") << bottles << " bottles, seed " << seed << ", step " << steps;
        }
        EXPECT_EQ(app.gameOver, 1) << bottles << " bottles, seed " << seed << ": the fall did not end in "
                                   << kMaxStepsPerFall << " steps";
        fallsEnded += app.gameOver;
    }
    EXPECT_EQ(fallsEnded, 64);
}
