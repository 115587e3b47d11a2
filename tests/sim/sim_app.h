// A fresh game object on the recording fake for every test of what GameApp
// does with its world: the frame's step, the sounds, the keys.
#pragma once

#include <gtest/gtest.h>

#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"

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
        Bottle& b = app.world.bottles[i];
        b.Reset(FlatBottle, i + 1);
        b.SetPosition(x, y, z);
        b.SetVelocity(vx, vy, vz);
        b.SetMass(50);
        return b;
    }
    WaterTank& PlaceTank(int k, float x, float y, float z) {
        World& world = app.world;
        world.tanks[k].SetPosition(x, y, z);
        world.tanks[k].SetActive(1);
        if (world.tankCount <= k) world.tankCount = k + 1;
        return world.tanks[k];
    }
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
