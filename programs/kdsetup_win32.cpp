// KDSetup.exe: the setup dialog the player starts. It reads kd.ini into the
// dialog, starts the game on "Nová hra" as often as it is pressed, and writes
// kd.ini when the dialog is closed; its page "Pády" lists the kept falls to
// watch, save or share. Its texts are in the player's language
// (the first of the user's preferred UI languages), and the games it starts
// show the same one.
//
// The Windows build renames WinMain for the game's sake (game/shell's build);
// this program's entry point is the system's own. Its resources: kdsetup.rc.
#undef WinMain
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "launcher/game_launch.h"
#include "launcher/settings_path.h"
#include "launcher/win32/setup_form_win32.h"
#include "platform/win32/utf16.h"
#include "texts/language.h"

namespace {

// The first of the user's preferred UI languages, as a tag ("cs-CZ").
std::string PreferredLanguage() {
    ULONG count = 0, size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return "";
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, &names[0], &size)) return "";
    return Utf8(names.c_str());
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                       ICC_UPDOWN_CLASS | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const Language language = ChooseLanguage(std::getenv(kLanguageVariable), PreferredLanguage());
    // Every game started from here inherits the dialog's language.
    SetEnvironmentVariableW(Utf16(kLanguageVariable).c_str(), Utf16(LanguageCode(language)).c_str());
    TForm1 form(instance, SettingsFilePathFromEnvironment(), LauncherFolder(), language);
    form.FormCreate();
    form.Show();
    form.Run();
    form.FormDestroy();
    return 0;
}
