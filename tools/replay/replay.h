// kelvadro-replay's work as a function over streams: the program's
// arguments, its standard input, output and error (replay.cpp says what it
// reads and prints). It returns the program's exit code: 0, 1 for a step line
// it refuses, 2 for arguments it refuses. The program itself is
// replay_main.cpp; a test program calls this directly, on a platform where
// starting a process is not at hand.
#pragma once

#include <iosfwd>

int ReplayFall(int argc, const char* const* argv, std::istream& steps, std::ostream& out, std::ostream& err);
