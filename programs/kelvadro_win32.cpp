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
//
// `Kelvadro.exe --watch FILE-OR-LINK [PARAMETERSTRING]` watches a kept fall,
// `--race FILE-OR-LINK [PARAMETERSTRING]` races it and `--today
// [PARAMETERSTRING]` plays today's fall; their arguments are split by the
// system's own rule and handed over in UTF-8, so a file in any folder,
// whatever its name, is found.
#include "game/shell/start_up.h"

#undef WinMain
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "platform/win32/utf16.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const bool watch = argv && argc >= 3 && argc <= 4 && std::wcscmp(argv[1], L"--watch") == 0;
    const bool race = argv && argc >= 3 && argc <= 4 && std::wcscmp(argv[1], L"--race") == 0;
    if (watch || race) {
        const std::string source = Utf8(argv[2]);
        const std::string parameters = argc == 4 ? Utf8(argv[3]) : std::string();
        LocalFree(argv);
        const char* given = argc == 4 ? parameters.c_str() : nullptr;
        return watch ? WatchMain(source.c_str(), given) : RaceMain(source.c_str(), given);
    }
    if (argv && argc >= 2 && argc <= 3 && std::wcscmp(argv[1], L"--today") == 0) {
        const std::string parameters = argc == 3 ? Utf8(argv[2]) : std::string();
        LocalFree(argv);
        return TodayMain(argc == 3 ? parameters.c_str() : nullptr);
    }
    if (argv) LocalFree(argv);
    return KelvadroWinMain(CutParameterString(GetCommandLineA()));
}
