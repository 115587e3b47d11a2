// Kept falls for the falls page's tests: files made by the falls library in
// a folder, as a game keeps them, falls of a day, and one that is no fall.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "falls/fall_folder.h"
#include "falls/fall_pack.h"
#include "falls/fall_shelf.h"
#include "falls/fall_today.h"

struct KeptFall {
    int opponents;
    int tanksCollected;
    bool escaped;
    int64_t date;
    uint32_t seed;
    size_t steps = 600;
    bool nativeClock = false;  // many different step times: a long link
};

// A fall of a minute at 60 frames a second (or a native clock's).
inline FallRecord KeptFallRecord(const KeptFall& kept) {
    FallRecord fall;
    fall.header.rules = 0x5eed1e55;
    fall.header.seed = kept.seed;
    fall.header.bottles = kept.opponents + 1;
    fall.header.tanks = 30;
    fall.header.sound = true;
    fall.header.escaped = kept.escaped;
    fall.header.tanksCollected = kept.tanksCollected;
    fall.header.date = kept.date;
    uint32_t state = kept.seed;
    for (size_t i = 0; i < kept.steps; ++i) {
        state = state * 1664525u + 1013904223u;
        fall.dt.push_back(kept.nativeClock ? 0.001f + static_cast<float>(state >> 8) * 1e-12f
                                           : (state >> 31) ? 1.0f / 60 : 1.0f / 59);
        fall.arrows.push_back(static_cast<uint8_t>((i / 30) % 16));
    }
    return fall;
}

// The fall written into the folder under the name a game gives it; returns
// that name.
inline std::string KeepRecord(const std::string& folder, const FallRecord& fall) {
    const std::string name = FallFileName(fall.header);
    WriteNewFallFile(folder, name, PackFall(fall));
    return name;
}

inline std::string KeepFall(const std::string& folder, const KeptFall& kept) {
    return KeepRecord(folder, KeptFallRecord(kept));
}

// A fall of that day (fall_today.h), played that many seconds into it: the
// day's seed, bottles and knocks.
inline std::string KeepDayFall(const std::string& folder, int64_t day, int tanksCollected, int64_t secondsIn) {
    FallRecord fall = KeptFallRecord(
        {TodayOpponents(day), tanksCollected, false, day * kSecondsPerDay + secondsIn, TodaySeed(day)});
    fall.header.today = true;
    fall.header.day = day;
    return KeepRecord(folder, fall);
}

// A file among the falls that starts like one and then is not.
inline std::string KeepDamagedFile(const std::string& folder) {
    std::vector<uint8_t> bytes = {'K', 'D', 'F', 1, 0xde, 0xad, 0xbe, 0xef, 0x00, 0xff};
    const std::string name = "20261201-080000-00000000.kdfall";
    WriteNewFallFile(folder, name, bytes);
    return name;
}
