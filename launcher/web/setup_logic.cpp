// The setup page's program: the launcher's own logic (kd.ini's reading and
// writing rules, the controls' rules, the ParameterString, the dialog's
// layout table and its texts in the page's language, the choice of that
// language) for the page's script. kd.ini lives in localStorage as text;
// the page hands it in and takes it back, and this file puts it through
// SettingsFile on the in-memory file system, as KDSetup does on disk.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "launcher/setup_choices.h"
#include "launcher/setup_controls.h"
#include "texts/language.h"
#include "launcher/web/setup_layout_json.h"

namespace {

const char kIniPath[] = "/kd.ini";
std::string result;
// kd.ini's bytes as the page hands them in: written into this buffer
// (kd_setup_ini_buffer), any size and any bytes, NUL included, so the
// text reaches SettingsFile exactly as a file's bytes would.
std::string iniIn;

void PutIni() {
    FILE* file = std::fopen(kIniPath, "wb");
    if (!file) return;
    std::fwrite(iniIn.data(), 1, iniIn.size(), file);
    std::fclose(file);
}

std::string GetIni() {
    std::string text;
    FILE* file = std::fopen(kIniPath, "rb");
    if (!file) return text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace

extern "C" {

// The page's language, as KDSetup chooses its own: the one asked for (the
// page's switch, as stored; empty when it has never been used), else the
// browser's first preferred language, else Czech. Its code, "cs" or "en".
EMSCRIPTEN_KEEPALIVE const char* kd_setup_language(const char* askedFor, const char* preferred) {
    return LanguageCode(ChooseLanguage(askedFor, preferred ? preferred : ""));
}

// The layout table with the texts of the language of that code (as
// kd_setup_language gives it), as JSON (setup_layout_json.h).
EMSCRIPTEN_KEEPALIVE const char* kd_setup_layout(const char* languageCode) {
    result = SetupLayoutJson(ChooseLanguage(languageCode, ""));
    return result.c_str();
}

// Room for kd.ini's bytes, `size` of them: the page writes them there
// before kd_setup_read or kd_setup_write.
EMSCRIPTEN_KEEPALIVE char* kd_setup_ini_buffer(int size) {
    iniIn.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    return iniIn.data();
}

// FormCreate's reading of kd.ini's text: resolution item, opponents, effects, sound.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_read() {
    PutIni();
    SettingsFile ini(kIniPath);
    const SetupChoices c = ReadChoices(ini);
    result = "[" + std::to_string(c.resolutionItem) + "," + std::to_string(c.opponents) + "," +
             (c.effects ? "true" : "false") + "," + (c.sound ? "true" : "false") + "]";
    return result.c_str();
}

// FormDestroy's writing: kd.ini's bytes with the four choices stored, the
// rest kept, as many as kd_setup_result_size says (they may hold NUL);
// null when the text could not be written.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_write(int item, int opponents, int effects, int sound) {
    PutIni();
    SettingsFile ini(kIniPath);
    WriteChoices(ini, SetupChoices{item, opponents, effects != 0, sound != 0});
    if (ini.Save() != 0) return nullptr;
    result = GetIni();
    return result.data();
}

EMSCRIPTEN_KEEPALIVE int kd_setup_result_size() { return static_cast<int>(result.size()); }

EMSCRIPTEN_KEEPALIVE const char* kd_setup_parameter_string(int item, int opponents, int effects, int sound) {
    result = BuildParameterString(SetupChoices{item, opponents, effects != 0, sound != 0});
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE int kd_setup_spin_value(const char* text, int min, int max) {
    return SpinValueOfText(text, min, max);
}

EMSCRIPTEN_KEEPALIVE const char* kd_setup_spin_after_focus_loss(const char* text, int min, int max) {
    result = SpinTextAfterFocusLoss(text, min, max);
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kd_setup_spin_step(const char* text, int step, int min, int max) {
    result = SpinTextAfterStep(text, step, min, max);
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE int kd_setup_combo_item(const char* text) { return ComboItemOfText(text); }

}  // extern "C"
