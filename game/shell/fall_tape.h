// The fall as it is played, for keeping: the generator's seed, and every
// world step's elapsed time, exactly as the clock measured it, with the arrow
// keys held in it. Recording is two stores a step; the tables grow by
// doubling, from room for a long fall at a high frame rate made at start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "falls/fall_record.h"
#include "game/sim/world.h"

class FallTape {
public:
    void Start(uint32_t fallSeed) {
        seed = fallSeed;
        dt.clear();
        arrows.clear();
        dt.reserve(kRoomAtStart);
        arrows.reserve(kRoomAtStart);
    }
    void Record(float stepDt, SteeringKeys keys) {
        dt.push_back(stepDt);
        arrows.push_back(ArrowBits(keys.left, keys.right, keys.up, keys.down));
    }
    size_t Steps() const { return dt.size(); }

    uint32_t seed{};
    std::vector<float> dt;
    std::vector<uint8_t> arrows;

private:
    // A minute at a thousand frames a second.
    static constexpr size_t kRoomAtStart = 1 << 16;
};
