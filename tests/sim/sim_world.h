// A fresh World for every test, standing alone (no GameApp, no platform),
// with helpers to build small worlds by hand, to step them and to make the
// generator yield chosen draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/sim/world.h"
#include "tests/sim/world_builder.h"

class SimWorld : public ::testing::Test {
protected:
    World world{};
    SteeringKeys keys{};  // held in every Step

    // Bottle i at rest or with the given velocity, mass 50, kind 1, no impulse.
    Bottle& Place(int i, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
        return PlaceIn(world, i, x, y, z, vx, vy, vz);
    }
    WaterTank& PlaceTank(int k, float x, float y, float z) { return PlaceTankIn(world, k, x, y, z); }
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
