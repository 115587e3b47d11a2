// The rules' fingerprint; see rules_fingerprint.h.
#include "game/sim/rules_fingerprint.h"

#include <cstring>

#include "game/sim/world.h"

namespace {

// FNV-1a over 32-bit words.
class Hash {
public:
    // Takes the word's bytes lowest first by shifting, so the result does not depend on the
    // machine's byte order.
    void Word(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            value ^= (word >> (8 * i)) & 0xFFu;
            value *= 16777619u;
        }
    }
    // Hashes the exact bit pattern, so a difference in the last bit counts, and 0.0 and -0.0
    // differ.
    void Float(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Word(bits);
    }
    uint32_t value = 2166136261u;
};

void HashWorld(const World& world, Hash* hash) {
    for (int i = 0; i < world.bottleCount; ++i) {
        const Bottle& b = world.bottles[i];
        hash->Float(b.X());
        hash->Float(b.Y());
        hash->Float(b.Z());
        hash->Float(b.Vx());
        hash->Float(b.Vy());
        hash->Float(b.Vz());
        hash->Word(static_cast<uint32_t>(b.TanksCollected()));
    }
    for (int k = 0; k < world.tankCount; ++k) hash->Word(static_cast<uint32_t>(world.tanks[k].IsActive()));
    for (int e = 0; e < world.eventCount; ++e) {
        hash->Word(static_cast<uint32_t>(world.events[e].request));
        hash->Word(static_cast<uint32_t>(world.events[e].draw));
    }
    hash->Word(static_cast<uint32_t>(world.landed));
    // Next advances the generator, so the draw is made on a copy and the fall's own sequence stays
    // in place.
    GameRandom probe = world.rng;
    hash->Word(static_cast<uint32_t>(probe.Next()));
}

// One fall to the ground: a crowd, a steady pace with a few stalls and
// tiny steps, and the arrows changing every few dozen steps.
void PlayFall(uint32_t seed, int bottles, bool sound, Hash* hash) {
    static World world;
    world = World{};
    // Must come before SetupWorld, which already draws from the generator.
    world.rng.Seed(seed);
    world.soundOn = sound ? 1 : 0;
    world.SetupWorld(bottles, kTankCount);
    for (int step = 0; step < 20000 && !world.landed; ++step) {
        // Step 0 takes 0.25, step 13 takes 0.001, step 20 takes 0.026; at 1261, a multiple of both
        // 97 and 13, the stall wins.
        const float dt = step % 97 == 0 ? 0.25f : (step % 13 == 0 ? 0.001f : 0.02f + 0.001f * (step % 7));
        // Each key set is held for 37 steps: none at first, the first key alone from step 37, all
        // four from 555, none again from 592.
        const int keys = (step / 37) % 16;
        world.StepWorld(dt, SteeringKeys{(keys & 1) != 0, (keys & 2) != 0, (keys & 4) != 0, (keys & 8) != 0});
        if (step % 50 == 0) HashWorld(world, hash);
    }
    // The landing rarely falls on a 50th step, so the final state is hashed separately.
    HashWorld(world, hash);
}

}  // namespace

uint32_t RulesFingerprint() {
    static uint32_t fingerprint = 0;
    static bool made = false;
    if (!made) {
        Hash hash;
        PlayFall(1u, 32, true, &hash);
        // Continues the same hash with sound off, where knocks draw nothing from the generator.
        PlayFall(20261218u, 8, false, &hash);
        fingerprint = hash.value;
        made = true;
    }
    return fingerprint;
}
