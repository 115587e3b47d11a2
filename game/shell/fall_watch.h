// Watching a kept fall: the fall's own steps played again on the world, at a
// speed from a quarter to eight times, paused, or moved to any moment. A
// moment before the current one is reached from the nearest world kept on
// the way (one every kWatchKeptEvery steps: a World is a value) and stepped
// there in silence, so going back never costs more than those few steps.
#pragma once

#include <cstdint>
#include <vector>

#include "falls/fall_record.h"
#include "game/sim/world.h"

constexpr int kWatchSpeedCount = 6;
constexpr double kWatchSpeeds[kWatchSpeedCount] = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
constexpr int kWatchNormalSpeed = 2;
// How far the arrow keys move the fall, in seconds of the fall.
constexpr double kWatchSeekStep = 5.0;
constexpr int kWatchKeptEvery = 2048;

enum class WatchOutcome : int32_t { Playing, Matched, Differs };

struct FallWatch {
    int32_t active{};
    FallRecord record;
    std::vector<double> startOf;  // the fall's time at the start of each step, and at its end
    int32_t stepsPlayed{};
    double time{};  // the fall's time reached, within the current step
    int32_t speedIndex{kWatchNormalSpeed};
    int32_t paused{};
    int32_t dragging{};  // the bar is held by the mouse
    WatchOutcome outcome{WatchOutcome::Playing};
    int32_t told{};  // a replay that ended otherwise has been said
    // The world as it was after 0, kWatchKeptEvery, 2 * kWatchKeptEvery, ...
    // steps, as far as the fall has been played.
    std::vector<World> kept;

    double Length() const { return startOf.empty() ? 0.0 : startOf.back(); }
    int32_t Steps() const { return static_cast<int32_t>(record.dt.size()); }
};
