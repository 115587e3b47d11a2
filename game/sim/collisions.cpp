// CollideBottles and CollectTanks: the two contact rules of the world step.
// Touching bottles bounce apart and both fall 5 % slower; a bottle collects
// the first active tank it touches, at most one per step. Each contact asks
// for its sound, and a knock draws its variant there and then.
#include <cmath>

#include "game/sim/sim_math.h"
#include "game/sim/world.h"
#include "game/sim/world_rules.h"

namespace {

// Direction from B towards A, from +x towards +z, with the game's own half and
// full turn. With dx = 0 the angle is a quarter turn, so two bottles at the
// very same spot are pushed apart along z (A towards +z, B towards -z). The
// trigonometry is the world's own (sim_math.h), the same on every platform.
float SeparationAngle(float dx, float dz) {
    const float a = dx == 0.0f ? 1.5707964f : sim_math::Atan(std::fabs(dz) / std::fabs(dx));
    if (dx >= 0.0f && dz >= 0.0f) return a;
    if (dx < 0.0f && dz >= 0.0f) return world::kPi - a;
    if (dx < 0.0f) return a + world::kPi;
    return world::kTwoPi - a;
}

bool Between(float low, float value, float high) { return low < value && value < high; }

}  // namespace

void World::CollideBottles(int i, int j) {
    Bottle& a = bottles[i];
    Bottle& b = bottles[j];
    const float reach = 2.0f * world::kBottleHalfHeight;
    if (!Between(b.Y() - reach, a.Y(), b.Y() + reach)) return;  // height first: the cheap reject
    const float dx = a.X() - b.X();
    const float dz = a.Z() - b.Z();
    const float touch = 2.0f * world::kBottleRadius;
    if (!(dx * dx + dz * dz < touch * touch)) return;

    const float theta = SeparationAngle(dx, dz);
    // (A square root is rounded exactly by IEEE 754 everywhere: the library's will do.)
    const float sA = std::sqrt(a.Vx() * a.Vx() + a.Vz() * a.Vz());
    const float sB = std::sqrt(b.Vx() * b.Vx() + b.Vz() * b.Vz());
    const float mA = static_cast<float>(a.Mass());
    const float mB = static_cast<float>(b.Mass());
    const float p = mA * sA + world::kSecondBottleShare * mB * sB;
    const float m = static_cast<float>(a.Mass() + b.Mass());
    const float uA = mA / m * p / mA;
    const float uB = mB / m * p / mB;
    const float thetaB = theta + world::kPi;

    a.SetVelocity(a.Vx() + uA * sim_math::Cos(theta), a.Vy() * world::kDragFactor,
                  a.Vz() + uA * sim_math::Sin(theta));
    b.SetVelocity(b.Vx() + uB * sim_math::Cos(thetaB), b.Vy() * world::kDragFactor,
                  b.Vz() + uB * sim_math::Sin(thetaB));
    RaiseSound(i == 0 ? PlayerCollision : OpponentCollision);
}

void World::CollectTanks(int i) {
    Bottle& b = bottles[i];
    const float up = world::kBottleHalfHeight + world::kTankHalfHeight;
    const float side = world::kBottleRadius + world::kTankRadius;
    for (int k = 0; k < tankCount; ++k) {
        WaterTank& t = tanks[k];
        if (!t.IsActive()) continue;
        // A square, not a circle, seen from above.
        if (!Between(b.Y() - up, t.Y(), b.Y() + up) || !Between(b.X() - side, t.X(), b.X() + side) ||
            !Between(b.Z() - side, t.Z(), b.Z() + side))
            continue;
        RaiseSound(TankPickup);
        t.SetActive(0);
        b.AddTank();
        return;
    }
}

void World::RaiseSound(SoundRequest request) {
    // The draw that chooses a knock is made here, at the collision, so the
    // draws keep their place in the game's one random sequence; with sound off
    // no knock is chosen and the sequence stands still.
    const bool knock = request == PlayerCollision || request == OpponentCollision;
    const int32_t draw = knock && soundOn ? rng.Next() : kNoDraw;
    events[eventCount++] = SoundEvent{request, draw};
}
