// CollideBottles and CollectTanks: the strict contact bounds, the direction of
// the push for every quadrant, the 5 % cut, the pick-up box, and the sound
// events with the knocks' draws made at the collision.
#include <cmath>

#include "sim_world.h"

using Collisions = SimWorld;

TEST_F(Collisions, WorkedExample) {
    // A at (0, 100, 0) moving at 10 along x, B at (5, 100, 0) at rest: the
    // separation points from B to A along -x, each bottle gets a push of 5.
    Place(0, 0, 100, 0, 10, 100, 0);
    Place(1, 5, 100, 0, 0, 100, 0);
    world.CollideBottles(0, 1);
    EXPECT_NEAR(world.bottles[0].Vx(), 5, 1e-4);
    EXPECT_NEAR(world.bottles[0].Vz(), 0, 1e-4);
    EXPECT_NEAR(world.bottles[1].Vx(), 5, 1e-4);
    EXPECT_NEAR(world.bottles[1].Vz(), 0, 1e-4);
    EXPECT_FLOAT_EQ(world.bottles[0].Vy(), 95);
    EXPECT_FLOAT_EQ(world.bottles[1].Vy(), 95);
}

TEST_F(Collisions, BoundsAreStrict) {
    const struct {
        const char* name;
        float dx, dy, dz;  // B's offset from A
        bool touch;
    } rows[] = {
        {"10 apart along x", 10, 0, 0, false},   {"9.99 apart along x", 9.99f, 0, 0, true},
        {"10 apart along z", 0, 0, -10, false},  {"9.99 apart along z", 0, 0, -9.99f, true},
        {"diagonal 6, 8", 6, 0, 8, false},       {"diagonal 6, 7.99", 6, 0, 7.99f, true},
        {"30 above", 0, 30, 0, false},           {"30 below", 0, -30, 0, false},
        {"29.99 above", 0, 29.99f, 0, true},     {"29.99 below", 0, -29.99f, 0, true},
    };
    for (const auto& r : rows) {
        Place(0, 0, 1000, 0, 0, 100, 0);
        Place(1, r.dx, 1000 + r.dy, r.dz, 0, 100, 0);
        world.CollideBottles(0, 1);
        const float expected = r.touch ? 95.0f : 100.0f;
        EXPECT_FLOAT_EQ(world.bottles[0].Vy(), expected) << r.name;
        EXPECT_FLOAT_EQ(world.bottles[1].Vy(), expected) << r.name;
    }
}

TEST_F(Collisions, PushDirectionForEveryQuadrant) {
    // A moves at 10 along x, B rests: P / M = 5 for both. A is pushed along
    // theta, B along theta + 3.14159, theta taken from the separation B -> A
    // with the game's own constants.
    const float a34 = std::atan(4.0f / 3.0f);
    const float quarter = 1.5707964f;
    const struct {
        const char* name;
        float sepX, sepZ;  // A - B
        float theta;
    } rows[] = {
        {"dx > 0, dz > 0", 3, 4, a34},
        {"dx < 0, dz > 0", -3, 4, 3.14159f - a34},
        {"dx < 0, dz < 0", -3, -4, a34 + 3.14159f},
        {"dx > 0, dz < 0", 3, -4, 6.28318f - a34},
        {"B at larger x", -5, 0, 3.14159f},
        {"B at smaller x", 5, 0, 0},
        {"B at larger z", 0, -5, 6.28318f - quarter},
        {"B at smaller z", 0, 5, quarter},
    };
    for (const auto& r : rows) {
        Place(0, 0, 1000, 0, 10, 0, 0);
        Place(1, -r.sepX, 1000, -r.sepZ);
        world.CollideBottles(0, 1);
        const Bottle& a = world.bottles[0];
        const Bottle& b = world.bottles[1];
        EXPECT_NEAR(a.Vx(), 10 + 5 * std::cos(r.theta), 1e-4) << r.name;
        EXPECT_NEAR(a.Vz(), 5 * std::sin(r.theta), 1e-4) << r.name;
        EXPECT_NEAR(b.Vx(), 5 * std::cos(r.theta + 3.14159f), 1e-4) << r.name;
        EXPECT_NEAR(b.Vz(), 5 * std::sin(r.theta + 3.14159f), 1e-4) << r.name;
        // Apart from each other: B's push points from A to B.
        EXPECT_GT(b.Vx() * -r.sepX + b.Vz() * -r.sepZ, 0) << r.name;
    }
}

