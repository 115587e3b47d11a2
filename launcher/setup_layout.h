// The setup dialog's layout, once for every face of it: the form's size and
// fonts, the notebook's pages, and one row per control with its page, kind,
// name, position, size, text and range. The FLTK and the Windows dialogs
// build themselves from this table, and so does the setup page in the
// browser; none of them keeps positions or captions of its own.
//
// Positions are pixels at 96 dots per inch inside the page, or inside the
// group box named as the control's parent. The keyboard visits a page's
// controls that take the focus in the order of the table. The texts are rows
// of the player's texts (texts/player_texts.h); the same positions and sizes
// serve every language, so each control has room for its longest text in
// the fonts the dialogs find (Label1 before SpinEdit1 and Label6 before
// Label7 stand further apart than the old dialog's, whose font was narrower),
// and a memo wraps a line that is wider than it.
#pragma once

#include <string_view>

#include "launcher/setup_controls.h"
#include "launcher/setup_texts.h"
#include "texts/player_texts.h"

constexpr int kFormWidth = 495;   // the client area
constexpr int kFormHeight = 376;
constexpr int kPanelHeight = 57;  // Panel1, under the notebook
constexpr int kNotebookHeight = kFormHeight - kPanelHeight;

constexpr int kFontHeight = 11;        // "MS Sans Serif" 8 pt
constexpr int kButtonFontHeight = 13;  // Button1's
constexpr int kTitleFontHeight = 16;   // Label3's, bold

struct LayoutColour {
    unsigned char red, green, blue;
};
constexpr LayoutColour kTitleColour = {0, 128, 128};  // teal

inline constexpr const char* kSetupCaption = PlayerText(TextId::SetupCaption);

constexpr int kSetupPageCount = 4;
inline constexpr TextId kSetupPageTexts[kSetupPageCount] = {TextId::PageGame, TextId::PageGraphics,
                                                           TextId::PageSound, TextId::PageAbout};
// The pages' captions in Czech.
inline constexpr const char* kSetupPageCaptions[kSetupPageCount] = {
    PlayerText(kSetupPageTexts[0]), PlayerText(kSetupPageTexts[1]), PlayerText(kSetupPageTexts[2]),
    PlayerText(kSetupPageTexts[3])};
constexpr int kPanelPage = -1;  // the page number of what lies on Panel1

// Every dialog has a fifth page after the setup's four: the kept falls,
// best first, with the buttons that watch one, save it as a file, copy its
// link and race its ghost, and the button of today's fall with its line
// (launcher/falls_page.h).
constexpr int kFallsPage = kSetupPageCount;
constexpr int kDialogPageCount = kSetupPageCount + 1;
inline constexpr TextId kDialogPageTexts[kDialogPageCount] = {TextId::PageGame, TextId::PageGraphics,
                                                             TextId::PageSound, TextId::PageAbout,
                                                             TextId::PageFalls};

// A List is a list of rows in columns with one row chosen (the kept falls).
enum class ControlKind { GroupBox, Label, TitleLabel, SpinEdit, Memo, ComboBox, CheckBox, Picture, Button, List };

// What a memo, a drop-down box, a picture or a list shows.
enum class ControlContents { None, RulesText, AboutText, ResolutionItems, ProgramIcon, KeptFalls };

// A memo's scroll bars and wrapping. kScrollWhenLonger: a vertical scroll
// bar only where the text, as the memo wraps it in its font, is longer than
// the memo is high (a bar always there is kVerticalScrollBar).
enum : unsigned {
    kWordWrap = 1,
    kVerticalScrollBar = 2,
    kHorizontalScrollBar = 4,
    kScrollWhenLonger = 8,
};

constexpr TextId kNoText = TextId::Count;  // a control without a caption

struct SetupControl {
    const char* name;    // the control's name, as the dialog's code knows it
    int page;            // 0 to 4 (kFallsPage), or kPanelPage
    ControlKind kind;
    const char* parent;  // the group box it lies in, or null: the page itself
    int x, y;            // inside the parent
    int width, height;   // 0 x 0: a label as wide and high as its text
    TextId text;         // its caption's row in the player's texts, or kNoText
    const char* caption;  // that caption in Czech, or null
    ControlContents contents;
    int min, max;        // a spin edit's range
    unsigned memoFlags;

    constexpr SetupControl(const char* name, int page, ControlKind kind, const char* parent, int x, int y,
                           int width, int height, TextId text, ControlContents contents, int min, int max,
                           unsigned memoFlags)
        : name(name), page(page), kind(kind), parent(parent), x(x), y(y), width(width), height(height),
          text(text), caption(text == kNoText ? nullptr : PlayerText(text)), contents(contents), min(min),
          max(max), memoFlags(memoFlags) {}
};

