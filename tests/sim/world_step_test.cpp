// StepWorld: gravity, walls, the drag on the lowest bottle, the player's keys,
// the out-of-bounds step and the landing, each in its place in the step.
#include "sim_world.h"

using WorldStep = SimWorld;

TEST(Clamp, Table) {
    const struct {
        float max, min, value, expected;
    } rows[] = {{60, -60, 75, 60}, {60, -60, -75, -60}, {60, -60, 59.5f, 59.5f},
                {60, -60, 60, 60},  {150, 0, -1, 0},     {150, 0, 150.5f, 150}};
    for (const auto& r : rows)
        EXPECT_EQ(World::Clamp(r.max, r.min, r.value), r.expected)
            << "Clamp(" << r.max << ", " << r.min << ", " << r.value << ")";
}

TEST_F(WorldStep, EmptyWorldDoesNothing) {
    // Bottles and a tank placed but not in play.
    Place(0, 0, 10, 0, 0, 100, 0);
    Place(1, 1, 10, 0);
    PlaceTank(0, 0, 10, 0);
    world.rng.Seed(8);
    world.soundOn = 1;
    keys.left = true;
    const World before = world;
    EXPECT_EQ(Step(1.0f), 0);
    EXPECT_EQ(world.bottles[0].Y(), before.bottles[0].Y());
    EXPECT_EQ(world.bottles[0].Vx(), 0);
    EXPECT_EQ(world.bottles[0].Vy(), 100);
    EXPECT_EQ(world.tanks[0].IsActive(), 1);
    EXPECT_EQ(world.landed, 0);
    EXPECT_EQ(world.eventCount, 0);
    GameRandom ref = before.rng;
    EXPECT_EQ(world.rng.Next(), ref.Next());
}

TEST_F(WorldStep, GravityUpToTerminalSpeed) {
    // Bottle 1 is the one under test; the player's bottle sits lower, so the
    // drag of the lowest bottle never touches bottle 1.
    const struct {
        float vy, dt, expectedVy;
    } rows[] = {{0, 0.1f, 0.981f}, {100, 1.0f, 109.81f}, {149.9f, 0.1f, 150}, {150, 0.1f, 150},
                {10, 0, 10},       {0, 20.0f, 150}};
    for (const auto& r : rows) {
        World fresh{};
        PlaceIn(fresh, 0, 0, 100, -50);
        Bottle& b = PlaceIn(fresh, 1, 0, 7000, 50, 0, r.vy, 0);
        fresh.bottleCount = 2;
        fresh.StepWorld(r.dt, SteeringKeys{});
        EXPECT_NEAR(b.Vy(), r.expectedVy, 1e-4) << "vy " << r.vy << ", dt " << r.dt;
        // Motion comes after gravity: the bottle falls with the new speed.
        EXPECT_NEAR(b.Y(), 7000 - r.expectedVy * r.dt, 1e-2) << "vy " << r.vy << ", dt " << r.dt;
    }
}

TEST_F(WorldStep, WallsPushBackFromTheNextStepOn) {
    // A wall's impulse is set after Move, so it shows in the velocity only in
    // the following step: with I = 2000 * 0.1 the next step of 0.01 adds
    // (I - 1) * 0.01 * 5 = 9.95 towards the area.
    const struct {
        const char* name;
        float x, z, vx, vz;
    } rows[] = {
        {"x = 81", 81, 0, -9.95f, 0},       {"x = -81", -81, 0, 9.95f, 0},
        {"z = 81", 0, 81, 0, -9.95f},       {"z = -81", 0, -81, 0, 9.95f},
        {"x = 80 exactly", 80, 0, 0, 0},    {"z = -80 exactly", 0, -80, 0, 0},
        {"x = 90, z = 90: z wins", 90, 90, 0, -9.95f},
        {"x = -90, z = -90: z wins", -90, -90, 0, 9.95f},
    };
    for (const auto& r : rows) {
        World fresh{};
        PlaceIn(fresh, 0, 0, 100, 0);
        Bottle& b = PlaceIn(fresh, 1, r.x, 7000, r.z);  // above 6732: not steered
        fresh.bottleCount = 2;
        fresh.StepWorld(0.1f, SteeringKeys{});
        EXPECT_EQ(b.Vx(), 0) << r.name << ": no push within the step that set it";
        EXPECT_EQ(b.Vz(), 0) << r.name;
        fresh.StepWorld(0.01f, SteeringKeys{});
        EXPECT_NEAR(b.Vx(), r.vx, 1e-3) << r.name;
        EXPECT_NEAR(b.Vz(), r.vz, 1e-3) << r.name;
    }
}

TEST_F(WorldStep, DragOnTheLowestBottle) {
    // Steps of 0 s isolate the drag: gravity and motion add nothing.
    const struct {
        float vy, expected;
    } rows[] = {{142.5f, 142.5f * 0.95f}, {142.49f, 142.49f}, {150, 142.5f}, {142.51f, 142.51f * 0.95f},
                {0, 0}};
    for (const auto& r : rows) {
        Place(0, 0, 1000, 0, 0, r.vy, 0);
        Play(1);
        Step(0);
        EXPECT_FLOAT_EQ(world.bottles[0].Vy(), r.expected) << "vy " << r.vy;
    }
}

