// Kelvadro on Linux (the SDL2 backend): hands the game's WinMain the
// ParameterString of its command line.
#include <string>

#include "game/shell/start_up.h"

int main(int argc, char** argv) {
    const std::string commandLine = CommandLineFromArgs(argc, argv);
    return WinMain(CutParameterString(commandLine.c_str()));
}
