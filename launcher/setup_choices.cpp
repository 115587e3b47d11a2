// The player's choices, kd.ini and the ParameterString; see setup_choices.h.
#include "launcher/setup_choices.h"

#include <cstdio>
#include <cstring>

#include "launcher/setup_controls.h"

namespace {

// Carries the four choices between the settings file, a SetupChoices value and the game's
// parameter string. The key names and defaults here are shared by reading and writing, so a
// renamed key must change for both at once. Saving builds its own SettingsFile, records the four
// writes and then calls Save, which alone touches the stored file.
const char kGraphics[] = "Grafika";
const char kSoundSection[] = "Zvuk";
const char kGame[] = "Hra";

const char kEffectsKey[] = "3DAccel";
const char kSoundKey[] = "Efekty";
const char kResolutionKey[] = "Rozliseni";
const char kOpponentsKey[] = "Oponenti";

const char kOn[] = "ON";
const char kOff[] = "OFF";

const int kDefaultResolutionItem = 1;  // "800x600"
const int kDefaultOpponents = 4;

}  // namespace

SetupChoices ReadChoices(const SettingsFile& ini) {
    SetupChoices choices;
    // The left side is a std::string, so this compares characters, not pointers; a missing key
    // reads as ON.
    choices.effects = ini.ReadString(kGraphics, kEffectsKey, kOn) == kOn;
    choices.sound = ini.ReadString(kSoundSection, kSoundKey, kOn) == kOn;
    int item = ini.ReadInteger(kGraphics, kResolutionKey, kDefaultResolutionItem);
    // A stored -1 comes back as -1, so an empty selection survives a save; only a missing or
    // non-numeric value gives item 1.
    choices.resolutionItem = (item >= 0 && item < kResolutionItemCount) ? item : -1;
    choices.opponents = ClampInt(ini.ReadInteger(kGame, kOpponentsKey, kDefaultOpponents),
                                 kOpponentsMin, kOpponentsMax);
    return choices;
}

void WriteChoices(SettingsFile& ini, const SetupChoices& choices) {
    ini.WriteString(kGraphics, kEffectsKey, choices.effects ? kOn : kOff);
    ini.WriteString(kSoundSection, kSoundKey, choices.sound ? kOn : kOff);
    ini.WriteInteger(kGraphics, kResolutionKey, choices.resolutionItem);
    ini.WriteInteger(kGame, kOpponentsKey, choices.opponents);
}

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this file.
const char kUnableToWriteMessage[] = "Unable to write to kd.ini";

int SaveChoices(const std::string& settingsPath, const SetupChoices& choices) {
    SettingsFile ini(settingsPath);
    WriteChoices(ini, choices);
    const int error = ini.Save();
    if (error != 0) {
        std::fprintf(stderr, "KDSetup: %s (%s): %s\n", kUnableToWriteMessage,
                     settingsPath.empty() ? "no home folder" : settingsPath.c_str(), std::strerror(error));
    }
    return error;
}

std::string BuildParameterString(const SetupChoices& choices) {
    return BuildParameterString(choices.resolutionItem, choices.opponents, choices.effects, choices.sound);
}
