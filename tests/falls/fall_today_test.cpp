// Today's fall: a date gives the same world everywhere. The table's seeds
// and opponents were worked out apart from the game's code, from the rule
// written in falls/fall_today.h.
#include <gtest/gtest.h>

#include "falls/fall_today.h"

namespace {

// Checks the conversions between date text, day number, seed and opponent count. Fixed cases pin
// known values, two tests probe midnight and refused dates, and a long sweep turns days into text
// and back. The tests share no state, so their order does not matter.
TEST(FallToday, ADateGivesItsDayItsSeedAndItsOpponents) {
    struct Case {
        const char* date;
        int64_t day;
        uint32_t seed;
        int opponents;
    } cases[] = {
        {"1970-01-01", 0, 0x20fc6ed8u, 3},      {"2000-02-29", 11016, 0x1d4be1cfu, 8},
        {"2026-12-31", 20818, 0x8ceec182u, 7},  {"2027-01-05", 20823, 0x2f8f4b27u, 10},
        {"2027-01-06", 20824, 0xfa77306du, 5},  {"2028-02-29", 21243, 0x8ba3aa1du, 6},
        {"2100-03-01", 47541, 0xdc201669u, 7},  {"1969-12-31", -1, 0x3721f20cu, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // No case uses this day, so a parse that returns true without writing it fails below.
        int64_t day = 12345;
        ASSERT_TRUE(ParseFallDay(c.date, &day));
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(FallDayText(c.day), c.date);
        EXPECT_EQ(TodaySeed(c.day), c.seed);
        EXPECT_EQ(TodayOpponents(c.day), c.opponents);
        EXPECT_EQ(TodayBottles(c.day), c.opponents + 1);
    }
}

TEST(FallToday, TheDayTurnsAtMidnightUtc) {
    struct Case {
        int64_t seconds;
        int64_t day;
    } cases[] = {
        {0, 0}, {86399, 0}, {86400, 1}, {-1, -1}, {-86400, -1}, {-86401, -2},
        {1799107200 - 1, 20822}, {1799107200, 20823},  // 2027-01-05 00:00:00 UTC
    };
    // Days round down, not toward zero: second -1 belongs to day -1, where plain integer division
    // by 86400 would give 0.
    for (const Case& c : cases) EXPECT_EQ(FallDayOf(c.seconds), c.day) << c.seconds;
}

TEST(FallToday, OnlyRealDatesAreRead) {
    for (const char* text : {"", "2027-1-05", "2027-01-5", "2027/01/05", "2027-13-01", "2027-00-10", "2027-02-29",
                             "2100-02-29", "2027-01-32", "2027-01-00", "20a7-01-05", "2027-01-05 "}) {
        // A refused text must leave the caller's day alone, so the 7 has to survive.
        int64_t day = 7;
        EXPECT_FALSE(ParseFallDay(text, &day)) << text;
        EXPECT_EQ(day, 7) << text;
    }
    // 2000 is a leap year because 400 divides it; 2100, refused above, is divisible by 100 but not
    // by 400.
    int64_t day = 0;
    EXPECT_TRUE(ParseFallDay("2000-02-29", &day));
    EXPECT_TRUE(ParseFallDay("2024-02-29", &day));
}

// Every day from 1970 to 2200 reads back, and the days' opponents cover
// the whole range.
TEST(FallToday, EveryDayReadsBack) {
    // Opponent counts index this array directly, so they must stay from 0 to 15.
    int seen[16] = {};
    for (int64_t day = 0; day < 84000; ++day) {
        int64_t back = -1;
        ASSERT_TRUE(ParseFallDay(FallDayText(day), &back)) << day;
        ASSERT_EQ(back, day);
        ++seen[TodayOpponents(day)];
    }
    // More than 8000 of the 84000 days for each count leaves room for at most ten choices.
    for (int o = kTodayFewestOpponents; o < kTodayFewestOpponents + kTodayOpponentChoices; ++o)
        EXPECT_GT(seen[o], 8000) << o;
}

}  // namespace
