// The dialog's layout table as JSON; see setup_layout_json.h.
#include "launcher/web/setup_layout_json.h"

#include "launcher/falls_page.h"
#include "launcher/setup_controls.h"
#include "launcher/setup_layout.h"

namespace {

// Puts a text in double quotes as a JSON string, with a backslash before each quote or backslash
// in it: the four characters a"\b come out as "a\"\\b".
std::string Quoted(const char* text) {
    std::string out = "\"";
    // A null text counts as an empty one and gives "", not null; a caller that wants JSON's null
    // tests the pointer first, as ControlJson does for the parent and the caption. The bytes of a
    // UTF-8 letter outside ASCII are all 0x80 or above, so going byte by byte never takes part of
    // one for a quote or a backslash.
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

// A JSON array of strings. The comma goes before every entry but the first, so no comma trails,
// which JSON would reject; a count of 0 gives [].
std::string Lines(const char* const* lines, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + Quoted(lines[i]);
    return out + "]";
}

// The page's word for a control's kind. ControlJson puts it between quotes as it stands, without
// Quoted, so a word here must hold no quote or backslash.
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
    case ControlKind::List: return "list";
    }
    // Reached only by a value that has no case above; a new kind needs its own case, or the page
    // gets an empty word.
    return "";
}

// Passes on to the overload with a pointer and a count, so memo texts and item lists are written
// alike.
std::string Lines(TextLines text) { return Lines(text.lines, text.count); }

// Gathers the items' pointers first, as Lines takes an array of them; the array's size and both
// counts come from kResolutionItemCount and so stay in step.
std::string ResolutionLines() {
    const char* items[kResolutionItemCount];
    for (int i = 0; i < kResolutionItemCount; ++i) items[i] = ResolutionItemText(i);
    return Lines(items, kResolutionItemCount);
}

// Both memo texts go through MemoLines, which is given the contents value to tell them apart. The
// resolution items take no language.
std::string ContentsJson(ControlContents contents, Language language) {
    switch (contents) {
    case ControlContents::RulesText:
    case ControlContents::AboutText: return Lines(MemoLines(contents, language));
    case ControlContents::ResolutionItems: return ResolutionLines();
    // A list's lines are its columns' captions.
    case ControlContents::KeptFalls: {
        // The captions' order here is the order the page receives; the count passed to Lines below
        // must match the array's length.
        const char* columns[] = {PlayerText(TextId::FallsColumnDate, language),
                                 PlayerText(TextId::FallsColumnOpponents, language),
                                 PlayerText(TextId::FallsColumnTanks, language)};
        return Lines(columns, 3);
    }
    case ControlContents::None:
    case ControlContents::ProgramIcon: break;
    }
    // Contents without lines still give an array, so "lines" is never null or absent in a
    // control's object.
    return "[]";
}

// One control as a JSON object. A control without a parent or a caption has null there, which the
// page can tell from an empty string.
std::string ControlJson(const SetupControl& c, Language language) {
    int x = 0, y = 0;
    // The place written is the one PagePosition works out, not the table's own fields; the size is
    // taken from the table as it is.
    PagePosition(c, &x, &y);
    const char* caption = CaptionIn(c, language);
    return "{\"name\":" + Quoted(c.name) + ",\"page\":" + std::to_string(c.page) + ",\"kind\":\"" +
           KindName(c.kind) + "\",\"parent\":" + (c.parent ? Quoted(c.parent) : "null") +
           ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"width\":" +
           std::to_string(c.width) + ",\"height\":" + std::to_string(c.height) + ",\"caption\":" +
           (caption ? Quoted(caption) : "null") + ",\"lines\":" + ContentsJson(c.contents, language) +
           ",\"min\":" + std::to_string(c.min) +           ",\"max\":" + std::to_string(c.max) + ",\"wrap\":" + ((c.memoFlags & kWordWrap) ? "true" : "false") +
           ",\"scroll\":" + ((c.memoFlags & kVerticalScrollBar) ? "true" : "false") +
           ",\"scrollWhenLonger\":" + ((c.memoFlags & kScrollWhenLonger) ? "true" : "false") +
           ",\"focus\":" + (TakesFocus(c) ? "true" : "false") + "}";
}

// The three parts as decimal numbers in the order red, green, blue: 0, 0 and 128 give [0,0,128].
std::string Colour(LayoutColour c) {
    return "[" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "]";
}

