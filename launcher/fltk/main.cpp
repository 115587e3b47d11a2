// KDSetup: the setup dialog the player starts. It reads kd.ini into the
// dialog, starts the game on "Nová hra" as often as it is pressed, and writes
// kd.ini when the dialog is closed.
#include <FL/Fl.H>

#include "launcher/game_launch.h"
#include "launcher/settings_path.h"
#include "launcher/fltk/setup_form.h"

int main() {
    UseDialogLook();
    TForm1 form(SettingsFilePathFromEnvironment(), LauncherFolder());
    form.FormCreate();
    form.Show();
    Fl::run();
    form.FormDestroy();
    return 0;
}
