// SetupWorld: which draw feeds which field, the starting grid with the player
// swapped into the middle of the pack, counts held to the tables, and a fresh
// fall each time.
#include <cmath>
#include <set>
#include <tuple>

#include "sim_world.h"

using WorldSetup = SimWorld;

// Calls SetupWorld on fresh or used worlds and compares the result with values worked out apart
// from it. Two techniques recur: SeedGivingDraw picks a seed that makes one numbered draw come out
// as wanted, and a reference GameRandom with the same seed replays the expected number of draws,
// so that both generators must then agree on the next one. A change in the order or number of
// draws in SetupWorld therefore breaks several tests at once.
TEST_F(WorldSetup, EachDrawFeedsItsField) {
    // Tank 0 takes z from draw 1, y from draw 2 and x from draw 3; with t tanks
    // the kind of bottle i comes from draw 3t + i + 1 (odd draws give kind 2).
    const struct {
        const char* name;
        // With 30 tanks the first 90 draws go to tanks, so bottle 1 reads draw 90 + 1 + 1 = 92 and
        // bottle 0 reads draw 91. That one is odd in the last row, yet the player must still have
        // kind 1.
        int draw, value, tanks;
        float tankX, tankY, tankZ;  // NaN: not checked
        int bottle, kind;           // bottle -1: not checked
    } rows[] = {
        {"draw 1 of 0 is tank 0's z = -15", 1, 0, 30, NAN, NAN, -15.0f, -1, 0},
        {"draw 1 of 32767 is tank 0's z = 15", 1, 32767, 30, NAN, NAN, 15.0f, -1, 0},
        {"draw 2 of 0 is tank 0's y = 0", 2, 0, 30, NAN, 0.0f, NAN, -1, 0},
        {"draw 2 of 32767 is tank 0's y = 6460", 2, 32767, 30, NAN, 6460.0f, NAN, -1, 0},
        {"draw 3 of 0 is tank 0's x = -15", 3, 0, 30, -15.0f, NAN, NAN, -1, 0},
        {"draw 3 of 32767 is tank 0's x = 15", 3, 32767, 30, 15.0f, NAN, NAN, -1, 0},
        {"draw 92 odd: bottle 1 has kind 2", 92, 1, 30, NAN, NAN, NAN, 1, 2},
        {"draw 92 even: bottle 1 has kind 1", 92, 32766, 30, NAN, NAN, NAN, 1, 1},
        {"draw 94 odd: bottle 3 has kind 2", 94, 32767, 30, NAN, NAN, NAN, 3, 2},
        {"no tanks: draw 3 is bottle 2's kind", 3, 5, 0, NAN, NAN, NAN, 2, 2},
        {"the player's draw is overridden", 91, 1, 30, NAN, NAN, NAN, 0, 1},
    };
    for (const auto& row : rows) {
        World fresh{};
        // Must come before SetupWorld, which starts drawing at once. The draws other than the
        // chosen one are whatever the seed gives, so each row checks just the field its draw
        // feeds.
        fresh.rng.Seed(SeedGivingDraw(row.draw, row.value));
        fresh.SetupWorld(4, row.tanks);
        const WaterTank& t = fresh.tanks[0];
        // NaN has to be tested with isnan, as it compares unequal even to itself.
        if (!std::isnan(row.tankX)) {
            EXPECT_NEAR(t.X(), row.tankX, 1e-5) << row.name;
        }
        if (!std::isnan(row.tankY)) {
            // Looser than for x and z because floats near 6460 lie about 0.0005 apart.
            EXPECT_NEAR(t.Y(), row.tankY, 1e-3) << row.name;
        }
        if (!std::isnan(row.tankZ)) {
            EXPECT_NEAR(t.Z(), row.tankZ, 1e-5) << row.name;
        }
        if (row.bottle >= 0) {
            EXPECT_EQ(fresh.bottles[row.bottle].Kind(), row.kind) << row.name;
        }
    }
}

