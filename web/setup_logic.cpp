// The setup page's program: the launcher's own logic (kd.ini's reading and
// writing rules, the controls' rules, the ParameterString, the dialog's
// layout table) for the page's script. kd.ini lives in localStorage as text;
// the page hands it in and takes it back, and this file puts it through
// SettingsFile on the in-memory file system, as KDSetup does on disk.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "launcher/setup_choices.h"
#include "launcher/setup_controls.h"
#include "launcher/setup_layout.h"
#include "launcher/setup_texts.h"

namespace {

const char kIniPath[] = "/kd.ini";
std::string result;

void PutIni(const char* text) {
    FILE* file = std::fopen(kIniPath, "wb");
    if (!file) return;
    std::fputs(text, file);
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

std::string Quoted(const char* text) {
    std::string out = "\"";
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

std::string Lines(const char* const* lines, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + Quoted(lines[i]);
    return out + "]";
}

const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::GroupBox: return "group";
    case ControlKind::Label: return "label";
    case ControlKind::TitleLabel: return "title";
    case ControlKind::SpinEdit: return "spin";
    case ControlKind::Memo: return "memo";
    case ControlKind::ComboBox: return "combo";
    case ControlKind::CheckBox: return "check";
    case ControlKind::Picture: return "picture";
    case ControlKind::Button: return "button";
    }
    return "";
}

std::string ControlJson(const SetupControl& c) {
    int x = 0, y = 0;
    PagePosition(c, &x, &y);
    std::string contents = c.contents == ControlContents::RulesText   ? Lines(kRulesLines, kRulesLineCount)
                           : c.contents == ControlContents::AboutText ? Lines(kAboutLines, kAboutLineCount)
                           : c.contents == ControlContents::ResolutionItems
                               ? Lines(kResolutionItems, kResolutionItemCount)
                               : "[]";
    return "{\"name\":" + Quoted(c.name) + ",\"page\":" + std::to_string(c.page) + ",\"kind\":\"" +
           KindName(c.kind) + "\",\"parent\":" + (c.parent ? Quoted(c.parent) : "null") +
           ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"width\":" +
           std::to_string(c.width) + ",\"height\":" + std::to_string(c.height) + ",\"caption\":" +
           Quoted(c.caption) + ",\"lines\":" + contents + ",\"min\":" + std::to_string(c.min) +
           ",\"max\":" + std::to_string(c.max) + ",\"wrap\":" + ((c.memoFlags & kWordWrap) ? "true" : "false") +
           ",\"focus\":" + (TakesFocus(c) ? "true" : "false") + "}";
}

}  // namespace

extern "C" {

// The layout table as JSON: the form, the pages and every control, with
// positions inside its page.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_layout() {
    result = "{\"caption\":" + Quoted(kSetupCaption) + ",\"width\":" + std::to_string(kFormWidth) +
             ",\"height\":" + std::to_string(kFormHeight) + ",\"panelHeight\":" +
             std::to_string(kPanelHeight) + ",\"pages\":" + Lines(kSetupPageCaptions, kSetupPageCount) +
             ",\"controls\":[";
    for (int i = 0; i < kSetupControlCount; ++i) result += (i ? "," : "") + ControlJson(kSetupControls[i]);
    result += "]}";
    return result.c_str();
}

// FormCreate's reading of kd.ini's text: resolution item, opponents, effects, sound.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_read(const char* iniText) {
    PutIni(iniText);
    SettingsFile ini(kIniPath);
    const SetupChoices c = ReadChoices(ini);
    result = "[" + std::to_string(c.resolutionItem) + "," + std::to_string(c.opponents) + "," +
             (c.effects ? "true" : "false") + "," + (c.sound ? "true" : "false") + "]";
    return result.c_str();
}

// FormDestroy's writing: kd.ini's text with the four choices stored, the
// rest of the text kept; null when the text could not be written.
EMSCRIPTEN_KEEPALIVE const char* kd_setup_write(const char* iniText, int item, int opponents, int effects,
                                               int sound) {
    PutIni(iniText);
    SettingsFile ini(kIniPath);
    WriteChoices(ini, SetupChoices{item, opponents, effects != 0, sound != 0});
    if (ini.Save() != 0) return nullptr;
    result = GetIni();
    return result.c_str();
}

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
