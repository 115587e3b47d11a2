// Falls made for the tests: a header and steps as a game at a given frame
// rate would record them, with the clock's jitter and the arrows changing.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "falls/fall_pack.h"
#include "falls/fall_record.h"
#include "falls/fall_today.h"

inline FallRecord MadeFall(size_t steps, bool manyTimes, uint32_t seed = 0x1234abcd) {
    FallRecord fall;
    fall.header.rules = 0xfeedf00d;
    fall.header.seed = seed;
    fall.header.bottles = 5;
    fall.header.tanks = 30;
    fall.header.sound = true;
    fall.header.escaped = false;
    fall.header.tanksCollected = 7;
    fall.header.date = 1797600000;
    uint32_t state = seed;
    for (size_t i = 0; i < steps; ++i) {
        state = state * 1664525u + 1013904223u;
        // A browser's frames: a few lengths; a native clock: nanoseconds apart.
        const float dt = manyTimes ? 0.001f + static_cast<float>(state >> 8) * 1e-12f
                                   : (state >> 30) == 0 ? 0.0167f : 0.0166f;
        fall.dt.push_back(dt);
        fall.arrows.push_back(static_cast<uint8_t>((i / 40) % 16));
    }
    return fall;
}

// A day's fall: that day's seed, bottles and knocks.
inline FallRecord MadeDayFall(size_t steps, int64_t day) {
    FallRecord fall = MadeFall(steps, false, TodaySeed(day));
    fall.header.bottles = TodayBottles(day);
    fall.header.today = true;
    fall.header.day = day;
    fall.header.date = day * kSecondsPerDay + 3600;
    return fall;
}

inline std::vector<uint8_t> BodyOf(const FallRecord& fall) {
    return FallBody(fall.header, fall.dt.data(), fall.arrows.data(), fall.dt.size());
}

inline bool SameFall(const FallRecord& a, const FallRecord& b) {
    const FallHeader& x = a.header;
    const FallHeader& y = b.header;
    return x.rules == y.rules && x.seed == y.seed && x.bottles == y.bottles && x.tanks == y.tanks &&
           x.sound == y.sound && x.escaped == y.escaped && x.tanksCollected == y.tanksCollected &&
           x.date == y.date && x.today == y.today && x.day == y.day && a.arrows == b.arrows && a.dt.size() == b.dt.size() &&
           (a.dt.empty() || std::memcmp(a.dt.data(), b.dt.data(), a.dt.size() * sizeof(float)) == 0);
}