TEST_F(Collisions, PushSharesMomentumWithTheSecondBottleWeighted) {
    const struct {
        const char* name;
        float vxA, vxB, push;  // push: P / M for both bottles
    } rows[] = {
        {"only A moving", 10, 0, 5},
        {"only B moving: its share is 0.8", 0, 10, 4},
        {"both moving", 10, -10, 9},
        {"both at rest", 0, 0, 0},
    };
    for (const auto& r : rows) {
        // Separated along z, so the pushes show on vz alone.
        Place(0, 0, 1000, 0, r.vxA, 50, 0);
        Place(1, 0, 1000, 6, r.vxB, 50, 0);
        world.CollideBottles(0, 1);
        EXPECT_NEAR(world.bottles[0].Vz(), -r.push, 1e-4) << r.name;
        EXPECT_NEAR(world.bottles[1].Vz(), r.push, 1e-4) << r.name;
        EXPECT_NEAR(world.bottles[0].Vx(), r.vxA, 1e-3) << r.name;
        EXPECT_FLOAT_EQ(world.bottles[0].Vy(), 47.5f) << r.name;
    }
}

TEST_F(Collisions, OverlapCutsAgainAndSoundsAgainEveryCall) {
    Place(0, 0, 1000, 0, 0, 100, 0);
    Place(1, 1, 1000, 0, 0, 100, 0);
    world.CollideBottles(0, 1);
    world.CollideBottles(0, 1);
    EXPECT_FLOAT_EQ(world.bottles[0].Vy(), 100 * 0.95f * 0.95f);
    EXPECT_FLOAT_EQ(world.bottles[1].Vy(), 100 * 0.95f * 0.95f);
    EXPECT_EQ(world.bottles[0].Vx(), 0) << "at rest: no push";
    EXPECT_EQ(world.eventCount, 2);
}

TEST_F(Collisions, SameSpotPushesApartAlongZ) {
    Place(0, 20, 1000, 20, 10, 100, 0);
    Place(1, 20, 1000, 20, 0, 100, 0);
    world.CollideBottles(0, 1);
    const Bottle& a = world.bottles[0];
    const Bottle& b = world.bottles[1];
    EXPECT_NEAR(a.Vx(), 10, 1e-4);
    EXPECT_NEAR(a.Vz(), 5, 1e-4);
    EXPECT_NEAR(b.Vx(), 0, 1e-4);
    EXPECT_NEAR(b.Vz(), -5, 1e-4);
    EXPECT_FLOAT_EQ(a.Vy(), 95);
    EXPECT_FLOAT_EQ(b.Vy(), 95);
}

TEST_F(Collisions, SoundSaysWhetherThePlayerWasInvolved) {
    const struct {
        int i, j;
        SoundRequest request;
    } rows[] = {{0, 3, PlayerCollision}, {2, 3, OpponentCollision}, {0, 1, PlayerCollision},
                {1, 2, OpponentCollision}};
    for (const auto& r : rows) {
        for (int k = 0; k < 4; ++k) Place(k, 0, 1000, static_cast<float>(k) * 100);
        Place(r.i, 0, 5000, 0);
        Place(r.j, 1, 5000, 0);
        world.eventCount = 0;
        world.CollideBottles(r.i, r.j);
        ASSERT_EQ(world.eventCount, 1) << r.i << ", " << r.j;
        EXPECT_EQ(world.events[0].request, r.request) << r.i << ", " << r.j;
    }
}

// The knock's variant is drawn at the collision, one draw per knock and only
// with sound on; a pick-up never draws.
TEST_F(Collisions, KnocksDrawAtTheCollisionOnlyWithSoundOn) {
    const struct {
        const char* name;
        int soundOn;
        bool touching;  // two bottles in contact
        bool tank;      // a tank within the player's reach
        int draws;
    } rows[] = {
        {"a knock with sound on", 1, true, false, 1},
        {"a knock with sound off", 0, true, false, 0},
        {"a splash with sound on", 1, false, true, 0},
        {"a knock and a splash", 1, true, true, 1},
        {"nothing touches", 1, false, false, 0},
    };
    for (const auto& r : rows) {
        World fresh{};
        fresh.soundOn = r.soundOn;
        fresh.rng.Seed(SeedGivingDraw(1, 20000));
        PlaceIn(fresh, 0, 0, 1000, 0);
        PlaceIn(fresh, 1, r.touching ? 1.0f : 40.0f, 1000, 0);
        fresh.tanks[0].SetPosition(r.tank ? -2.0f : -40.0f, 1000, 0);
        fresh.tanks[0].SetActive(1);
        fresh.tankCount = 1;
        fresh.bottleCount = 2;
        fresh.StepWorld(0, SteeringKeys{});
        GameRandom ref;
        ref.Seed(SeedGivingDraw(1, 20000));
        for (int k = 0; k < r.draws; ++k) ref.Next();
        EXPECT_EQ(fresh.rng.Next(), ref.Next()) << r.name << ": " << r.draws << " draws";
        for (int k = 0; k < fresh.eventCount; ++k) {
            const SoundEvent& e = fresh.events[k];
            const bool drawn = e.request != TankPickup && r.soundOn;
            EXPECT_EQ(e.draw, drawn ? 20000 : kNoDraw) << r.name << ", event " << k;
        }
    }
}

