// KDSetup.exe: the setup dialog the player starts. It reads kd.ini into the
// dialog, starts the game on "Nová hra" as often as it is pressed, and writes
// kd.ini when the dialog is closed.
//
// The Windows build renames WinMain for the game's sake (cmake/windows.cmake);
// this program's entry point is the system's own.
#undef WinMain
#include <windows.h>
#include <commctrl.h>

#include "launcher/game_launch.h"
#include "launcher/settings_path.h"
#include "launcher/win32/setup_form_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    TForm1 form(instance, SettingsFilePathFromEnvironment(), LauncherFolder());
    form.FormCreate();
    form.Show();
    form.Run();
    form.FormDestroy();
    return 0;
}
