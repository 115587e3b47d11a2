// The game's start: the ParameterString that KDSetup puts on the command line
// (its format: parameters/parameter_string.h), cut from the command line and
// checked against the game's tables, and WinMain, which chooses the
// game's language (the one KDSetup passes in KELVADRO_LANGUAGE, else the
// player's), creates the one window, runs the message loop and returns the
// program's exit code.
#pragma once

#include <cstdint>
#include <string>

#include "parameters/parameter_string.h"
#include "platform/platform.h"

// The command line as the runtime would have seen it: the program's name
// (quoted when it holds blanks) and the arguments joined by single blanks, so
// `Kelvadro "2_AFA "` keeps its trailing blank.
std::string CommandLineFromArgs(int argc, const char* const* argv);
// The ParameterString: the command line less the program's name (quoted, or a
// run of characters above the blank) and the characters 1 to 32 after it.
// Nothing after that point is skipped, so trailing blanks count.
const char* CutParameterString(const char* commandLine);
// False when the resolution has no screen size or the bottle count (0 meaning
// 4) does not fit the bottle table; such a string is refused like a short one.
bool LaunchParamsFitTables(const LaunchParams& params);
// The number of bottles a game with these settings starts with.
int BottlesToPlay(const LaunchParams& params);

// Parsed by WinMain before the window exists; the creation event hands it to Init.
extern LaunchParams launchParams;

int WinMain(const char* parameterString);

// `Kelvadro --watch FILE-OR-LINK [PARAMETERSTRING]`: the program watches a
// kept fall (a file, or a link or its base64url) in place of playing one.
// The ParameterString, when given, is the dialog's (the screen, effects and
// sound); else the game's defaults. A fall that cannot be read is named in
// a box with what is wrong with it, and the program ends with exit code 1.
constexpr const char* kWatchOption = "--watch";
int WatchMain(const char* source, const char* parameterString);
// What WatchMain would say of the fall in source (a file, or a link or its
// base64url), in the game's language: empty when it can be watched. A page
// that names a fall in its address says it itself, before any window.
std::string WatchedFallProblem(const char* source);

// `Kelvadro --today [PARAMETERSTRING]`: today's fall (falls/fall_today.h),
// the world of the day on the clock (UTC) with that day's opponents in place
// of the ParameterString's, which gives the screen, effects and sound (the
// dialog's defaults when none is given).
constexpr const char* kTodayOption = "--today";
int TodayMain(const char* parameterString);
// `Kelvadro --race FILE-OR-LINK [PARAMETERSTRING]`: a new fall in the world
// of a kept one (its seed, bottles and tanks; a day's fall stays that day's)
// with the kept fall's bottle as a ghost. A fall that cannot be read, or was
// played by other rules (another world), is named in a box, exit code 1.
constexpr const char* kRaceOption = "--race";
int RaceMain(const char* source, const char* parameterString);
// What RaceMain would say of the fall in source: empty when it can be raced.
std::string RacedFallProblem(const char* source);

// A watched fall as far as it has been played: how it ends so far (0
// playing, 1 the recorded result, 2 otherwise), the fall's time reached and
// its length, the steps played of all, and the tanks the player's bottle
// has collected. All zero when no fall is watched.
struct WatchProgress {
    int32_t outcome;
    double time, length;
    int32_t stepsPlayed, steps;
    int32_t tanksCollected, recordedTanks;
    int32_t paused, speedIndex;
};
WatchProgress CurrentWatch();
intptr_t MainWndProc(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
