// Kelvadro.exe's entry point. The game takes its ParameterString by the rule
// of the runtime it was first built with: the command line less the program's
// name (quoted, or a run of characters above the blank) and the blanks after
// it. The C runtime of this build cuts the lpCmdLine it hands WinMain by a
// rule of its own (a quoted name followed at once by text swallows that
// text), so the string is cut here from the whole command line with the
// game's own rule, and WinMain's exit code is the program's.
//
// The Windows build renames the game's WinMain with a macro (see
// game/shell/CMakeLists.txt); it is declared under that name first, and the
// macro is dropped before the system's WinMain is declared and defined here.
// The resources (icon, manifest, version) are kelvadro.rc beside it.
#include "game/shell/start_up.h"

#undef WinMain
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return KelvadroWinMain(CutParameterString(GetCommandLineA()));
}
