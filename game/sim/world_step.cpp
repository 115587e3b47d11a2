// StepWorld: one frame of the fall, with the frame's real elapsed time as its
// step, handed in by the caller with the arrow keys held. The order of the
// stages below is part of the game's rules: a seed and the same frame times
// replay the same fall only if it never changes.
#include "game/sim/world.h"
#include "game/sim/world_rules.h"

namespace {

bool OutsideArea(const Bottle& b) {
    return b.X() > world::kAreaHalfWidth || b.X() < -world::kAreaHalfWidth ||
           b.Z() > world::kAreaHalfWidth || b.Z() < -world::kAreaHalfWidth;
}

// Each test replaces both impulses, so outside on both axes only the z push
// survives the step.
void PushBackFromWalls(Bottle& b, float dt) {
    const float push = world::kWallPush * dt;
    if (b.X() > world::kAreaHalfWidth) b.SetImpulse(-push, 0.0f);
    if (b.X() < -world::kAreaHalfWidth) b.SetImpulse(push, 0.0f);
    if (b.Z() > world::kAreaHalfWidth) b.SetImpulse(0.0f, -push);
    if (b.Z() < -world::kAreaHalfWidth) b.SetImpulse(0.0f, push);
}

void ApplyGravity(Bottle& b, float dt) {
    if (b.Vy() < world::kTerminalSpeed)
        b.SetVelocity(b.Vx(), World::Clamp(world::kTerminalSpeed, 0.0f, b.Vy() + world::kGravity * dt), b.Vz());
}

// Ties go to the lower entry, so a level player's bottle takes the drag.
int LowestBottle(const Bottle* bottles, int n) {
    int lowest = 0;
    for (int i = 1; i < n; ++i)
        if (bottles[i].Y() < bottles[lowest].Y()) lowest = i;
    return lowest;
}

// The threshold is taken in double from the single-precision factor, which
// puts it a hair below 142.5: a bottle at exactly 142.5 is slowed too.
void SlowTheLowest(Bottle* bottles, int n) {
    Bottle& lowest = bottles[LowestBottle(bottles, n)];
    if (static_cast<double>(lowest.Vy()) >
        static_cast<double>(world::kDragFactor) * static_cast<double>(world::kTerminalSpeed))
        lowest.SetVelocity(lowest.Vx(), lowest.Vy() * world::kDragFactor, lowest.Vz());
}

// Each key reads what the one before left, so Left and Right cancel out.
void SteerPlayer(SteeringKeys keys, Bottle& player, float dt) {
    const float c = world::kSteerRate * dt;
    const float limit = world::kLateralLimit;
    if (keys.left) player.SetVelocity(World::Clamp(limit, -limit, player.Vx() - c), player.Vy(), player.Vz());
    if (keys.right) player.SetVelocity(World::Clamp(limit, -limit, player.Vx() + c), player.Vy(), player.Vz());
    if (keys.up) player.SetVelocity(player.Vx(), player.Vy(), World::Clamp(limit, -limit, player.Vz() - c));
    if (keys.down) player.SetVelocity(player.Vx(), player.Vy(), World::Clamp(limit, -limit, player.Vz() + c));
}

}  // namespace

float World::Clamp(float max, float min, float value) {
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

int World::StepWorld(float dt, SteeringKeys keys) {
    eventCount = 0;
    const int n = bottleCount;
    if (n <= 0) return 0;

    for (int i = 0; i < n; ++i) ApplyGravity(bottles[i], dt);
    for (int i = 0; i < n; ++i) bottles[i].Move(dt);
    for (int i = 0; i < n; ++i) PushBackFromWalls(bottles[i], dt);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) CollideBottles(i, j);
    for (int i = 0; i < n; ++i) CollectTanks(i);
    for (int i = 1; i < n; ++i) SteerOpponent(i, dt);
    SlowTheLowest(bottles, n);

    Bottle& player = bottles[0];
    if (OutsideArea(player)) return 1;  // no steering and no landing outside the area
    SteerPlayer(keys, player, dt);
    if (player.Y() < world::kLandingHeight) landed = 1;
    return 1;
}
