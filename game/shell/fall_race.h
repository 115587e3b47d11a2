// Racing a kept fall: a new fall in the kept fall's world (its seed, bottles
// and tanks), with the kept fall's bottle drawn beside the player's as a
// ghost. The ghost is a world of its own, set up as the kept fall's was and
// stepped with the kept fall's own steps whenever the new fall's time passes
// the end of one, so at every moment it stands exactly where the kept bottle
// stood at that moment of its fall; it touches nothing of the new fall's
// world, and its opponents never see it.
#pragma once

#include <cstdint>

#include "falls/fall_record.h"
#include "game/sim/world.h"

struct FallRace {
    // Sets up the ghost's world from the kept fall; raceTime starts at 0.
    void Begin(FallRecord kept);
    // The new fall's time has gone on by dt: the ghost takes every kept step
    // that ends by then.
    void Follow(float dt);
    const Bottle& Ghost() const { return ghost.bottles[0]; }
    int32_t Steps() const { return static_cast<int32_t>(record.dt.size()); }

    int32_t active{};
    FallRecord record;
    World ghost{};
    int32_t ghostSteps{};  // kept steps the ghost has taken
    double ghostTime{};    // the kept fall's time at the end of those steps
    double raceTime{};     // the new fall's time so far
};
