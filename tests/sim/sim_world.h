// A fresh game object on the recording fake for every test, with helpers to
// build small worlds by hand and to make the generator yield chosen draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"

// Resets the fake before GameApp's constructor reads the counter frequency.
struct FakeResetFirst {
    FakeResetFirst() { FakeReset(); }
};

class SimWorld : public ::testing::Test {
protected:
    FakeResetFirst fakeFirst;
    GameApp app;

    // Bottle i at rest or with the given velocity, mass 50, kind 1, no impulse.
    Bottle& Place(int i, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
        Bottle& b = app.bottles[i];
        b.Reset(1, i + 1);
        b.SetPosition(x, y, z);
        b.SetVelocity(vx, vy, vz);
        b.SetMass(50);
        return b;
    }
    WaterTank& PlaceTank(int k, float x, float y, float z) {
        app.tanks[k].SetPosition(x, y, z);
        app.tanks[k].SetActive(1);
        if (app.tankCount <= k) app.tankCount = k + 1;
        return app.tanks[k];
    }
    // Puts the first n placed bottles in play and starts the clock.
    void Play(int n) {
        app.bottleCount = n;
        app.worldClock.Start();
    }
    // One world step that the clock measures as dt seconds.
    int Step(double dt) {
        FakeAdvanceSeconds(dt);
        return app.StepWorld();
    }
    size_t SoundCount() const { return Fake().sounds.size(); }
    std::string LastSound() const { return Fake().sounds.empty() ? "" : Fake().sounds.back(); }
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
