// The game's one way of reporting a failure; see error_report.h.
#include "game/assets/error_report.h"

#include "platform/platform.h"

namespace {
// Read afresh at each report, so a new language shows from the next box on.
Language gameLanguage = Language::Czech;
}  // namespace

void SetGameLanguage(Language language) { gameLanguage = language; }

Language GameLanguage() { return gameLanguage; }

void ReportError(TextId text) {
    PlatformErrorBox(PlayerText(text, gameLanguage), PlayerText(TextId::ErrorCaption, gameLanguage));
}

void ReportErrorAndQuit(TextId text) {
    // The box comes first: being modal, it holds back the quit message until the player closes it.
    ReportError(text);
    PlatformPostQuitMessage(0);
}

int ReportErrorAndExit(TextId text, int exitCode) {
    ReportError(text);
    return exitCode;
}

int ReportErrorTextAndExit(const char* text, int exitCode) {
    // Only the caption is looked up here; the caller has already put text in the right language.
    PlatformErrorBox(text, PlayerText(TextId::ErrorCaption, gameLanguage));
    return exitCode;
}
