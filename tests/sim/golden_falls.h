// The golden falls: whole falls whose kelvadro-replay digest is kept, byte
// for byte, in tests/sim/golden/<name>.txt. Their inputs are made from fixed
// integer sequences, so they are the same on every machine, and one table
// and one comparison serve every build that checks them: the native test
// runs the replay tool as a program (golden_fall_test.cpp); the check program
// (golden_fall_check.cpp) runs the same falls in-process on Linux, on
// Windows under Wine and in the browser build under node.
#pragma once

#include <string>
#include <vector>

struct GoldenFall {
    const char* name;  // the golden file's name without ".txt"
    std::string args;  // kelvadro-replay's arguments, "--every 100" first
    std::string input; // its standard input: one step per line
};

std::vector<GoldenFall> GoldenFalls();

// The golden file of a fall in a folder; the folder may end in a separator.
std::string GoldenPath(const std::string& folder, const char* name);

// Empty when the replay's output is the golden text byte for byte; else what
// differs: the first line that differs, both ways, or that only the bytes do
// (line ends, say).
std::string GoldenDifference(const std::string& golden, const std::string& got);
