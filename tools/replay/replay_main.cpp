// kelvadro-replay, the program: ReplayFall on the process's own streams.
#include <iostream>

#include "tools/replay/replay.h"

int main(int argc, char** argv) { return ReplayFall(argc, argv, std::cin, std::cout, std::cerr); }
