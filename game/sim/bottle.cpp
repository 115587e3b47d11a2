// Bottle: the one piece of behaviour a bottle has of its own, Move, and the
// plain setters the world step and its companions change it through.
#include "game/sim/bottle.h"

#include <cmath>

#include "game/sim/world_rules.h"

namespace {

float Limit(float value, float limit) {
    if (value > limit) return limit;
    if (value < -limit) return -limit;
    return value;
}

// Steps the impulse towards zero and lets it push the velocity. The decay is
// not stopped at zero on purpose: a small impulse may flip sign and keep
// acting until it falls inside the dead zone.
void ApplyImpulse(float& impulse, float& velocity, float dt) {
    if (std::fabs(impulse) <= world::kImpulseDeadZone) return;
    if (impulse > 0.0f)
        impulse -= world::kImpulseDecay * dt;
    else
        impulse += world::kImpulseDecay * dt;
    velocity += impulse * dt * world::kImpulseGain;
    velocity = Limit(velocity, world::kLateralLimit);
}

}  // namespace

void Bottle::Reset(int newKind, int newNumber) {
    kind = newKind;
    number = newNumber;
    tanksCollected = 0;
    impulseX = 0.0f;
    impulseZ = 0.0f;
}

void Bottle::SetPosition(float px, float py, float pz) {
    x = px;
    y = py;
    z = pz;
}

void Bottle::SetVelocity(float newVx, float newVy, float newVz) {
    vx = newVx;
    vy = newVy;
    vz = newVz;
}

void Bottle::SetImpulse(float newImpulseX, float newImpulseZ) {
    impulseX = newImpulseX;
    impulseZ = newImpulseZ;
}

void Bottle::SetMass(int newMass) { mass = newMass; }

void Bottle::Move(float dt) {
    // Position first, with the velocity the bottle had on entry.
    x += vx * dt;
    y -= vy * dt;
    z += vz * dt;
    ApplyImpulse(impulseX, vx, dt);
    ApplyImpulse(impulseZ, vz, dt);
}

void Bottle::AddTank() { ++tanksCollected; }
