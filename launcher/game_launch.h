// Starting the game from the launcher.
//
// The game runs as a separate process started from an argument vector (no
// shell, nothing in the ParameterString is interpreted), with the launcher's
// working directory and environment and none of its other open files. The
// launcher does not wait for it: a short-lived middle process starts the game
// and exits at once, so the game is never the launcher's child and can never
// linger as its zombie, and each call starts one more game.
//
// On Windows (win32/game_launch_win32.cpp) the game is "Kelvadro.exe",
// started with CreateProcessW and the command line "Kelvadro.exe " and the
// five characters, never waited for; the launcher's folder comes from
// GetModuleFileNameW.
#pragma once

#include <string>

extern const char kGameProgramName[];  // "Kelvadro"

// The folder of the running program, from /proc/self/exe; empty if unknown.
std::string LauncherFolder();

// The game file in launcherFolder when it is there and may be executed,
// otherwise empty (and the search path is used).
std::string GameBesideLauncher(const std::string& launcherFolder);

// Starts the game with argv {"Kelvadro", parameterString}: the one beside the
// launcher first, else the first "Kelvadro" on PATH. True when it started.
// The dialog ignores the result: a game that cannot start is not reported.
bool StartGame(const std::string& launcherFolder, const std::string& parameterString);

// Starts the game watching a kept fall: argv {"Kelvadro", "--watch",
// fallFile, parameterString}, found as StartGame finds it. On Windows the
// command line quotes the file by the system's rule, so any folder and any
// name reach the game whole.
bool StartGameWatching(const std::string& launcherFolder, const std::string& fallFile,
                       const std::string& parameterString);
// Starts the game racing a kept fall's ghost: argv {"Kelvadro", "--race",
// fallFile, parameterString}, as StartGameWatching does.
bool StartGameRacing(const std::string& launcherFolder, const std::string& fallFile,
                     const std::string& parameterString);
// Starts today's fall: argv {"Kelvadro", "--today", parameterString}.
bool StartGameToday(const std::string& launcherFolder, const std::string& parameterString);