// The events of a step come in the order the rules raise them: every pair in
// table order, then every bottle's pick-up; the next step starts anew.
TEST_F(Collisions, EventsOfAStepComeInTheOrderOfTheRules) {
    world.soundOn = 1;
    world.rng.Seed(17);
    Place(0, 0, 1000, 0);
    Place(1, 30, 1000, 0);
    Place(2, 31, 1000, 0);  // touches 1
    Place(3, 1, 1000, 0);   // touches the player
    PlaceTank(0, 30, 1000, 2);  // in reach of 1 and 2: bottle 1 takes it
    PlaceTank(1, -2, 1000, 0);  // in reach of the player and 3: the player takes it
    Play(4);
    Step(0);
    GameRandom ref;
    ref.Seed(17);
    const int first = ref.Next(), second = ref.Next();
    const SoundEvent expected[] = {{PlayerCollision, first},  // pair (0, 3)
                                   {OpponentCollision, second},  // pair (1, 2)
                                   {TankPickup, kNoDraw},        // bottle 0
                                   {TankPickup, kNoDraw}};       // bottle 1
    ASSERT_EQ(world.eventCount, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(world.events[k].request, expected[k].request) << "event " << k;
        EXPECT_EQ(world.events[k].draw, expected[k].draw) << "event " << k;
    }
    EXPECT_EQ(world.bottles[1].TanksCollected(), 1);
    EXPECT_EQ(world.bottles[0].TanksCollected(), 1);

    // Apart and out of reach: the next step asks for nothing.
    Place(3, 60, 1000, 60);
    Place(2, -60, 1000, -60);
    Step(0);
    EXPECT_EQ(world.eventCount, 0);
}

TEST_F(Collisions, PickUpBoxIsStrict) {
    const struct {
        const char* name;
        float dx, dy, dz;  // tank's offset from the bottle
        bool taken;
    } rows[] = {
        {"8 along x", 8, 0, 0, false},           {"7.99 along x", 7.99f, 0, 0, true},
        {"-8 along x", -8, 0, 0, false},         {"-7.99 along x", -7.99f, 0, 0, true},
        {"8 along z", 0, 0, 8, false},           {"-7.99 along z", 0, 0, -7.99f, true},
        {"19.9 below", 0, -19.9f, 0, true},      {"20 below", 0, -20, 0, false},
        {"19.9 above", 0, 19.9f, 0, true},       {"20 above", 0, 20, 0, false},
        {"corner of the square", 7.9f, 0, 7.9f, true},
    };
    for (const auto& r : rows) {
        World fresh{};
        fresh.soundOn = 1;
        fresh.bottles[0].Reset(FlatBottle, 1);
        fresh.bottles[0].SetPosition(0, 1000, 0);
        fresh.bottleCount = 1;
        fresh.tanks[0].SetPosition(r.dx, 1000 + r.dy, r.dz);
        fresh.tanks[0].SetActive(1);
        fresh.tankCount = 1;
        fresh.CollectTanks(0);
        EXPECT_EQ(fresh.bottles[0].TanksCollected(), r.taken ? 1 : 0) << r.name;
        EXPECT_EQ(fresh.tanks[0].IsActive(), r.taken ? 0 : 1) << r.name;
        EXPECT_EQ(fresh.eventCount, r.taken ? 1 : 0) << r.name;
        if (r.taken) {
            EXPECT_EQ(fresh.events[0].request, TankPickup) << r.name;
        }
    }
}

TEST_F(Collisions, OneTankPerCallInTableOrder) {
    Place(0, 0, 1000, 0);
    for (int k = 0; k < 10; ++k) PlaceTank(k, 50, 3000, 50);  // far away
    PlaceTank(7, 1, 1000, 1);
    PlaceTank(4, -1, 1001, 0);
    world.CollectTanks(0);
    EXPECT_EQ(world.tanks[4].IsActive(), 0);
    EXPECT_EQ(world.tanks[7].IsActive(), 1);
    world.CollectTanks(0);
    EXPECT_EQ(world.tanks[7].IsActive(), 0);
    world.CollectTanks(0);  // nothing left in reach: a collected tank is never touched again
    EXPECT_EQ(world.bottles[0].TanksCollected(), 2);
}
