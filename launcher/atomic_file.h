// Whole-file reads and writes for the settings file.
//
// A write never leaves a half-written or empty file behind: the new contents
// go to a temporary file in the same folder, every write and the close are
// checked, the data is flushed to disk, and only then is the temporary file
// renamed over the old one. Whoever reads the file meanwhile sees either the
// old contents or the new. On Windows (win32/atomic_file_win32.cpp) the
// same holds with MoveFileExW, and the system's errors come as errno values.
#pragma once

#include <string>

// 0 on success (a missing file reads as empty when missingIsEmpty is set),
// otherwise the errno of what failed.
int ReadWholeFile(const std::string& path, bool missingIsEmpty, std::string* contents);

// Creates the folders of path as needed (0700, as a configuration folder
// should be). An existing file keeps its permissions and is refused when it
// is not writable; a symbolic link is followed, so the file it names is
// replaced and the link stays. 0 on success, otherwise the errno of what
// failed, and the old file is untouched.
int WriteFileAtomically(const std::string& path, const std::string& contents);
