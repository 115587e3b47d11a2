// Today's fall: one world for every player on the same calendar day (UTC).
// A day is counted from 1970-01-01 UTC; its world is set up from a seed and a
// number of bottles that follow from the day alone, with the knocks drawing
// as with sound on (heard or not), so any build on any machine that knows
// the date plays the same world that day, and a fall of another day still
// plays its own day's world.
//
// The seed is the day number mixed by the 32-bit finaliser of MurmurHash3
// (two xor-shift-multiply rounds), after a multiply by the golden ratio's
// 32-bit constant and an xor with "KD" (0x4B44):
//
//   x = (uint32) day * 0x9E3779B1 ^ 0x4B44
//   x ^= x >> 16;  x *= 0x85EBCA6B;  x ^= x >> 13;  x *= 0xC2B2AE35;  x ^= x >> 16
//
// and the day's opponents are 3 + (seed >> 24) mod 8, so 3 to 10.
#pragma once

#include <cstdint>
#include <string>

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kTodayFewestOpponents = 3;
constexpr int kTodayOpponentChoices = 8;

// The day of a moment (seconds since 1970, UTC), rounded down.
constexpr int64_t FallDayOf(int64_t unixSeconds) {
    return unixSeconds >= 0 ? unixSeconds / kSecondsPerDay
                            : -((-unixSeconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

constexpr uint32_t TodaySeed(int64_t day) {
    uint32_t x = static_cast<uint32_t>(day) * 0x9E3779B1u ^ 0x4B44u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

constexpr int TodayOpponents(int64_t day) {
    return kTodayFewestOpponents + static_cast<int>((TodaySeed(day) >> 24) % kTodayOpponentChoices);
}
// The day's bottles, the player's included.
constexpr int TodayBottles(int64_t day) { return TodayOpponents(day) + 1; }

// The date of a day (the proleptic Gregorian calendar), so every system
// names it alike whatever its own time functions.
void CivilFromDays(int64_t day, int* year, int* month, int* dayOfMonth);
// The day as "2027-01-05", and back; false for a text that is no such date.
std::string FallDayText(int64_t day);
bool ParseFallDay(const std::string& text, int64_t* day);
