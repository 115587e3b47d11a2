// SteerOpponent: the pull towards the vertical axis below 6732, limited to
// +-60 on the result, and never on the player's bottle.
#include "sim_world.h"

using OpponentSteering = SimWorld;

// The pull is 30 units per second squared on each axis, so 0.1 s changes a speed by 3. The limit
// applies to the sum: 59 + 3 = 62 becomes 60, 75 - 3 = 72 becomes 60, and -90 + 3 = -87 becomes
// -60. A coordinate of 0 counts as the negative side and is pulled towards plus.
TEST_F(OpponentSteering, Table) {
    const struct {
        const char* name;
        float x, y, z, vx, vz, dt;
        float evx, evz;
    } rows[] = {
        {"at 6732 exactly: steered", 50, 6732, -50, 0, 0, 0.1f, -3, 3},
        {"at 6732.5: not yet", 50, 6732.5f, -50, 0, 0, 0.1f, 0, 0},
        {"(50, 6000, -50) from rest", 50, 6000, -50, 0, 0, 0.1f, -3, 3},
        {"on the axes: pulled to the positive side", 0, 6000, 0, 0, 0, 0.1f, 3, 3},
        {"59 pulled towards +x ends at 60", -10, 6000, -10, 59, 59, 0.1f, 60, 60},
        {"75 pulled towards -x is cut to 60", 10, 6000, 10, 75, -75, 0.1f, 60, -60},
        {"pulled back from beyond -60", -10, 6000, 10, -90, 0, 0.1f, -60, -3},
        {"dt 0 changes nothing", 10, 6000, 10, 20, -20, 0, 20, -20},
    };
    for (const auto& r : rows) {
        Place(1, r.x, r.y, r.z, r.vx, 123, r.vz);
        // Called directly and not through a step, so neither gravity nor movement mixes into the
        // values checked.
        world.SteerOpponent(1, r.dt);
        EXPECT_NEAR(world.bottles[1].Vx(), r.evx, 1e-5) << r.name;
        EXPECT_NEAR(world.bottles[1].Vz(), r.evz, 1e-5) << r.name;
        EXPECT_EQ(world.bottles[1].Vy(), 123) << r.name << ": fall speed untouched";
        EXPECT_EQ(world.bottles[1].X(), r.x) << r.name << ": position untouched";
    }
}

// An opponent at this spot would get -3 on both axes.
TEST_F(OpponentSteering, ThePlayerIsNeverPulled) {
    Place(0, 50, 6000, 50);
    Play(1);
    Step(0.1f);
    EXPECT_EQ(world.bottles[0].Vx(), 0);
    EXPECT_EQ(world.bottles[0].Vz(), 0);
}

// The bottles stand at least 80 units apart, so no knock disturbs the speeds expected from the
// pull alone.
TEST_F(OpponentSteering, EveryOpponentIsPulledInTheStep) {
    Place(0, -70, 6000, -70);
    Place(1, 40, 6000, 40);
    Place(2, -40, 6000, 40);
    Place(3, 40, 7000, -40);  // still above the steering height
    Play(4);
    Step(0.1f);
    EXPECT_FLOAT_EQ(world.bottles[1].Vx(), -3);
    EXPECT_FLOAT_EQ(world.bottles[1].Vz(), -3);
    EXPECT_FLOAT_EQ(world.bottles[2].Vx(), 3);
    EXPECT_FLOAT_EQ(world.bottles[2].Vz(), -3);
    EXPECT_EQ(world.bottles[3].Vx(), 0);
}
