// The game's one pseudo-random generator: the classic linear congruential
// generator of the C runtime (state * 214013 + 2531011, 15-bit results), so a
// seed gives the same sequence on every platform. Draws are made only by the
// world setup and the two collision sounds.
#pragma once

#include <cstdint>

class GameRandom {
public:
    void Seed(uint32_t seed) { state = seed; }

    // A draw in 0..32767.
    int Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }

private:
    uint32_t state = 1;
};
