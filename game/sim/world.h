// The world of one fall, as a value: the bottles, the water tanks, the game's
// random generator and whether the player's bottle has landed. Its operations
// are the rules of the fall and nothing else: the world reads no clock, draws
// nothing and plays nothing. StepWorld takes its time step and the arrow keys
// as arguments and leaves the sounds it asks for in `events`, in the order the
// rules raised them, for the caller to play.
//
// A knock's variant is chosen by a draw of the world's generator made at the
// moment of the collision, and only while `soundOn` is set: with sound off
// the random sequence stands still, so a seed and the same steps give the
// same fall and the same sequence whoever steps the world.
//
// Fixed tables only: nothing is allocated, at setup or in a step.
#pragma once

#include <cstdint>

#include "game/sim/bottle.h"
#include "game/sim/game_random.h"
#include "game/sim/sound_events.h"
#include "game/sim/water_tank.h"

constexpr int kMaxBottles = 64;
constexpr int kMaxTanks = 128;
constexpr int kTankCount = 30;  // the tanks of every game
// One knock per touching pair and at most one splash per bottle in a step.
constexpr int kMaxSoundEvents = kMaxBottles * (kMaxBottles - 1) / 2 + kMaxBottles;

// The arrow keys held during a step.
struct SteeringKeys {
    bool left;
    bool right;
    bool up;
    bool down;
};

class World {
public:
    // Places the tanks and the bottles of a new fall (counts held to the
    // tables, the player's bottle always in play) and clears `landed`.
    void SetupWorld(int bottleCount, int tankCount);
    // One step of dt seconds; 0 when there is no bottle in play, else 1.
    int StepWorld(float dt, SteeringKeys keys);
    static float Clamp(float max, float min, float value);
    // The companions of the step, called only by it (and by tests).
    void CollideBottles(int i, int j);
    void CollectTanks(int i);
    void SteerOpponent(int i, float dt);

    Bottle bottles[kMaxBottles]{};  // entry 0 is the player's
    int32_t bottleCount{};
    WaterTank tanks[kMaxTanks]{};
    int32_t tankCount{};
    GameRandom rng{};
    int32_t landed{};   // set by the step in which the player's bottle lands; never cleared by a step
    int32_t soundOn{};  // set by the caller before SetupWorld: knocks draw their variant
    // The sounds of the latest step, in order; each step starts the list anew.
    SoundEvent events[kMaxSoundEvents]{};
    int32_t eventCount{};

private:
    void RaiseSound(SoundRequest request);
};
