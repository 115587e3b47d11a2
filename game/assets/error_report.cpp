// The game's one way of reporting a failure; see error_report.h.
#include "game/assets/error_report.h"

#include "platform/platform.h"

namespace {
constexpr const char* kErrorCaption = "Chyba";
}  // namespace

void ReportError(const char* text) { PlatformErrorBox(text, kErrorCaption); }

void ReportErrorAndQuit(const char* text) {
    ReportError(text);
    PlatformPostQuitMessage(0);
}

int ReportErrorAndExit(const char* text, int exitCode) {
    ReportError(text);
    return exitCode;
}