TEST_F(WorldSetup, EveryTankFollowsTheDrawOrderAndStaysInTheColumn) {
    world.rng.Seed(20240601);
    world.SetupWorld(8, 30);
    GameRandom ref;
    ref.Seed(20240601);
    ASSERT_EQ(world.tankCount, 30);
    for (int k = 0; k < 30; ++k) {
        // Declarators in one declaration are evaluated from left to right, so this order is the
        // draw order z, y, x. Written as arguments of one call, the three draws would have no
        // fixed order.
        const int rz = ref.Next(), ry = ref.Next(), rx = ref.Next();
        const WaterTank& t = world.tanks[k];
        EXPECT_NEAR(t.Z(), rz / 32767.0 * 30 - 15, 1e-4) << "tank " << k;
        EXPECT_NEAR(t.Y(), ry / 32767.0 * 6460, 1e-2) << "tank " << k;
        EXPECT_NEAR(t.X(), rx / 32767.0 * 30 - 15, 1e-4) << "tank " << k;
        EXPECT_EQ(t.IsActive(), 1);
    }
}

// For 64 bottles and 128 tanks that is 3 * 128 + 64 = 448 draws. Draw 449 must then match the
// reference; one draw too many or too few shifts the sequence.
TEST_F(WorldSetup, MakesThreeDrawsPerTankAndOnePerBottle) {
    const struct {
        int bottles, tanks;
    } rows[] = {{1, 30}, {4, 30}, {32, 30}, {64, 128}, {5, 0}};
    for (const auto& row : rows) {
        World fresh{};
        fresh.rng.Seed(99);
        fresh.SetupWorld(row.bottles, row.tanks);
        GameRandom ref;
        ref.Seed(99);
        for (int k = 0; k < 3 * row.tanks + row.bottles; ++k) ref.Next();
        EXPECT_EQ(fresh.rng.Next(), ref.Next()) << row.bottles << " bottles, " << row.tanks << " tanks";
    }
}

// Both larger cases fit a grid four wide with 30 between neighbours, starting at x = z = -60. Slot
// 5 of 32 is row 1, column 1, so x = z = -30. The player trades places with slot count / 2: of 32
// that is slot 16, row 4, column 0, at x = 60, z = -60, while bottle 16 gets the corner. The
// player also starts 70 higher than the others.
TEST_F(WorldSetup, StartingLayouts) {
    struct Spot {
        int bottle;
        float x, y, z;
    };
    const struct {
        int bottles;
        // The array has a fixed size, so the single bottle is listed four times; an entry left out
        // would be zero-filled and expect bottle 0 at the origin.
        Spot spots[4];
        std::set<float> rows;
    } cases[] = {
        {1, {{0, -60, 6870, -60}, {0, -60, 6870, -60}, {0, -60, 6870, -60}, {0, -60, 6870, -60}}, {-60}},
        {4, {{0, -60, 6870, 0}, {2, -60, 6800, -60}, {1, -60, 6800, -30}, {3, -60, 6800, 30}}, {-60}},
        {32,
         {{0, 60, 6870, -60}, {16, -60, 6800, -60}, {31, 150, 6800, 30}, {5, -30, 6800, -30}},
         {-60, -30, 0, 30, 60, 90, 120, 150}},
    };
    for (const auto& c : cases) {
        World fresh{};
        fresh.SetupWorld(c.bottles, 30);
        ASSERT_EQ(fresh.bottleCount, c.bottles);
        for (const Spot& s : c.spots) {
            const Bottle& b = fresh.bottles[s.bottle];
            EXPECT_EQ(b.X(), s.x) << c.bottles << " bottles, bottle " << s.bottle;
            EXPECT_EQ(b.Y(), s.y) << c.bottles << " bottles, bottle " << s.bottle;
            EXPECT_EQ(b.Z(), s.z) << c.bottles << " bottles, bottle " << s.bottle;
        }
        // The set keeps each distinct x once, which also catches a stray row among bottles not
        // listed in spots.
        std::set<float> rows;
        for (int i = 0; i < c.bottles; ++i) rows.insert(fresh.bottles[i].X());
        EXPECT_EQ(rows, c.rows) << c.bottles << " bottles";
    }
}

