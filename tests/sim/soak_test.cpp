// Whole falls with 1 to 64 bottles, random arrow keys and random frame times
// with stalls of several seconds, through the real input path and the game's
// own frame (the lap, the step, the sounds). After every step the world must
// still make sense, and every fall must end.
#include <cmath>
#include <iterator>
#include <random>

#include "sim_app.h"

namespace {

constexpr int kMaxStepsPerFall = 100000;  // a fall of 53 s at 60 frames a second needs ~3200

struct Soak {
    const World& world;
    int collected[kMaxTanks] = {};  // how many times each tank went from active to collected
    bool wasActive[kMaxTanks] = {};

    bool Finite(float v) { return std::isfinite(v); }

    // Returns an empty string when every invariant holds, else what broke.
    std::string Check() {
        int total = 0;
        for (int i = 0; i < world.bottleCount; ++i) {
            const Bottle& b = world.bottles[i];
            for (float v : {b.X(), b.Y(), b.Z(), b.Vx(), b.Vy(), b.Vz()})
                if (!Finite(v)) return "bottle " + std::to_string(i) + " has a non-finite field";
            if (!(b.Vy() >= 0 && b.Vy() <= 150))
                return "bottle " + std::to_string(i) + " vy " + std::to_string(b.Vy());
            if (b.TanksCollected() < 0) return "negative count";
            total += b.TanksCollected();
        }
        int gone = 0;
        for (int k = 0; k < world.tankCount; ++k) {
            const bool active = world.tanks[k].IsActive() == 1;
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
    // Every small pack, then ever larger ones up to the full table; the pair
    // tests grow with the square of the count, so the large ones are sampled.
    const int counts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 24, 28, 32, 40, 48, 56, 63, 64};
    int fallsEnded = 0, stalls = 0, tanksTaken = 0;
    size_t knocks = 0;
    for (int bottles : counts) {
        const uint32_t seed = 1000u + static_cast<uint32_t>(bottles) * 7919u;
        FakeReset();
        GameApp app;
        app.settings.sound = bottles % 3 != 0;  // silent falls draw differently
        app.world.soundOn = app.settings.sound;
        app.world.rng.Seed(seed);
        std::mt19937 gen(seed);
        app.world.SetupWorld(bottles, kTankCount);
        app.worldClock.Start();
        Soak soak{app.world};
        for (int k = 0; k < app.world.tankCount; ++k) soak.wasActive[k] = true;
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
            const double dt = FrameTime(gen);
            stalls += dt >= 2.0;
            FakeAdvanceSeconds(dt);
            app.AdvanceWorld();
            ++steps;
            const std::string broken = soak.Check();
            ASSERT_EQ(broken, "") << bottles << " bottles, seed " << seed << ", step " << steps;
        }
        EXPECT_EQ(app.gameOver, 1) << bottles << " bottles, seed " << seed << ": the fall did not end in "
                                   << kMaxStepsPerFall << " steps";
        fallsEnded += app.gameOver;
        for (int i = 0; i < app.world.bottleCount; ++i) tanksTaken += app.world.bottles[i].TanksCollected();
        for (const std::string& file : Fake().sounds) knocks += file.compare(0, 3, "tuk") == 0;
    }
    // The falls must have met what they are meant to test.
    EXPECT_GT(stalls, 10);
    EXPECT_GT(tanksTaken, 50);
    EXPECT_GT(knocks, 100u);
    EXPECT_EQ(fallsEnded, static_cast<int>(std::size(counts)));
}
