// A fresh game object on the recording fake for every test of what GameApp
// does with its world: the frame's step, the sounds, the keys.
#pragma once

#include <gtest/gtest.h>

#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"
#include "tests/sim/world_builder.h"

// Resets the fake before GameApp's constructor reads the counter frequency.
struct FakeResetFirst {
    FakeResetFirst() { FakeReset(); }
};

class SimApp : public ::testing::Test {
protected:
    FakeResetFirst fakeFirst;
    GameApp app;

    // Bottle i of the game's world at rest or with the given velocity, mass 50, kind 1.
    Bottle& Place(int i, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
        return PlaceIn(app.world, i, x, y, z, vx, vy, vz);
    }
    WaterTank& PlaceTank(int k, float x, float y, float z) { return PlaceTankIn(app.world, k, x, y, z); }
    // Puts the first n placed bottles in play and starts the clock.
    void Play(int n) {
        app.world.bottleCount = n;
        app.worldClock.Start();
    }
    // The world part of one running frame that the clock measures as dt seconds.
    void Frame(double dt) {
        FakeAdvanceSeconds(dt);
        app.AdvanceWorld();
    }
    // Sound on, as Init sets it: the setting and the world's knocks alike.
    void SoundOn() {
        app.settings.sound = 1;
        app.world.soundOn = 1;
    }
};
