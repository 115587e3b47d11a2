// A fresh World for every test, standing alone (no GameApp, no platform),
// with helpers to build small worlds by hand, to step them and to make the
// generator yield chosen draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/sim/world.h"

class SimWorld : public ::testing::Test {
protected:
    World world{};
    SteeringKeys keys{};  // held in every Step

    // Bottle i at rest or with the given velocity, mass 50, kind 1, no impulse.
    Bottle& Place(int i, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
        return PlaceIn(world, i, x, y, z, vx, vy, vz);
    }
    static Bottle& PlaceIn(World& w, int i, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
        Bottle& b = w.bottles[i];
        b.Reset(FlatBottle, i + 1);
        b.SetPosition(x, y, z);
        b.SetVelocity(vx, vy, vz);
        b.SetMass(50);
        return b;
    }
    WaterTank& PlaceTank(int k, float x, float y, float z) {
        world.tanks[k].SetPosition(x, y, z);
        world.tanks[k].SetActive(1);
        if (world.tankCount <= k) world.tankCount = k + 1;
        return world.tanks[k];
    }
    // Puts the first n placed bottles in play.
    void Play(int n) { world.bottleCount = n; }
    // One world step of dt seconds with `keys` held.
    int Step(float dt) { return world.StepWorld(dt, keys); }
};

// A seed whose draw number `index` (counting from 1) is `value`: the state that
// yields the value is walked back through the generator's inverse step.
inline uint32_t SeedGivingDraw(int index, int value) {
    uint32_t inverse = 214013u;  // Newton's iteration for the inverse modulo 2^32
    for (int k = 0; k < 5; ++k) inverse *= 2u - 214013u * inverse;
    uint32_t state = (static_cast<uint32_t>(value) << 16) | 0x1234u;
    for (int k = 0; k < index; ++k) state = (state - 2531011u) * inverse;
    return state;
}
