// Kelvadro on Linux (the SDL2 backend): hands the game's WinMain the
// ParameterString of its command line; WatchMain the fall to watch when the
// first argument is --watch, RaceMain the fall to race with --race, and
// TodayMain today's fall with --today.
#include <cstring>
#include <string>

#include "game/shell/start_up.h"

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 4 && std::strcmp(argv[1], kWatchOption) == 0)
        return WatchMain(argv[2], argc == 4 ? argv[3] : nullptr);
    if (argc >= 3 && argc <= 4 && std::strcmp(argv[1], kRaceOption) == 0)
        return RaceMain(argv[2], argc == 4 ? argv[3] : nullptr);
    if (argc >= 2 && argc <= 3 && std::strcmp(argv[1], kTodayOption) == 0)
        return TodayMain(argc == 3 ? argv[2] : nullptr);
    const std::string commandLine = CommandLineFromArgs(argc, argv);
    return WinMain(CutParameterString(commandLine.c_str()));
}
