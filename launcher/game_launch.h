// Starting the game from the launcher.
//
// The game runs as a separate process started from an argument vector (no
// shell, nothing in the ParameterString is interpreted), with the launcher's
// environment and none of its open files, in the folder that holds the
// game's pictures and sounds (GameFilesFolder), or in the launcher's own
// working directory when no such folder is found. A fall's file named
// relative to the launcher's working directory is made absolute first
// where the game runs elsewhere.
//
// The launcher does not wait for the game: a short-lived middle process
// makes a watcher and exits at once, so neither the watcher nor the game is
// the launcher's child and neither can linger as its zombie, and each call
// starts one more game. The watcher keeps the desktop's display mode, starts
// the game as its own child, waits for it, and sets the desktop's mode back
// when the game has ended without doing so (killed, or crashed before its own
// last word); it then ends with the game's exit code, or 128 and the number
// of the signal that ended the game. It holds none of the launcher's files,
// ignores the signals a terminal sends the whole group, and is named
// "KDSetup-watch".
//
// On Windows (win32/game_launch_win32.cpp) the game is "Kelvadro.exe",
// started with CreateProcessW and the command line "Kelvadro.exe " and the
// five characters in the launcher's folder when it holds the game's files;
// a thread of the launcher keeps the desktop's mode, waits for the game and
// sets the mode back as the watcher does, while the launcher runs. The
// launcher's folder comes from GetModuleFileNameW.
#pragma once

#include <string>

extern const char kGameProgramName[];  // "Kelvadro"

// The folder of the running program, from /proc/self/exe; empty if unknown.
std::string LauncherFolder();

// The game file in launcherFolder when it is there and may be executed,
// otherwise empty (and the search path is used).
std::string GameBesideLauncher(const std::string& launcherFolder);

// The first of GameFilesFolderCandidates (game_files.h) that holds every one
// of the game's files, readable; empty when none does.
std::string GameFilesFolder(const std::string& launcherFolder);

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
