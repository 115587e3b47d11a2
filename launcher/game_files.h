// Where the game's own files are: the pictures and sounds it reads from its
// working directory. The launcher starts the game in the folder that holds
// them, whatever its own working directory, so a dialog started from a menu,
// a shortcut or another folder still gives the game its pictures.
#pragma once

#include <string>
#include <vector>

// The files' names, as the build makes them (tools/assetgen/assetgen.cmake).
std::vector<std::string> GameFileNames();

// The folders that may hold them, first choice first: the launcher's own
// folder (the run folder, the Windows zip and installation), then the folder
// of assets of the installed layout, seen from the programs' folder
// (cmake/install.cmake; none where the build installs nothing). `separator`
// is the system's between folder names.
std::vector<std::string> GameFilesFolderCandidates(const std::string& launcherFolder, char separator);

// The first of those folders that holds every one of the game's files, by
// `isFile` (the system's test of a readable file at a path); empty when
// none does. game_launch.h's GameFilesFolder on each system.
std::string FirstFolderWithGameFiles(const std::string& launcherFolder, char separator,
                                     bool (*isFile)(const std::string& path));

// The installed layout's folder of assets relative to the programs' folder
// (absolute where the layout names absolute folders); empty where there is none.
extern const char kAssetsFromPrograms[];
