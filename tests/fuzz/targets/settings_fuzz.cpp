// Fuzz target: any bytes as kd.ini, read into the dialog's settings.
//
// The file is read through the launcher's own file object from a path, as the
// dialog reads it. Whatever it holds, the choices must be ones the controls
// can show, and the ParameterString built from them must be one the game's
// own parser accepts with the same values. Then the dialog's four writes are
// applied to the same text: reading it back must give what was written, and
// the keys not written must keep their values.
#include <string>

#include "fuzz_support.h"
#include "game/shell/start_up.h"
#include "launcher/ini_text.h"
#include "launcher/settings_file.h"
#include "launcher/setup_choices.h"

namespace {

struct Key {
    const char* section;
    const char* name;
};
const Key kKeys[] = {
    {"Grafika", "3DAccel"}, {"Zvuk", "Efekty"}, {"Grafika", "Rozliseni"}, {"Hra", "Oponenti"}};

void CheckChoicesFitControls(const SetupChoices& choices) {
    KD_FUZZ_CHECK(choices.resolutionItem >= -1 && choices.resolutionItem <= 4, "resolution item %d",
                  choices.resolutionItem);
    KD_FUZZ_CHECK(choices.opponents >= 0 && choices.opponents <= 31, "opponents %d", choices.opponents);
}

// The launcher and the game agree on every string the launcher can send.
void CheckGameAccepts(const SetupChoices& choices) {
    const std::string parameters = BuildParameterString(choices);
    KD_FUZZ_CHECK(parameters.size() == 5, "ParameterString of %zu bytes", parameters.size());
    const LaunchParams params = ParseParameterString(parameters.c_str());
    KD_FUZZ_CHECK(LaunchParamsFitTables(params), "the game refuses '%s'", parameters.c_str());
    KD_FUZZ_CHECK(params.resolutionIndex == choices.resolutionItem + 1, "resolution %d for item %d",
                  params.resolutionIndex, choices.resolutionItem);
    KD_FUZZ_CHECK(params.bottleNumber == choices.opponents + 1, "bottles %d for %d opponents",
                  params.bottleNumber, choices.opponents);
    KD_FUZZ_CHECK(params.effects == (choices.effects ? 1 : 0) && params.sound == (choices.sound ? 1 : 0),
                  "flags differ");
}

// Choices other than the ones read, picked from the input so that every
// value gets written over every kind of file.
SetupChoices OtherChoices(const SetupChoices& read, const uint8_t* data, size_t size) {
    const uint8_t pick = size > 0 ? data[size - 1] : 0;
    SetupChoices other;
    other.effects = !read.effects;
    other.sound = (pick & 1) ? read.sound : !read.sound;
    other.resolutionItem = (read.resolutionItem + 2 + pick % 5) % 6 - 1;
    other.opponents = (read.opponents + 1 + pick % 31) % 32;
    return other;
}

bool SameChoices(const SetupChoices& a, const SetupChoices& b) {
    return a.resolutionItem == b.resolutionItem && a.opponents == b.opponents &&
           a.effects == b.effects && a.sound == b.sound;
}

// One write of the line-preserving writer: what is written reads back, a
// second identical write changes nothing, and the other keys keep their values.
void CheckOneWrite(const std::string& text, const Key& key, const std::string& value) {
    const std::string written = SetIniValue(text, key.section, key.name, value);
    std::string found;
    KD_FUZZ_CHECK(FindIniValue(written, key.section, key.name, &found) && found == value,
                  "[%s] %s=%s reads back as '%s'", key.section, key.name, value.c_str(), found.c_str());
    KD_FUZZ_CHECK(SetIniValue(written, key.section, key.name, value) == written,
                  "writing [%s] %s twice changes the text", key.section, key.name);
    for (const Key& other : kKeys) {
        if (&other == &key) continue;
        std::string before, after;
        const bool had = FindIniValue(text, other.section, other.name, &before);
        const bool has = FindIniValue(written, other.section, other.name, &after);
        KD_FUZZ_CHECK(had == has && before == after, "writing [%s] %s changed [%s] %s", key.section,
                      key.name, other.section, other.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file("kd.ini");
    file.Fill(data, size);

    SettingsFile ini(file.Path());
    const SetupChoices read = ReadChoices(ini);
    CheckChoicesFitControls(read);
    CheckGameAccepts(read);

    const SetupChoices other = OtherChoices(read, data, size);
    WriteChoices(ini, other);
    const SetupChoices reread = ReadChoices(ini);
    KD_FUZZ_CHECK(SameChoices(reread, other), "the dialog's writes do not read back");

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string values[] = {other.effects ? "ON" : "OFF", other.sound ? "ON" : "OFF",
                                  std::to_string(other.resolutionItem), std::to_string(other.opponents)};
    for (int i = 0; i < 4; ++i) CheckOneWrite(text, kKeys[i], values[i]);
    return 0;
}
