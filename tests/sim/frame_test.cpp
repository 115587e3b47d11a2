// What GameApp's frame does with its world before anything is drawn: one lap
// of worldClock as the step, the arrow keys of `keys`, the step's sounds
// played in order through PlaySoundEffect's rules, and gameOver once the
// player's bottle has landed. Also the seed the generator gets from the clock.
#include <string>
#include <vector>

#include "game/assets/sound_effects.h"
#include "sim_app.h"

using GameFrame = SimApp;

TEST(GameAppSeed, FromTheClockInWholeSeconds) {
    FakeReset();
    Fake().timeSeconds = 1234567;
    GameApp app;
    GameRandom ref;
    ref.Seed(1234567);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(app.world.rng.Next(), ref.Next());
}

TEST_F(GameFrame, OneLapOfTheClockIsTheStep) {
    Place(0, 0, 3000, 0, 0, 100, 0);
    Play(1);
    Frame(0.25);
    EXPECT_NEAR(app.world.bottles[0].Y(), 3000 - (100 + 9.81 * 0.25) * 0.25, 1e-3);
    // The lap restarted the measurement: a frame with no time moves nothing.
    const float y = app.world.bottles[0].Y();
    Frame(0.0);
    EXPECT_EQ(app.world.bottles[0].Y(), y);
    // A stall comes back whole as one step.
    Frame(10.0);
    EXPECT_NEAR(app.world.bottles[0].Y(), y - 150 * 10, 1e-2);
}

TEST_F(GameFrame, AnEmptyWorldIsNotSteppedAndItsClockIsLeftAlone) {
    app.worldClock.Start();
    FakeAdvanceSeconds(1.0);
    app.AdvanceWorld();
    EXPECT_FLOAT_EQ(app.worldClock.Lap(), 1.0f) << "the frame must not have taken a lap";
    EXPECT_EQ(app.gameOver, 0);
}

TEST_F(GameFrame, TheArrowKeysHeldSteerThePlayer) {
    const struct {
        const char* name;
        std::vector<int> held;
        float vx, vz;
    } rows[] = {
        {"Left", {VK_CODE_LEFT}, -25, 0},
        {"Right and Down", {VK_CODE_RIGHT, VK_CODE_DOWN}, 25, 25},
        {"Up", {VK_CODE_UP}, 0, -25},
        {"keys that are no arrows", {VK_CODE_SPACE, VK_CODE_1, 'A', VK_CODE_RETURN}, 0, 0},
    };
    for (const auto& r : rows) {
        for (int& k : app.keys) k = 0;
        for (int code : r.held) app.OnKeyDown(code);
        Place(0, 0, 3000, 0);
        Play(1);
        Frame(0.1);
        EXPECT_NEAR(app.world.bottles[0].Vx(), r.vx, 1e-4) << r.name;
        EXPECT_NEAR(app.world.bottles[0].Vz(), r.vz, 1e-4) << r.name;
    }
}

TEST_F(GameFrame, TheStepsSoundsArePlayedInTheirOrder) {
    SoundOn();
    app.world.rng.Seed(17);
    Place(0, 0, 1000, 0);
    Place(1, 30, 1000, 0);
    Place(2, 31, 1000, 0);  // touches 1
    Place(3, 1, 1000, 0);   // touches the player
    PlaceTank(0, 30, 1000, 2);
    Play(4);
    Frame(0.0);
    GameRandom ref;
    ref.Seed(17);
    const int player = ref.Next(), opponents = ref.Next();
    const std::vector<std::string> expected = {kKnockFiles[3 + player % 3], kKnockFiles[opponents % 3],
                                               kSplashFile};
    EXPECT_EQ(Fake().sounds, expected);
    EXPECT_EQ(app.world.rng.Next(), ref.Next()) << "two knocks, two draws";
}

TEST_F(GameFrame, WithSoundOffNothingIsPlayedAndNothingDrawn) {
    app.settings.sound = 0;  // and the world's knocks draw nothing, as Init sets it
    app.world.rng.Seed(17);
    Place(0, 0, 1000, 0);
    Place(1, 1, 1000, 0);
    PlaceTank(0, -2, 1000, 0);
    Play(2);
    Frame(0.0);
    EXPECT_EQ(app.world.eventCount, 2) << "the world still knows what happened";
    EXPECT_TRUE(Fake().sounds.empty());
    GameRandom ref;
    ref.Seed(17);
    EXPECT_EQ(app.world.rng.Next(), ref.Next());
}

TEST_F(GameFrame, TheLandingEndsTheFall) {
    const struct {
        float y;
        int gameOver;
    } rows[] = {{15.6f, 0}, {15.4f, 1}, {3000, 0}};
    for (const auto& r : rows) {
        app.gameOver = 0;
        app.world.landed = 0;
        Place(0, 0, r.y, 0, 0, 50, 0);
        Play(1);
        Frame(0.01);  // half a unit down
        EXPECT_EQ(app.gameOver, r.gameOver) << "from y " << r.y;
    }
}