// Every language the page can switch to: its code and its name for itself.
std::string LanguagesJson() {
    std::string json = "[";
    for (int i = 0; i < kLanguageCount; ++i) {
        // The loop's number serves both as the Language value and as the index into
        // kLanguageCodes, so the enum and that table must keep the same order, counted from 0.
        const Language language = static_cast<Language>(i);
        // The std::string around the comma is needed: the literal after it is a plain char pointer
        // too, and two pointers cannot be added.
        json += std::string(i ? "," : "") + "{\"code\":" + Quoted(kLanguageCodes[i]) +
                ",\"name\":" + Quoted(PlayerText(TextId::LanguageName, language)) + "}";
    }
    return json + "]";
}

// What the falls page says besides its controls' captions: the place for a
// pasted link or a dropped file and its two buttons, its notes ({length}
// and {file} put in by the page), a day's fall's date cell ({day}), the
// line of today's fall (setup.wasm says it; here for the dialog's font),
// and the longest link that fits a chat message.
std::string FallsJson(Language language) {
    // Looks a text up in the language and quotes it; placeholders such as {day} pass through
    // unfilled.
    const auto text = [language](TextId id) { return Quoted(PlayerText(id, language)); };
    return "{\"paste\":" + text(TextId::FallsPasteLabel) + ",\"watch\":" + text(TextId::FallsWatch) +
           ",\"race\":" + text(TextId::FallsRace) + ",\"none\":" + text(TextId::FallsNone) +
           ",\"copied\":" + text(TextId::FallsLinkCopied) + ",\"tooLong\":" + text(TextId::FallsLinkTooLong) +
           ",\"saved\":" + text(TextId::FallsSaved) + ",\"escaped\":" + text(TextId::FallsEscaped) +
           ",\"todayDate\":" + text(TextId::FallsTodayDate) + ",\"todayLine\":" + text(TextId::FallsTodayLine) +
           ",\"todayNotYet\":" + text(TextId::FallsTodayNotYet) +
           ",\"chatLimit\":" + std::to_string(kChatLinkLimit) + "}";
}

}  // namespace

// Builds the whole object by hand, so every bracket opened in one literal is closed in a later
// one; a key added in the middle must keep the commas and the nesting of "steering" right.
std::string SetupLayoutJson(Language language) {
    const auto text = [language](TextId id) { return Quoted(PlayerText(id, language)); };
    // Left open here; the closing bracket comes with the "padNote" key below.
    std::string pages = "[";
    for (int i = 0; i < kDialogPageCount; ++i) pages += (i ? "," : "") + text(kDialogPageTexts[i]);
    std::string json = "{\"language\":" + Quoted(kLanguageCodes[static_cast<int>(language)]) +
                       ",\"caption\":" + text(TextId::SetupCaption) + ",\"width\":" + std::to_string(kFormWidth) +
                       ",\"height\":" + std::to_string(kFormHeight) + ",\"panelHeight\":" +
                       std::to_string(kPanelHeight) + ",\"fontHeight\":" + std::to_string(kFontHeight) +
                       ",\"buttonFontHeight\":" + std::to_string(kButtonFontHeight) +
                       ",\"titleFontHeight\":" + std::to_string(kTitleFontHeight) +
                       ",\"titleColour\":" + Colour(kTitleColour) +
                       ",\"pages\":" + pages + "],\"padNote\":" + text(TextId::PadNote) +
                       ",\"languageSwitch\":" + text(TextId::LanguageSwitch) +
                       ",\"languages\":" + LanguagesJson() + ",\"steering\":{\"intro\":" +
                       text(TextId::SteeringIntro) + ",\"keys\":" + text(TextId::SteerByKeys) +
                       ",\"touch\":" + text(TextId::SteerByTouch) + ",\"tilt\":" + text(TextId::SteerByTilt) +
                       ",\"controller\":" + text(TextId::SteerByController) + "},\"tiltChoice\":" +
                       text(TextId::TiltChoice) + ",\"tiltRefused\":" + text(TextId::TiltRefused) +
                       ",\"storageUnkept\":" + text(TextId::StorageUnkept) + ",\"falls\":" + FallsJson(language) +
                       ",\"controls\":[";
    // The controls keep the table's order.
    for (int i = 0; i < kSetupControlCount; ++i) {
        json += (i ? "," : "") + ControlJson(kSetupControls[i], language);
    }
    // Closes the controls' array, then the object.
    return json + "]}";
}

// One object keyed by language code; each key equals the "language" value inside its layout, as
// both come from kLanguageCodes at the same index.
std::string SetupLayoutsJson() {
    std::string json = "{";
    for (int i = 0; i < kLanguageCount; ++i) {
        json += std::string(i ? "," : "") + Quoted(kLanguageCodes[i]) + ":" +
                SetupLayoutJson(static_cast<Language>(i));
    }
    return json + "}";
}
