// The pixel format, and the display mode that follows the window's activation:
// the game's full-screen mode while it is active, the desktop's otherwise. A
// failed change is reported and ends the game through the quit message; the
// screen is never left at a mode the game did not ask for, not even by a
// crash once the desktop's mode is known.
#include "game/assets/error_report.h"
#include "game/shell/game_app.h"
#include "game/shell/start_up.h"

namespace {

// "Chyba při zjišťování parametrů obrazovky!" and "Nelze změnit nastavení obrazovky!".
constexpr TextId kReadModeFailedText = TextId::CannotReadDisplay;
constexpr TextId kChangeModeFailedText = TextId::CannotChangeDisplay;

// 'H' asks for a 16-bit colour buffer, anything else for 32, the same split the
// start-up makes for the letter; the chooser then picks the closest it has.
uint8_t ColorBitsFor(int32_t depthCode) { return depthCode == 72 ? 16 : 32; }

// A crash would leave the screen at the game's mode: on its way out the
// program gives the desktop its mode back, and says nothing.
void DesktopModeOnFatalEnd() { PlatformChangeDisplayMode(&gameApp.desktopMode, 0); }

}  // namespace

int GameApp::SetupPixelFormat() {
    pixelFormat = PixelFormatDescriptor{};
    pixelFormat.size = sizeof(PixelFormatDescriptor);
    pixelFormat.version = 1;
    pixelFormat.flags = PFD_FLAG_DRAW_TO_WINDOW | PFD_FLAG_SUPPORT_OPENGL | PFD_FLAG_DOUBLEBUFFER;
    pixelFormat.pixelType = PFD_PIXEL_TYPE_RGBA;
    pixelFormat.colorBits = ColorBitsFor(settings.depthCode);
    pixelFormat.depthBits = 32;
    pixelFormat.layerType = PFD_LAYER_MAIN_PLANE;
    // A format that cannot be had shows up as a context that cannot be made.
    const int format = PlatformChoosePixelFormat(dc, &pixelFormat);
    PlatformSetPixelFormat(dc, format, &pixelFormat);
    return 1;
}

void GameApp::SetDisplayMode(int width, int height) {
    if (!PlatformReadDesktopMode(&desktopMode)) ReportErrorAndQuit(kReadModeFailedText);
    PlatformOnFatalEnd(DesktopModeOnFatalEnd);
    DisplayMode request{};
    request.size = 148;
    request.driverExtra = 0;
    request.fields = DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT;
    request.bitsPerPel = desktopMode.bitsPerPel;
    request.pelsWidth = static_cast<uint32_t>(width);
    request.pelsHeight = static_cast<uint32_t>(height);
    gameMode = request;
    if (PlatformChangeDisplayMode(&gameMode, CDS_FLAG_FULLSCREEN) != DISP_CHANGE_OK)
        ReportErrorAndQuit(kChangeModeFailedText);
}

void GameApp::EnterGameMode() {
    if (PlatformChangeDisplayMode(&gameMode, CDS_FLAG_FULLSCREEN) != DISP_CHANGE_OK)
        ReportErrorAndQuit(kChangeModeFailedText);
}

void GameApp::LeaveGameMode() {
    if (PlatformChangeDisplayMode(&desktopMode, 0) != DISP_CHANGE_OK)
        ReportErrorAndQuit(kChangeModeFailedText);
}
