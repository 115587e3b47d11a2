// SteerOpponent: once an opponent has dropped a little way it accelerates
// towards the vertical axis through the origin, around which the tanks float.
// It looks at nothing else and draws no random numbers.
#include "game/sim/world.h"
#include "game/sim/world_rules.h"

void World::SteerOpponent(int i, float dt) {
    Bottle& b = bottles[i];
    if (b.Y() > world::kSteeringHeight) return;
    // On an axis the pull goes to the positive side.
    const float sx = b.X() > 0.0f ? -1.0f : 1.0f;
    const float sz = b.Z() > 0.0f ? -1.0f : 1.0f;
    const float limit = world::kLateralLimit;
    // The limit applies to the result, so a speed beyond it after a collision
    // is cut back at once.
    const float vz = Clamp(limit, -limit, b.Vz() + world::kOpponentPull * sz * dt);
    const float vx = Clamp(limit, -limit, b.Vx() + world::kOpponentPull * sx * dt);
    b.SetVelocity(vx, b.Vy(), vz);
}
