// A kept fall: everything that decides a fall, and how it ended. The world is
// the same value on every platform, so a fall played anywhere plays again
// anywhere, bit for bit, from these few things: the rules it was played by
// (a fingerprint of the world's rules, game/sim/rules_fingerprint.h), the
// seed, the bottles and tanks, whether sound was on (a knock draws from the
// generator), and for every world step its elapsed time exactly as the clock
// measured it and the arrow keys held. The result is kept to check a replay
// against, and the date to list it by.
//
// The bytes of a fall (a file, or a link's fragment once base64url is
// undone) are "KDF", the format's version, then the body, deflated (raw
// deflate, no zlib or gzip wrapper, so the browser's own deflate reads and
// writes it too). The body, little-endian:
//
//   u32 rules, u32 seed, u8 bottles (1-64), u8 tanks (0-128),
//   u8 flags (1: sound on, 2: ended by Escape, 4: the fall of its day),
//   u8 tanks collected, i64 date (seconds since 1970, UTC), with flag 4 a
//   u32 day (fall_today.h; its seed, bottles and sound are that day's),
//   varint steps (the step that ended
//   the fall is the last), then the steps' times in one of two ways:
//     u8 0, varint n, n x u32 distinct times (their float bits), then per
//        step a varint index into them (a browser's few frame lengths);
//     u8 1, per step a zigzag varint of the change of the float bits from
//        the step before (a native clock's many lengths);
//   then the arrows as runs: varint runs, each u8 arrows (1 left, 2 right,
//   4 up, 8 down) and varint length, the lengths adding up to the steps.
//
// Everything read is checked against what the bytes hold before anything is
// made of it; a fall file is outside input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kFallFormatVersion = 1;
// At 20,000 frames a second a fall takes about a million steps; twice that
// is more than any machine draws, and keeps a hostile file's steps few
// enough to play through in seconds.
constexpr uint32_t kMaxFallSteps = 1u << 21;
// A fall file or body larger than this is refused before it is read.
constexpr size_t kMaxFallBytes = 128u << 20;
constexpr int kFallMaxBottles = 64;
constexpr int kFallMaxTanks = 128;

enum FallArrow : uint8_t { kArrowLeft = 1, kArrowRight = 2, kArrowUp = 4, kArrowDown = 8 };
constexpr uint8_t kArrowMask = 15;

// What is wrong with the bytes of a fall, in the order the reader meets it.
enum class FallError {
    None,
    Empty,         // nothing at all
    NotAFall,      // no "KDF" at the start (or a link with no fall in it)
    UnknownVersion, // a format version this game does not know
    Damaged,       // the deflated body does not inflate, or base64url is broken
    TooLarge,      // more bytes than any fall takes
    Truncated,     // the body ends before what it declares
    BadCounts,     // bottles or tanks outside the world's tables
    TooManySteps,  // more steps than kMaxFallSteps, or than the body holds
    BadStepTime,   // a step time that is not finite, or is negative
    BadKeys,       // arrows beyond the four keys, or runs that do not add up
    BadResult,     // more tanks collected than there were
    NotThatDay,    // a day's fall whose world is not that day's
    TrailingBytes, // bytes after the end of the fall
};

struct FallHeader {
    uint32_t rules = 0;
    uint32_t seed = 0;
    int bottles = 1;  // the player's included
    int tanks = 0;
    bool sound = false;
    bool escaped = false;  // ended by Escape, not by the landing
    int tanksCollected = 0;
    int64_t date = 0;  // seconds since 1970, UTC
    bool today = false;  // the fall of a day (fall_today.h): its world is that day's
    int64_t day = 0;     // that day, counted from 1970-01-01 UTC
};

struct FallRecord {
    FallHeader header;
    std::vector<float> dt;
    std::vector<uint8_t> arrows;  // FallArrow bits, one per step
};

// The body (not deflated) of a fall with these steps.
std::vector<uint8_t> FallBody(const FallHeader& header, const float* dt, const uint8_t* arrows,
                              size_t steps);
// Reads a body; on anything but None, *record is left as it was.
FallError ReadFallBody(const uint8_t* data, size_t size, FallRecord* record);

// Whether the header's seed, bottles and sound flag are those of its day
// (fall_today.h), as every day's fall's are.
bool IsThatDaysWorld(const FallHeader& header);

// The magic and version before the deflated body.
constexpr size_t kFallPrefixSize = 4;
// None when data begins like a fall of a version this game reads.
FallError CheckFallPrefix(const uint8_t* data, size_t size);
void PutFallPrefix(std::vector<uint8_t>* bytes);

// The arrows of the four keys as FallArrow bits.
uint8_t ArrowBits(bool left, bool right, bool up, bool down);
