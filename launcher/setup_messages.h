// What KDSetup says when a file of the player's cannot be written: the
// message in the dialog's language, naming the file and the reason. The
// reason of a common system error (an errno value; on Windows the system's
// errors come as errno values too, platform/win32/system_error.h) is the
// player's texts' row in that language; any other is the system's own text.
#pragma once

#include <string>

#include "texts/player_texts.h"

// The reason for the errno value in the language, as a phrase that follows
// a colon ("permission denied").
std::string ErrorReason(int error, Language language);

// The dialog's message when kd.ini cannot be written as it closes. An empty
// path is a settings file that has no folder (no home folder is known).
std::string SettingsNotSavedMessage(const std::string& path, int error, Language language);
