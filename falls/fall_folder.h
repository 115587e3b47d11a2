// The folder of kept falls, one file per fall ("*.kdfall"): on Linux
// $XDG_DATA_HOME/kelvadro/falls/, or ~/.local/share/kelvadro/falls/ when
// XDG_DATA_HOME is unset, empty or not an absolute path (fall_folder.cpp);
// on Windows %APPDATA%\kelvadro\falls\ (fall_folder_win32.cpp). Failures
// come back as errno values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kFallFileExtension = ".kdfall";

// The folder from these two variables' values; empty when neither is an absolute path.
std::string FallFolderPath(const char* xdgDataHome, const char* home);
// The player's folder of falls; empty when the system names no home.
std::string FallFolderFromEnvironment();
// The folder and a file's name in it.
std::string FallFilePath(const std::string& folder, const std::string& name);

// The names of the fall files in the folder, sorted; none when it is missing.
std::vector<std::string> FallFileNames(const std::string& folder);
// A whole file of at most maxBytes; EFBIG when it is larger. 0 on success.
int ReadFallFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes);
// Writes a new file in one step: the folders are made as needed (0700), the
// bytes go to a temporary file beside it, are flushed to disk, and only then
// is it renamed to its name, so a fall is there whole or not at all. An
// existing file of that name is refused (EEXIST). 0 on success.
int WriteNewFallFile(const std::string& folder, const std::string& name,
                     const std::vector<uint8_t>& bytes);
int RemoveFallFile(const std::string& path);
