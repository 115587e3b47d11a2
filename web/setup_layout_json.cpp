// The dialog's layout table as JSON; see setup_layout_json.h.
#include "web/setup_layout_json.h"

#include "launcher/setup_controls.h"
#include "launcher/setup_layout.h"
#include "launcher/setup_texts.h"

namespace {

// Builds one JSON object as a string by plain concatenation: form-wide measurements and page
// captions first, then an array with one object per entry of the control table. SetupLayoutJson
// drives it, calling ControlJson for each control, and both pass their text through Quoted,
// directly or by way of Lines. Nothing is kept between calls, so each call rebuilds the whole text
// from the launcher's tables.
std::string Quoted(const char* text) {
    std::string out = "\"";
    // A null pointer is read as empty text, so it comes out as a pair of quotes, not as JSON null.
    for (const char* p = text ? text : ""; *p; ++p) {
        // The backslash goes in ahead of the character it protects: a"b becomes a\"b.
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

std::string Lines(const char* const* lines, int count) {
    std::string out = "[";
    // The comma precedes every item but the first, so a count of 0 gives [] and two items give
    // ["a","b"].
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
    // Reached only by a value outside the cases above; a new ControlKind needs its own case, or
    // its kind is written as an empty string.
    return "";
}

std::string ControlJson(const SetupControl& c) {
    int x = 0, y = 0;
    PagePosition(c, &x, &y);
    // Controls without one of these three contents still get an empty array, so "lines" has the
    // same type for every control.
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
           ",\"scroll\":" + ((c.memoFlags & kVerticalScrollBar) ? "true" : "false") +
           ",\"focus\":" + (TakesFocus(c) ? "true" : "false") + "}";
}

std::string Colour(LayoutColour c) {
    return "[" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "]";
}

}  // namespace

std::string SetupLayoutJson() {
    std::string json = "{\"caption\":" + Quoted(kSetupCaption) + ",\"width\":" + std::to_string(kFormWidth) +
                       ",\"height\":" + std::to_string(kFormHeight) + ",\"panelHeight\":" +
                       std::to_string(kPanelHeight) + ",\"fontHeight\":" + std::to_string(kFontHeight) +
                       ",\"buttonFontHeight\":" + std::to_string(kButtonFontHeight) +
                       ",\"titleFontHeight\":" + std::to_string(kTitleFontHeight) +
                       ",\"titleColour\":" + Colour(kTitleColour) +
                       ",\"pages\":" + Lines(kSetupPageCaptions, kSetupPageCount) + ",\"controls\":[";
    // Controls keep their table order.
    for (int i = 0; i < kSetupControlCount; ++i) json += (i ? "," : "") + ControlJson(kSetupControls[i]);
    return json + "]}";
}