TEST_F(WorldStep, DragGoesToTheLowestAndTiesToTheLowerEntry) {
    const struct {
        const char* name;
        float y0, y1, y2;
        int slowed;
    } rows[] = {
        {"player level with an opponent", 1000, 1000, 2000, 0},
        {"opponent lower", 1000, 999.5f, 2000, 1},
        {"two opponents level and lowest", 1000, 500, 500, 1},
        {"last opponent lowest", 1000, 1000, 999, 2},
    };
    for (const auto& r : rows) {
        Place(0, 0, r.y0, -40, 0, 145, 0);
        Place(1, 0, r.y1, 0, 0, 145, 0);
        Place(2, 0, r.y2, 40, 0, 145, 0);
        Play(3);
        Step(0);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(world.bottles[i].Vy(), i == r.slowed ? 145 * 0.95f : 145) << r.name << ", bottle " << i;
    }
}

TEST_F(WorldStep, ArrowKeysSteerThePlayerWithinSixty) {
    const struct {
        const char* name;
        const char* keys;  // L, R, U, D
        float vx, vz, dt, evx, evz;
    } rows[] = {
        {"Left from -50 stops at -60", "L", -50, 0, 0.1f, -60, 0},
        {"Right from 0", "R", 0, 0, 0.1f, 25, 0},
        {"Left and Right cancel", "LR", 0, 0, 0.1f, 0, 0},
        {"Left and Right at the limit", "LR", -55, 0, 0.1f, -35, 0},
        {"Up from 0", "U", 0, 0, 0.1f, 0, -25},
        {"Down from 59", "D", 0, 59, 0.1f, 0, 60},
        {"all four", "LRUD", 10, -10, 0.1f, 10, -10},
        {"no key keeps 75", "", 75, 0, 0.1f, 75, 0},
        {"a held key cuts 75 to 60", "R", 75, 0, 0.01f, 60, 0},
    };
    for (const auto& r : rows) {
        keys = SteeringKeys{};
        for (const char* k = r.keys; *k; ++k) {
            bool& held = *k == 'L' ? keys.left : *k == 'R' ? keys.right : *k == 'U' ? keys.up : keys.down;
            held = true;
        }
        Place(0, 0, 3000, 0, r.vx, 0, r.vz);
        Play(1);
        Step(r.dt);
        EXPECT_NEAR(world.bottles[0].Vx(), r.evx, 1e-4) << r.name;
        EXPECT_NEAR(world.bottles[0].Vz(), r.evz, 1e-4) << r.name;
    }
}

TEST_F(WorldStep, OpponentsAreNotSteeredByTheKeys) {
    keys.right = true;
    Place(0, -40, 3000, -40);
    Place(1, 40, 7000, 40);  // above 6732: its own steering is off too
    Play(2);
    Step(0.1f);
    EXPECT_NEAR(world.bottles[0].Vx(), 25, 1e-4);
    EXPECT_EQ(world.bottles[1].Vx(), 0);
}

TEST_F(WorldStep, OutsideTheAreaNoSteeringAndNoLanding) {
    keys.left = true;
    Place(0, 85, 10, 0);
    Play(1);
    Step(0.1f);  // outside: Left ignored; the wall's impulse waits for the next Move
    EXPECT_EQ(world.bottles[0].Vx(), 0);
    EXPECT_EQ(world.landed, 0);
    Step(0.1f);  // the push: vx reaches -60, x not yet moved
    EXPECT_EQ(world.bottles[0].Vx(), -60);
    EXPECT_EQ(world.bottles[0].X(), 85);
    EXPECT_EQ(world.landed, 0);
    Step(0.1f);  // back inside at 79 and still below 15
    EXPECT_LT(world.bottles[0].X(), 80);
    EXPECT_EQ(world.landed, 1);
}

TEST_F(WorldStep, LandingBelowFifteen) {
    const struct {
        float y;
        int landed;
    } rows[] = {{15, 0}, {14.99f, 1}, {15.01f, 0}, {-300, 1}};
    for (const auto& r : rows) {
        world.landed = 0;
        Place(0, 0, r.y, 0);
        Play(1);
        Step(0);
        EXPECT_EQ(world.landed, r.landed) << "y " << r.y;
        EXPECT_EQ(Step(0), 1);
        EXPECT_EQ(world.landed, r.landed) << "y " << r.y << ": a later step keeps it";
    }
}

TEST_F(WorldStep, AnOpponentLandingEndsNothing) {
    Place(0, -40, 3000, -40);
    Place(1, 40, 5, 40);
    Play(2);
    Step(0.01f);
    EXPECT_EQ(world.landed, 0);
}

TEST_F(WorldStep, ALongFrameIsOneLongStep) {
    Place(0, 0, 6800, 0, 0, 150, 0);
    Play(1);
    Step(10.0f);
    EXPECT_FLOAT_EQ(world.bottles[0].Y(), 6800 - 150 * 10);
}

TEST_F(WorldStep, CollisionsSeeThePositionsAfterMotion) {
    // 12 apart before the step, 8 apart after it: they touch in this step.
    Place(0, 0, 1000, 0, 20, 0, 0);
    Place(1, 12, 1000, 0);
    Play(2);
    Step(0.2f);
    ASSERT_EQ(world.eventCount, 1);
    EXPECT_EQ(world.events[0].request, PlayerCollision);
    EXPECT_FLOAT_EQ(world.bottles[1].Vy(), 9.81f * 0.2f * 0.95f);
}

TEST_F(WorldStep, ThePlayerWinsATankReachedInTheSameStep) {
    Place(0, 0, 1000, -2);
    Place(1, 0, 1000, 6);  // touching the tank too, and the player (8 apart)
    PlaceTank(0, 0, 1000, 2);
    Play(2);
    Step(0);
    EXPECT_EQ(world.bottles[0].TanksCollected(), 1);
    EXPECT_EQ(world.bottles[1].TanksCollected(), 0);
    EXPECT_EQ(world.tanks[0].IsActive(), 0);
}
