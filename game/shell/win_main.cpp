// WinMain and the ParameterString: the only channel from the launcher to the
// game. A string the game cannot play is refused with a message box and exit
// code 1 before any window exists or the display mode is touched.
#include <cstdlib>
#include <cstring>

#include "game/assets/error_report.h"
#include "game/shell/game_app.h"
#include "game/shell/start_up.h"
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
