// The sounds a world step asks for. The step does not play them: it records
// each one as an event, in the order the rules raise it, and whoever steps
// the world plays them afterwards.
#pragma once

#include <cstdint>

enum SoundRequest : int32_t {
    PlayerCollision = 1,    // two bottles touched, one of them the player's
    OpponentCollision = 2,  // two opponents touched
    TankPickup = 3,         // a bottle collected a water tank
};

// A knock with no draw behind it: a splash, or any request with sound off.
constexpr int32_t kNoDraw = -1;

struct SoundEvent {
    int32_t request;  // a SoundRequest
    // The draw of the game's generator that chooses a knock's variant, made
    // at the moment of the collision; kNoDraw when none was made.
    int32_t draw;
};
