// KDSetup on Linux (FLTK): the setup dialog the player starts. It reads kd.ini into the
// dialog, starts the game on "Nová hra" as often as it is pressed, and writes
// kd.ini when the dialog is closed; its last page lists the player's kept
// falls. Its texts are in the player's language, and the games it starts
// show the same one.
#include <cstdlib>

#include <FL/Fl.H>

#include "falls/fall_folder.h"
#include "launcher/game_launch.h"
#include "launcher/settings_path.h"
#include "launcher/fltk/setup_form.h"
#include "texts/language.h"

int main() {
    UseDialogLook();
    const Language language = ChooseLanguage(std::getenv(kLanguageVariable), PosixLocaleName(std::getenv));
    // Every game started from here inherits the dialog's language.
    setenv(kLanguageVariable, LanguageCode(language), 1);
    TForm1 form(SettingsFilePathFromEnvironment(), LauncherFolder(), language, FallFolderFromEnvironment());
    form.FormCreate();
    form.Show();
    Fl::run();
    form.FormDestroy();
    return 0;
}