TEST_F(WorldSetup, EveryBottleStartsAtRestWithNothingCollected) {
    world.bottles[0].AddTank();  // left over from nothing: setup must clear it
    world.SetupWorld(64, 30);
    for (int i = 0; i < 64; ++i) {
        // A copy, so the SetVelocity and Move below leave the world's own bottle as setup made it.
        Bottle b = world.bottles[i];
        EXPECT_EQ(b.Vx(), 0) << i;
        EXPECT_EQ(b.Vy(), 0) << i;
        EXPECT_EQ(b.Vz(), 0) << i;
        EXPECT_EQ(b.Mass(), 50) << i;
        EXPECT_EQ(b.TanksCollected(), 0) << i;
        EXPECT_TRUE(b.Kind() == 1 || b.Kind() == 2) << i;
        // No impulse: Move leaves a lateral speed beyond 60 alone.
        b.SetVelocity(75, 0, -75);
        b.Move(0.1f);
        EXPECT_EQ(b.Vx(), 75) << i;
        EXPECT_EQ(b.Vz(), -75) << i;
    }
    EXPECT_EQ(world.bottles[0].Kind(), 1);
}

TEST_F(WorldSetup, NoTwoBottlesShareAStartForAnyCount) {
    for (int n = 1; n <= 64; ++n) {
        World fresh{};
        fresh.SetupWorld(n, 30);
        std::set<std::tuple<float, float, float>> spots;
        for (int i = 0; i < n; ++i)
            spots.insert({fresh.bottles[i].X(), fresh.bottles[i].Y(), fresh.bottles[i].Z()});
        // The set drops equal positions, so two bottles on one spot would make it smaller than n.
        EXPECT_EQ(static_cast<int>(spots.size()), n) << n << " bottles";
        EXPECT_EQ(fresh.bottles[0].Y(), 6870) << n << " bottles";
    }
}

// Bottles are held to 1 to 64 and tanks to 0 to 128. The draws follow the held counts, not the
// requested ones: 100000 bottles and 500 tanks make 448 draws, 4 bottles and -1 tanks make 4.
TEST_F(WorldSetup, CountsAreHeldToTheTables) {
    const struct {
        int bottles, tanks, expectBottles, expectTanks;
    } rows[] = {
        {0, 30, 1, 30}, {-7, 30, 1, 30}, {65, 30, 64, 30}, {100000, 500, 64, 128}, {4, -1, 4, 0},
        {64, 128, 64, 128},
    };
    for (const auto& row : rows) {
        World fresh{};
        fresh.rng.Seed(31);
        fresh.SetupWorld(row.bottles, row.tanks);
        EXPECT_EQ(fresh.bottleCount, row.expectBottles) << row.bottles;
        EXPECT_EQ(fresh.tankCount, row.expectTanks) << row.tanks;
        EXPECT_EQ(fresh.bottles[0].Y(), 6870) << "the player's bottle is always in play";
        // The generator behind the tables is intact and made the draws of the
        // counts as held.
        GameRandom ref;
        ref.Seed(31);
        for (int k = 0; k < 3 * row.expectTanks + row.expectBottles; ++k) ref.Next();
        EXPECT_EQ(fresh.rng.Next(), ref.Next()) << row.bottles << ", " << row.tanks;
    }
}

TEST_F(WorldSetup, StartsAFreshFall) {
    // A world that has landed and asked for sounds, set up again.
    Place(0, 0, 10, 0);
    Place(1, 1, 10, 0);
    Play(2);
    Step(0.1f);
    // These two must hold first; without a landing and a queued event, the zeros after SetupWorld
    // would prove nothing.
    ASSERT_EQ(world.landed, 1);
    ASSERT_EQ(world.eventCount, 1);
    world.SetupWorld(4, 30);
    EXPECT_EQ(world.landed, 0);
    EXPECT_EQ(world.eventCount, 0);
    EXPECT_EQ(world.bottles[0].Y(), 6870);
}
