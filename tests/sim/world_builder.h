// Small worlds built by hand: a bottle or a tank put where a test wants it.
#pragma once

#include "game/sim/world.h"

// Bottle i of `w` at rest or with the given velocity, mass 50, kind 1, no impulse.
inline Bottle& PlaceIn(World& w, int i, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
    Bottle& b = w.bottles[i];
    b.Reset(FlatBottle, i + 1);
    b.SetPosition(x, y, z);
    b.SetVelocity(vx, vy, vz);
    b.SetMass(50);
    return b;
}

// Tank k of `w`, floating at (x, y, z); the world counts it.
inline WaterTank& PlaceTankIn(World& w, int k, float x, float y, float z) {
    w.tanks[k].SetPosition(x, y, z);
    w.tanks[k].SetActive(1);
    if (w.tankCount <= k) w.tankCount = k + 1;
    return w.tanks[k];
}
