// The game's generator must give the classic runtime sequence for a seed.
#include "sim_world.h"

// Draws are compared in order from the first, so a seed or step off by one already shows at draw
// 1.
TEST(GameRandom, SeedOneGivesTheRuntimeSequence) {
    GameRandom r;
    r.Seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(r.Next(), expected[k]) << "draw " << k + 1;
}

// The seed is the largest 32-bit value, and 32767 is 2^15 - 1.
TEST(GameRandom, DrawsStayIn15BitsAndWrapWithoutHarm) {
    GameRandom r;
    r.Seed(0xFFFFFFFFu);
    for (int k = 0; k < 100000; ++k) {
        const int d = r.Next();
        ASSERT_GE(d, 0);
        ASSERT_LE(d, 32767);
    }
}

TEST(GameRandom, TestHelperHitsTheChosenDraw) {
    const struct {
        int index;
        int value;
    } rows[] = {{1, 0}, {2, 32767}, {3, 12345}, {95, 1}};
    for (const auto& row : rows) {
        GameRandom r;
        // The index counts from 1: for {3, 12345} the loop draws three times and d keeps the
        // third.
        r.Seed(SeedGivingDraw(row.index, row.value));
        int d = -1;
        for (int k = 0; k < row.index; ++k) d = r.Next();
        EXPECT_EQ(d, row.value) << "draw " << row.index;
    }
}
