// The golden falls (golden_falls.h) run through kelvadro-replay as the
// program it is: its digest of each fall must stay byte for byte what
// tests/sim/golden/ holds. Any change to a rule, to the order of the stages
// of a step or to the order of the random draws shows here as the first
// chunk of steps that differs. KD_UPDATE_GOLDEN=1 rewrites the files instead
// (say why in the commit).
#include <cstdlib>
#include <fstream>
#include <string>

#include "golden_falls.h"
#include "replay_tool.h"

TEST(GoldenFall, EveryFallStaysByteForByteAsRecorded) {
    const bool update = std::getenv("KD_UPDATE_GOLDEN") != nullptr;
    for (const GoldenFall& fall : GoldenFalls()) {
        const ReplayRun run = RunReplay(fall.args, fall.input);
        ASSERT_EQ(run.exitCode, 0) << fall.name << ": " << run.err;
        ASSERT_NE(run.out.find("\nlast step "), std::string::npos) << fall.name << ": " << run.out;
        const std::string path = GoldenPath(KD_GOLDEN_DIR, fall.name);
        if (update) {
            std::ofstream(path, std::ios::binary) << run.out;
            continue;
        }
        const std::string golden = ReadWholeFile(path);
        ASSERT_FALSE(golden.empty()) << path << " is missing";
        EXPECT_EQ(GoldenDifference(golden, run.out), "") << fall.name << " (kelvadro-replay " << fall.args << ")";
    }
}
