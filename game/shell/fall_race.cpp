// Racing a kept fall's ghost; see fall_race.h.
#include "game/shell/fall_race.h"

#include <utility>

void FallRace::Begin(FallRecord kept) {
    record = std::move(kept);
    ghost = World{};
    // The seed and the sound flag go in before SetupWorld, the same order in which the played
    // fall's world is set up.
    ghost.rng.Seed(record.header.seed);
    ghost.soundOn = record.header.sound ? 1 : 0;
    ghost.SetupWorld(record.header.bottles, record.header.tanks);
    ghostSteps = 0;
    ghostTime = 0.0;
    raceTime = 0.0;
    active = 1;
}

void FallRace::Follow(float dt) {
    raceTime += static_cast<double>(dt);
    while (ghostSteps < Steps()) {
        const size_t i = static_cast<size_t>(ghostSteps);
        const double end = ghostTime + static_cast<double>(record.dt[i]);
        // A step that has not ended yet waits whole for a later call: with kept steps of 0.02 and
        // raceTime at 0.05, two are taken and the third, ending at 0.06, stays.
        if (end > raceTime) break;
        const uint8_t a = record.arrows[i];
        ghost.StepWorld(record.dt[i], SteeringKeys{(a & kArrowLeft) != 0, (a & kArrowRight) != 0,
                                                   (a & kArrowUp) != 0, (a & kArrowDown) != 0});
        ghostTime = end;
        ++ghostSteps;
    }
}
