// Where kd.ini lives on Windows. The settings were once kept in the Windows
// folder, which a player cannot write to without administrator rights on any
// current Windows, so each player keeps one in the roaming application data:
// %APPDATA%\kelvadro\kd.ini.
#pragma once

#include <string>

// From the application-data folder as given (UTF-8, may be null). An empty
// result means there is no usable folder: the value is unset, empty or not an
// absolute path ("C:\..." or "\\server\share\...").
std::string SettingsFilePathInAppData(const char* appData);