namespace setup_layout_rows {
using K = ControlKind;
using C = ControlContents;
using T = TextId;

inline constexpr SetupControl kSetupControls[] = {
    // name, page, kind, parent, x, y, width, height, text, contents, min, max, memo flags
    {"GroupBox1", 0, K::GroupBox, nullptr, 24, 32, 193, 121, T::GameSettingsBox, C::None, 0, 0, 0},
    {"Label1", 0, K::Label, "GroupBox1", 16, 32, 0, 0, T::OpponentsLabel, C::None, 0, 0, 0},
    {"SpinEdit1", 0, K::SpinEdit, "GroupBox1", 120, 32, 57, 22, kNoText, C::None, kOpponentsMin,
     kOpponentsMax, 0},
    {"GroupBox2", 0, K::GroupBox, nullptr, 272, 32, 185, 121, T::ControlsBox, C::None, 0, 0, 0},
    {"Label4", 0, K::Label, "GroupBox2", 16, 32, 0, 0, T::MoveLabel, C::None, 0, 0, 0},
    {"Label5", 0, K::Label, "GroupBox2", 16, 56, 0, 0, T::QuitLabel, C::None, 0, 0, 0},
    {"Label6", 0, K::Label, "GroupBox2", 16, 80, 0, 0, T::ViewsLabel, C::None, 0, 0, 0},
    {"Label7", 0, K::Label, "GroupBox2", 128, 80, 0, 0, T::ViewKeysLabel, C::None, 0, 0, 0},
    {"Label9", 0, K::Label, nullptr, 24, 168, 0, 0, T::RulesLabel, C::None, 0, 0, 0},
    {"Memo2", 0, K::Memo, nullptr, 24, 184, 441, 97, kNoText, C::RulesText, 0, 0, kWordWrap | kScrollWhenLonger},
    {"Label2", 1, K::Label, nullptr, 32, 32, 0, 0, T::ResolutionLabel, C::None, 0, 0, 0},
    {"ComboBox1", 1, K::ComboBox, nullptr, 88, 32, 121, 21, kNoText, C::ResolutionItems, 0, 0, 0},
    {"CheckBox2", 1, K::CheckBox, nullptr, 32, 80, 201, 17, T::EffectsCheckBox, C::None, 0, 0,
     0},
    {"Label8", 1, K::Label, nullptr, 32, 128, 0, 0, T::RendererLabel, C::None, 0, 0, 0},
    {"CheckBox1", 2, K::CheckBox, nullptr, 32, 32, 153, 17, T::SoundCheckBox, C::None, 0, 0, 0},
    {"Image1", 3, K::Picture, nullptr, 24, 16, 33, 33, kNoText, C::ProgramIcon, 0, 0, 0},
    {"Label3", 3, K::TitleLabel, nullptr, 80, 24, 0, 0, T::AboutTitle, C::None, 0, 0, 0},
    {"Memo1", 3, K::Memo, nullptr, 8, 64, 473, 217, kNoText, C::AboutText, 0, 0, kWordWrap | kVerticalScrollBar},
    {"Button1", kPanelPage, K::Button, nullptr, 184, 16, 97, 33, T::NewGameButton, C::None, 0, 0, 0},
    // The fifth page, after the panel's button so that the four pages' rows
    // keep their numbers. Label11 is the page's note, set as things happen.
    // Under the list the buttons on the chosen fall (watch, save, copy the
    // link, race it), and under them today's fall with its line (Label12,
    // two lines at most) beside it.
    {"Label10", kFallsPage, K::Label, nullptr, 8, 8, 0, 0, T::FallsListLabel, C::None, 0, 0, 0},
    {"ListView1", kFallsPage, K::List, nullptr, 8, 26, 473, 146, kNoText, C::KeptFalls, 0, 0, 0},
    {"Button2", kFallsPage, K::Button, nullptr, 8, 180, 81, 25, T::FallsWatch, C::None, 0, 0, 0},
    {"Button3", kFallsPage, K::Button, nullptr, 97, 180, 145, 25, T::FallsSave, C::None, 0, 0, 0},
    {"Button4", kFallsPage, K::Button, nullptr, 250, 180, 121, 25, T::FallsCopyLink, C::None, 0, 0, 0},
    {"Label11", kFallsPage, K::Label, nullptr, 8, 248, 473, 34, kNoText, C::None, 0, 0, 0},
    // After Label11, so that the rows before keep their numbers too.
    {"Button5", kFallsPage, K::Button, nullptr, 379, 180, 102, 25, T::FallsRace, C::None, 0, 0, 0},
    {"Button6", kFallsPage, K::Button, nullptr, 8, 213, 97, 25, T::FallsToday, C::None, 0, 0, 0},
    {"Label12", kFallsPage, K::Label, nullptr, 113, 218, 368, 26, kNoText, C::None, 0, 0, 0},
};
}  // namespace setup_layout_rows

using setup_layout_rows::kSetupControls;
constexpr int kSetupControlCount = static_cast<int>(sizeof kSetupControls / sizeof kSetupControls[0]);

// The row number of the control with that name, -1 when there is none; at
// compile time too, so a toolkit can number its controls by their rows.
constexpr int SetupControlIndex(std::string_view name) {
    for (int i = 0; i < kSetupControlCount; ++i) {
        if (name == kSetupControls[i].name) return i;
    }
    return -1;
}

// The row of the control with that name, or null.
const SetupControl* FindSetupControl(const char* name);
// The control's position inside its page: a group box's own position added
// to what lies in it.
void PagePosition(const SetupControl& control, int* x, int* y);
// Whether the keyboard stops at the control (Tab and Shift+Tab).
bool TakesFocus(const SetupControl& control);

// The control's caption in the language, or null when it has none.
constexpr const char* CaptionIn(const SetupControl& control, Language language) {
    return control.text == kNoText ? nullptr : PlayerText(control.text, language);
}
// The stored lines of a memo's contents in the language.
constexpr TextLines MemoLines(ControlContents contents, Language language) {
    return contents == ControlContents::RulesText ? RulesText(language) : AboutText(language);
}
