// SetupWorld: the tanks at random in the central column, and the bottles on
// their grid high above the ground with the player's bottle in the middle of
// the pack. The clock that times the steps is the caller's: it starts it
// right after.
#include <algorithm>

#include "game/sim/world.h"
#include "game/sim/world_rules.h"

namespace {

// A draw of 0..32767 spread over [-15, 15].
float ColumnCoordinate(int draw) {
    return static_cast<float>(draw) * world::kDrawScale * (2.0f * world::kTankColumnHalfWidth) -
           world::kTankColumnHalfWidth;
}

float GridX(int i) { return static_cast<float>(i / world::kGridRowLength) * world::kGridSpacing + world::kGridOrigin; }
float GridZ(int i) { return static_cast<float>(i % world::kGridRowLength) * world::kGridSpacing + world::kGridOrigin; }

}  // namespace

void World::SetupWorld(int requestedBottles, int requestedTanks) {
    // Start-up refuses counts outside 1..64; the limits here only keep a bad
    // caller inside the fixed tables and always leave the player's bottle in play.
    const int n = std::clamp(requestedBottles, 1, kMaxBottles);
    const int t = std::clamp(requestedTanks, 0, kMaxTanks);

    for (int k = 0; k < t; ++k) {
        // The draw order (z, then y, then x) is part of what a seed reproduces.
        const int rz = rng.Next();
        const int ry = rng.Next();
        const int rx = rng.Next();
        tanks[k].SetPosition(ColumnCoordinate(rx),
                             static_cast<float>(ry) * world::kDrawScale * world::kTankColumnHeight,
                             ColumnCoordinate(rz));
        tanks[k].SetActive(1);
    }
    tankCount = t;

    for (int i = 0; i < n; ++i) {
        const int r = rng.Next();
        bottles[i].Reset(r % 2 + 1, i + 1);
        bottles[i].SetPosition(GridX(i), world::kStartHeight, GridZ(i));
        bottles[i].SetVelocity(0.0f, 0.0f, 0.0f);
        bottles[i].SetMass(world::kBottleMass);
    }
    // The player's look is fixed; its draw above only keeps the sequence in step.
    bottles[0].Reset(FlatBottle, 1);
    bottleCount = n;

    // The player's bottle trades places with the one in the middle of the pack
    // and starts above it.
    const int h = n / 2;
    bottles[h].SetPosition(GridX(0), world::kStartHeight, GridZ(0));
    bottles[0].SetPosition(GridX(h), world::kStartHeight + world::kPlayerHeadStart, GridZ(h));

    landed = 0;
    eventCount = 0;
}
