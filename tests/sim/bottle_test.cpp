// Bottle::Move: motion with the entry velocity, and the decaying impulses that
// push the lateral velocity (limited to +-60 only while an impulse acts).
#include <gtest/gtest.h>

#include <vector>

#include "game/sim/bottle.h"

namespace {

Bottle MakeBottle(float x, float y, float z, float vx, float vy, float vz, float ix, float iz) {
    Bottle b{};
    b.Reset(1, 1);
    b.SetPosition(x, y, z);
    b.SetVelocity(vx, vy, vz);
    b.SetMass(50);
    b.SetImpulse(ix, iz);
    return b;
}

struct MoveCase {
    const char* name;
    float vx, vy, vz;      // velocity on entry
    float ix, iz;          // impulses
    float dt;
    int steps;
    float x, y, z;         // expected position after the steps (from 0, 1000, 0)
    float evx, evz;        // expected lateral velocity
};

}  // namespace

TEST(BottleMove, Table) {
    const MoveCase cases[] = {
        {"dt 0 changes nothing", 10, 20, -30, 40, -40, 0.0f, 1, 0, 1000, 0, 10, -30},
        {"no impulse: only position, speeds beyond 60 stay", 75, 100, -90, 0, 0, 0.1f, 1, 7.5f, 990,
         -9, 75, -90},
        {"impulse 0.5 stays for ever", 70, 0, -70, 0.5f, -0.5f, 0.1f, 50, 350, 1000, -350, 70, -70},
        {"impulse 40, vx 55, dt 0.1: limited to 60", 55, 0, 0, 40, 0, 0.1f, 1, 5.5f, 1000, 0, 60, 0},
        {"impulse -40 on z, vz -55: limited to -60", 0, 0, -55, 0, -40, 0.1f, 1, 0, 1000, -5.5f, 0,
         -60},
        {"position uses the entry velocity", 10, 0, 0, 40, 0, 0.1f, 1, 1, 1000, 0, 25, 0},
        // 40 falls by 2 per step: sum of 38, 36, ..., 0 times 0.02 * 5.
        {"impulse 40 fades after 20 steps of 0.02", 0, 0, 0, 40, 0, 0.02f, 20, 0, 1000, 0, 38, 0},
        {"and is inactive from then on", 0, 0, 0, 40, 0, 0.02f, 40, 0, 1000, 0, 38, 0},
    };
    for (const MoveCase& c : cases) {
        Bottle b = MakeBottle(0, 1000, 0, c.vx, c.vy, c.vz, c.ix, c.iz);
        for (int s = 0; s < c.steps; ++s) b.Move(c.dt);
        if (c.steps == 1 || c.ix == 0.5f) {  // positions only where the sum is simple
            EXPECT_NEAR(b.X(), c.x, 1e-3) << c.name;
            EXPECT_NEAR(b.Y(), c.y, 1e-3) << c.name;
            EXPECT_NEAR(b.Z(), c.z, 1e-3) << c.name;
        }
        EXPECT_NEAR(b.Vx(), c.evx, 1e-3) << c.name;
        EXPECT_NEAR(b.Vz(), c.evz, 1e-3) << c.name;
        EXPECT_EQ(b.Vy(), c.vy) << c.name << ": Move never changes the fall speed";
    }
}

TEST(BottleMove, ImpulseThatCrossesZeroKeepsAlternating) {
    // 0.6 with dt 0.02 becomes -1.4, then 0.6, then -1.4...: vx changes by
    // -1.4 * 0.1 and +0.6 * 0.1 in turn.
    Bottle b = MakeBottle(0, 1000, 0, 0, 0, 0, 0.6f, 0);
    const float expected[] = {-0.14f, -0.08f, -0.22f, -0.16f, -0.30f, -0.24f};
    for (float e : expected) {
        b.Move(0.02f);
        EXPECT_NEAR(b.Vx(), e, 1e-5);
    }
}

TEST(BottleMove, LargeStepMovesAllTheWay) {
    Bottle b = MakeBottle(0, 6800, 0, 0, 150, 0, 0, 0);
    b.Move(10.0f);
    EXPECT_FLOAT_EQ(b.Y(), 5300.0f);
}

TEST(Bottle, ResetClearsCountAndImpulsesButKeepsMotion) {
    Bottle b = MakeBottle(1, 2, 3, 70, 5, -70, 40, 40);
    b.AddTank();
    b.AddTank();
    EXPECT_EQ(b.TanksCollected(), 2);
    b.Reset(2, 7);
    EXPECT_EQ(b.TanksCollected(), 0);
    EXPECT_EQ(b.Kind(), 2);
    EXPECT_EQ(b.Mass(), 50);
    EXPECT_EQ(b.X(), 1);
    EXPECT_EQ(b.Y(), 2);
    EXPECT_EQ(b.Z(), 3);
    // With the impulses gone, Move leaves speeds beyond 60 alone.
    b.Move(0.1f);
    EXPECT_EQ(b.Vx(), 70);
    EXPECT_EQ(b.Vz(), -70);
}
