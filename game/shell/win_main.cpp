// WinMain and the ParameterString: the only channel from the launcher to the
// game. A string the game cannot play is refused with a message box and exit
// code 1 before any window exists or the display mode is touched.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "falls/fall_folder.h"
#include "falls/fall_link.h"
#include "falls/fall_messages.h"
#include "falls/fall_pack.h"
#include "falls/fall_today.h"
#include "game/assets/error_report.h"
#include "game/shell/game_app.h"
#include "game/shell/start_up.h"
#include "game/sim/rules_fingerprint.h"
#include "texts/language.h"

LaunchParams launchParams;

namespace {

constexpr const char* kWindowClassName = "MainWndClass";
constexpr const char* kWindowTitle = "Kelvadro";

// "Chybné parametry programu - spusťte KDSetup.exe"
int RefuseParameterString() { return ReportErrorAndExit(TextId::BadParameters, 1); }

int RunMessageLoop() {
    PlatformMessage msg{};
    while (PlatformGetMessage(&msg)) {
        PlatformTranslateMessage(&msg);
        PlatformDispatchMessage(&msg);
    }
    return static_cast<int>(msg.wparam);
}

int RunGameWindow() {
    if (!PlatformRegisterWindowClass(kWindowClassName, MainWndProc)) return 0;
    // The whole game is set up inside this call, by the creation event.
    PlatformWindow* window =
        PlatformCreateWindow(kWindowClassName, kWindowTitle, 10, 10, 800, 600);
    if (!window) return 0;

    PlatformRaiseWindow(window);
    PlatformShowWindowMaximized(window);
    PlatformUpdateWindow(window);
    return RunMessageLoop();
}

// The fall named on the command line: a file of that name, else a link.
// False with the message to show when it cannot be played.
bool ReadWatchedFall(const char* source, FallRecord* record, std::string* problem) {
    std::vector<uint8_t> bytes;
    const int error = ReadFallFile(source, kMaxFallBytes, &bytes);
    FallError fault = FallError::None;
    std::string named = source;
    if (error == 0) {
        fault = UnpackFall(bytes.data(), bytes.size(), record);
    } else if (error == EFBIG) {
        fault = FallError::TooLarge;
    } else if ((error == ENOENT || error == ENAMETOOLONG) && LooksLikeFallLink(source)) {
        // (a link is longer than any file's name may be)
        named.clear();
        fault = FallBytesFromLink(source, &bytes);
        if (fault == FallError::None) fault = UnpackFall(bytes.data(), bytes.size(), record);
    } else {
        // Neither a file that reads nor a link: said as the file it was meant
        // to be (FallProblemMessage says None as a file that does not read).
        *problem = FallProblemMessage(FallError::None, named, GameLanguage());
        return false;
    }
    if (fault == FallError::None) return true;
    *problem = FallProblemMessage(fault, named, GameLanguage());
    return false;
}

// The ParameterString given, or the dialog's defaults (800x600, effects
// and sound on), parsed into launchParams; false when it is refused.
bool TakeParameterString(const char* parameterString) {
    const std::string defaults = BuildParameterString(1, 4, true, true);
    if (!parameterString) parameterString = defaults.c_str();
    if (std::strlen(parameterString) != kParameterStringLength) return false;
    launchParams = ParseParameterString(parameterString);
    return LaunchParamsFitTables(launchParams);
}

void ChooseGameLanguage() {
    SetGameLanguage(ChooseLanguage(std::getenv(kLanguageVariable), PlatformPreferredLanguage()));
}

// A fall can be raced when it was played by these rules: the same seed and
// bottles then make the same world.
bool ReadRacedFall(const char* source, FallRecord* record, std::string* problem) {
    if (!ReadWatchedFall(source, record, problem)) return false;
    if (record->header.rules == RulesFingerprint()) return true;
    *problem = PlayerText(TextId::FallCannotRace, GameLanguage());
    return false;
}

// A kept fall read to watch it, or to race it: what the program would say
// of it, empty when it can be.
bool ReadKeptFallFor(bool race, const char* source, FallRecord* record, std::string* problem) {
    return race ? ReadRacedFall(source, record, problem) : ReadWatchedFall(source, record, problem);
}

std::string KeptFallProblem(const char* source, bool race) {
    ChooseGameLanguage();
    FallRecord record;
    std::string problem;
    ReadKeptFallFor(race, source, &record, &problem);
    return problem;
}

// WatchMain and RaceMain: the ParameterString, the fall, then the window.
int PlayKeptFall(const char* source, const char* parameterString, bool race) {
    ChooseGameLanguage();
    if (!TakeParameterString(parameterString)) return RefuseParameterString();
    FallRecord record;
    std::string problem;
    if (!ReadKeptFallFor(race, source, &record, &problem)) return ReportErrorTextAndExit(problem.c_str(), 1);
    if (race)
        gameApp.race.Begin(std::move(record));
    else
        gameApp.BeginWatching(std::move(record));
    return RunGameWindow();
}

}  // namespace

std::string CommandLineFromArgs(int argc, const char* const* argv) {
    std::string line;
    if (argc < 1 || !argv[0]) return line;
    const bool quote = argv[0][0] == '\0' || std::strpbrk(argv[0], " \t") != nullptr;
    line = quote ? std::string("\"") + argv[0] + "\"" : std::string(argv[0]);
    for (int i = 1; i < argc; ++i) {
        line += ' ';
        line += argv[i];
    }
    return line;
}

const char* CutParameterString(const char* commandLine) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(commandLine);
    if (*p == '"') {
        ++p;
        while (*p && *p != '"') ++p;
        if (*p == '"') ++p;
    } else {
        while (*p > ' ') ++p;
    }
    while (*p && *p <= ' ') ++p;
    return reinterpret_cast<const char*>(p);
}

int BottlesToPlay(const LaunchParams& params) {
    return params.bottleNumber == 0 ? 4 : params.bottleNumber;
}

bool LaunchParamsFitTables(const LaunchParams& params) {
    const int bottles = BottlesToPlay(params);
    return params.resolutionIndex >= 0 && params.resolutionIndex < kResolutionCount &&
           bottles >= 1 && bottles <= kMaxBottles;
}

int WinMain(const char* parameterString) {
    SetGameLanguage(ChooseLanguage(std::getenv(kLanguageVariable), PlatformPreferredLanguage()));
    if (std::strlen(parameterString) != kParameterStringLength) return RefuseParameterString();
    launchParams = ParseParameterString(parameterString);
    if (!LaunchParamsFitTables(launchParams)) return RefuseParameterString();
    return RunGameWindow();
}

std::string WatchedFallProblem(const char* source) { return KeptFallProblem(source, false); }

int WatchMain(const char* source, const char* parameterString) { return PlayKeptFall(source, parameterString, false); }

std::string RacedFallProblem(const char* source) { return KeptFallProblem(source, true); }

int RaceMain(const char* source, const char* parameterString) { return PlayKeptFall(source, parameterString, true); }

int TodayMain(const char* parameterString) {
    ChooseGameLanguage();
    if (!TakeParameterString(parameterString)) return RefuseParameterString();
    gameApp.dayFall = 1;
    gameApp.fallDay = FallDayOf(PlatformTimeSeconds());
    return RunGameWindow();
}
