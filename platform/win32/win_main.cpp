// Kelvadro.exe's entry point. The C runtime's start-up code has already cut
// the ParameterString out of the command line (the program's name, quoted or
// not, and the blanks after it), exactly as the game expects, so WinMain only
// hands it on to the game's own WinMain; its exit code is the program's.
//
// The Windows build renames the game's WinMain with a macro (see
// cmake/windows.cmake); it is declared under that name first, and the macro
// is dropped before the system's WinMain is declared and defined here.
#include "game/shell/start_up.h"

#undef WinMain
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR parameterString, int) {
    return KelvadroWinMain(static_cast<const char*>(parameterString));
}
