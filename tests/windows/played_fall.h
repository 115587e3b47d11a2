// A fall played in the test on the world the game plays, so that watching it
// in Kelvadro.exe ends as it was recorded: a few seconds at about 60 frames a
// second, nudged left and right in turn and held down in its second half,
// ended by Escape unless the bottle landed first; the knocks drawing from the
// generator when sound is on.
#pragma once

#include <cstdint>

#include "falls/fall_record.h"
#include "game/sim/rules_fingerprint.h"
#include "game/sim/world.h"

inline FallRecord PlayedFall(uint32_t seed, int bottles, int steps, int64_t date, bool sound = false) {
    FallRecord fall;
    fall.header.rules = RulesFingerprint();
    fall.header.seed = seed;
    fall.header.bottles = bottles;
    fall.header.tanks = kTankCount;
    fall.header.sound = sound;
    fall.header.escaped = true;
    fall.header.date = date;
    World world{};
    world.rng.Seed(seed);
    world.soundOn = sound ? 1 : 0;
    world.SetupWorld(bottles, kTankCount);
    for (int i = 0; i < steps && !world.landed; ++i) {
        const bool left = i % 240 < 40, right = i % 240 >= 120 && i % 240 < 160, down = i >= steps / 2;
        fall.dt.push_back(i % 3 ? 0.0166f : 0.0168f);
        fall.arrows.push_back(static_cast<uint8_t>((left ? kArrowLeft : 0) | (right ? kArrowRight : 0) |
                                                   (down ? kArrowDown : 0)));
        world.StepWorld(fall.dt.back(), SteeringKeys{left, right, false, down});
    }
    fall.header.escaped = !world.landed;
    fall.header.tanksCollected = world.bottles[0].TanksCollected();
    return fall;
}
