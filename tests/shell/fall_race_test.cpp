// Racing a kept fall and today's fall, on the recording fake. The ghost
// stands at every frame where the kept fall's bottle stood at that moment
// (as recorded while it was played), touches nothing, and the race's own
// world is what its steps give without any ghost. Today's fall sets up the
// day's world whatever the ParameterString asks, and is kept as that day's.
#include <cmath>

#include "falls/fall_messages.h"
#include "falls/fall_today.h"
#include "game/sim/rules_fingerprint.h"
#include "tests/shell/fall_shell_fixture.h"

namespace {

struct Seen {
    double end;  // the fall's time at the end of the step
    float x, y, z;
};

class RaceTest : public FallTest {
protected:
    // Plays a fall and notes where the player's bottle was after each step.
    FallRecord PlayAndNote(std::vector<Seen>* seen) {
        EXPECT_EQ(StartGame("2_AFA"), 0);
        double time = 0.0;
        for (int i = 0; i < 4000 && !gameApp.gameOver; ++i) {
            const int key = i % 80 < 40 ? VK_CODE_LEFT : VK_CODE_DOWN;
            if (i % 40 == 0) FakeSend(PM_KEYDOWN, static_cast<uintptr_t>(key));
            if (i % 40 == 30) FakeSend(PM_KEYUP, static_cast<uintptr_t>(key));
            Frame(0.025 + 0.0011 * (i % 7));
            time += static_cast<double>(gameApp.tape.dt.back());
            const Bottle& b = gameApp.world.bottles[0];
            seen->push_back(Seen{time, b.X(), b.Y(), b.Z()});
        }
        EXPECT_TRUE(gameApp.gameOver);
        Frame(0.02);
        return TheKeptFall();
    }
    int Race(const std::string& source, int64_t now, const char* parameterString = nullptr) {
        FakeReset();
        Fake().timeSeconds = now;
        gameApp = GameApp();
        return RaceMain(source.c_str(), parameterString);
    }
    // Where the kept bottle stood at that moment: after the last step that
    // had ended by then (the moments asked only grow, from *next on).
    static const Seen* At(const std::vector<Seen>& seen, double time, size_t* next) {
        while (*next < seen.size() && seen[*next].end <= time) ++*next;
        return *next ? &seen[*next - 1] : nullptr;
    }
};

TEST_F(RaceTest, TheGhostFollowsTheKeptPathAndTouchesNothing) {
    std::vector<Seen> seen;
    const FallRecord kept = PlayAndNote(&seen);
    const std::string file = WriteFall(kept, "kept.kdfall");
    ASSERT_EQ(std::remove((shelf + "/" + FallFileName(kept.header)).c_str()), 0);

    // Another day, another rhythm of frames, other keys.
    ASSERT_EQ(Race(file, 1797700000, "2_AFA"), 0);
    EXPECT_TRUE(gameApp.race.active);
    const World start = WorldAfter(kept, 0);
    EXPECT_TRUE(SameBottles(gameApp.world, start)) << "the race's world is the kept fall's";
    double time = 0.0;
    int compared = 0;
    size_t next = 0;
    for (int i = 0; i < 6000 && !gameApp.gameOver; ++i) {
        if (i % 50 == 0) FakeSend(PM_KEYDOWN, VK_CODE_RIGHT);
        if (i % 50 == 20) FakeSend(PM_KEYUP, VK_CODE_RIGHT);
        Frame(0.017 + 0.0013 * (i % 3));
        time += static_cast<double>(gameApp.tape.dt.back());
        const Bottle& ghost = gameApp.race.Ghost();
        const Seen* at = At(seen, time, &next);
        if (!at) {
            EXPECT_EQ(ghost.Y(), start.bottles[0].Y()) << "the ghost waits for its first step";
            continue;
        }
        ASSERT_EQ(ghost.X(), at->x) << "frame " << i;
        ASSERT_EQ(ghost.Y(), at->y) << "frame " << i;
        ASSERT_EQ(ghost.Z(), at->z) << "frame " << i;
        ++compared;
    }
    ASSERT_TRUE(gameApp.gameOver);
    EXPECT_GT(compared, 1000);
    const World raced = gameApp.world;
    Frame(0.02);  // kept
    // The race's world is what its own steps give with no ghost at all: no
    // opponent swerved for it, no tank went to it, nothing bounced off it.
    const FallRecord race = TheKeptFall();
    EXPECT_EQ(race.header.seed, kept.header.seed);
    EXPECT_EQ(race.header.bottles, kept.header.bottles);
    EXPECT_TRUE(SameBottles(WorldAfter(race, static_cast<int>(race.dt.size())), raced));
    int active = 0;
    for (int k = 0; k < raced.tankCount; ++k) active += raced.tanks[k].IsActive();
    int taken = 0;
    for (int b = 0; b < raced.bottleCount; ++b) taken += raced.bottles[b].TanksCollected();
    EXPECT_EQ(active + taken, kTankCount) << "every tank is in the air or with a bottle of the race";
}

TEST_F(RaceTest, AFallOfOtherRulesOrThatCannotBeReadIsNotRaced) {
    FallRecord other = MadeUp();
    other.header.rules = RulesFingerprint() ^ 1;
    const std::string file = WriteFall(other, "other.kdfall");
    EXPECT_EQ(Race(file, 1797700000), 1);
    EXPECT_FALSE(gameApp.race.active);
    ASSERT_EQ(Fake().errorBoxes.size(), 1u);
    EXPECT_EQ(Fake().errorBoxes[0].text, PlayerText(TextId::FallCannotRace));
    EXPECT_EQ(RacedFallProblem(file.c_str()), PlayerText(TextId::FallCannotRace));
    EXPECT_EQ(RacedFallProblem("fall=S0RG"), FallProblemMessage(FallError::Truncated, "", Language::Czech));

    FallRecord same = MadeUp();
    same.header.rules = RulesFingerprint();
    EXPECT_EQ(RacedFallProblem(WriteFall(same, "same.kdfall").c_str()), "");
}

TEST_F(RaceTest, TodaysFallIsTheDaysWorldAndKeptAsThatDays) {
    const int64_t now = 1799107200 + 5 * 3600;  // 2027-01-05, 05:00 UTC
    const int64_t day = FallDayOf(now);
    // The ParameterString asks for 31 opponents and no sound; the day decides.
    FakeReset();
    Fake().timeSeconds = now;
    gameApp = GameApp();
    ASSERT_EQ(TodayMain(BuildParameterString(1, 31, true, false).c_str()), 0);
    World expected{};
    expected.rng.Seed(TodaySeed(day));
    expected.soundOn = 1;
    expected.SetupWorld(TodayBottles(day), kTankCount);
    EXPECT_TRUE(SameBottles(gameApp.world, expected));
    EXPECT_EQ(gameApp.world.bottleCount, 11);  // 10 opponents that day
    EXPECT_EQ(gameApp.world.soundOn, 1) << "the day's knocks draw, heard or not";
    for (int i = 0; i < 4000 && !gameApp.gameOver; ++i) Frame(0.03);
    ASSERT_TRUE(gameApp.gameOver);
    Frame(0.02);
    const FallRecord fall = TheKeptFall();
    EXPECT_TRUE(fall.header.today);
    EXPECT_EQ(fall.header.day, day);
    EXPECT_EQ(fall.header.seed, TodaySeed(day));
    EXPECT_EQ(gameApp.todayBest, fall.header.tanksCollected);
    EXPECT_TRUE(Fake().sounds.empty()) << "no knock is heard with sound off";
}

TEST_F(RaceTest, RacingADaysFallIsThatDaysFallAgain) {
    const int64_t day = 20000;
    FakeReset();
    Fake().timeSeconds = day * kSecondsPerDay + 100;
    gameApp = GameApp();
    ASSERT_EQ(TodayMain(nullptr), 0);
    for (int i = 0; i < 4000 && !gameApp.gameOver; ++i) Frame(0.03);
    Frame(0.02);
    const FallRecord first = TheKeptFall();
    const std::string file = WriteFall(first, "day.kdfall");
    // Raced two days later, with the keys held the other way.
    ASSERT_EQ(Race(file, (day + 2) * kSecondsPerDay), 0);
    FakeSend(PM_KEYDOWN, VK_CODE_UP);
    for (int i = 0; i < 4000 && !gameApp.gameOver; ++i) Frame(0.03);
    Frame(0.02);
    EXPECT_EQ(gameApp.fallDay, day);
    const Shelf kept = ReadShelf(shelf);
    for (const ShelfFall& f : kept.falls) {
        EXPECT_TRUE(f.header.today);
        EXPECT_EQ(f.header.day, day);
    }
    ASSERT_EQ(kept.falls.size(), 1u) << "one best a day";
    EXPECT_EQ(gameApp.todayBest, kept.falls[0].header.tanksCollected);
}

}  // namespace
