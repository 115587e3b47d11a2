// Where kd.ini lives. Linux has no machine-wide Windows folder for it, so each
// player keeps one in the configuration folder of the XDG base directories:
// $XDG_CONFIG_HOME/kelvadro/kd.ini, or ~/.config/kelvadro/kd.ini when that
// variable is unset, empty or not an absolute path (as the XDG rules say).
// On Windows it is %APPDATA%\kelvadro\kd.ini (win32/settings_path_win32.h).
#pragma once

#include <string>

// From the two variables as given (either may be null). An empty result means
// there is no usable folder at all.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);

// From this process's environment, with the password database standing in
// for an unset HOME.
std::string SettingsFilePathFromEnvironment();
