// The player's four choices as the setup dialog holds them, how they come from
// and go to kd.ini, and the ParameterString the game is started with.
#pragma once

#include <string>

#include "launcher/settings_file.h"

struct SetupChoices {
    int resolutionItem;  // ComboBox1: the item (ResolutionItemText), -1 when none is selected
    int opponents;       // SpinEdit1: 0 to 31
    bool effects;        // CheckBox2: transparency effects
    bool sound;          // CheckBox1: sound effects
};

// What FormCreate puts into the controls. Only "ON" exactly checks a box; a
// stored resolution outside the list selects nothing; a stored number of
// opponents is brought into 0 to 31, as the spin edit would.
SetupChoices ReadChoices(const SettingsFile& ini);

// What FormDestroy stores: "ON"/"OFF", the item index (-1 for none) and the
// number of opponents, in that order.
void WriteChoices(SettingsFile& ini, const SetupChoices& choices);

// What standard error says when kd.ini cannot be written at the close,
// before the path and the system's reason.
extern const char kUnableToWriteMessage[];  // "Unable to write to kd.ini"

// FormDestroy's work, whatever the dialog: the choices written into the
// settings file at settingsPath (other lines kept). On a refused write the
// path and the reason go to standard error and the errno comes back; the
// dialog then shows SettingsNotSavedMessage (launcher/setup_messages.h) in
// its language. 0 when the file was written.
int SaveChoices(const std::string& settingsPath, const SetupChoices& choices);

// The five characters of the game's command line for these choices
// (parameters/parameter_string.h).
std::string BuildParameterString(const SetupChoices& choices);
