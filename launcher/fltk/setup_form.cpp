// KDSetup's dialog with FLTK; see setup_form.h. Every control comes from the
// layout table (launcher/setup_layout.h); this file only says how each kind
// of control is made with FLTK's widgets.
#include "launcher/fltk/setup_form.h"

#include <cstring>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include "kd_icon32.h"
#include "launcher/fltk/falls_list.h"
#include "launcher/fltk/memo.h"
#include "launcher/fltk/notebook.h"
#include "launcher/fltk/spin_edit.h"
#include "launcher/game_launch.h"
#include "launcher/settings_file.h"
#include "launcher/setup_controls.h"
#include "launcher/setup_messages.h"

namespace {

const int kTabHeight = 21;
// The page's own origin in the window: inside the notebook's frame, below the tabs.
const int kPageLeft = 4;
const int kPageTop = kTabHeight + 4;
// FLTK draws a left-aligned label 3 pixels inside its box; the boxes start
// that much earlier so the text starts where the table puts it.
const int kLabelInset = 3;
const int kLabelHeight = 13;

int TextWidth(const char* text, Fl_Font font, int size) {
    fl_font(font, size);
    return static_cast<int>(fl_width(text)) + 1;
}

// A label sized to its text, its text's top-left corner at x, y.
Fl_Box* MakeLabel(int x, int y, const char* text, Fl_Font font = FL_HELVETICA,
                  int size = kFontHeight) {
    int width = TextWidth(text, font, size) + 2 * kLabelInset;
    int height = size > kFontHeight ? size + 4 : kLabelHeight;
    Fl_Box* label = new Fl_Box(x - kLabelInset, y, width, height, text);
    label->box(FL_NO_BOX);
    label->labelfont(font);
    label->labelsize(size);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
    return label;
}

// A captioned frame: an etched line with the caption set into its top edge.
// The children made after it, until end(), sit inside it.
Fl_Group* MakeGroupBox(int x, int y, int w, int h, const char* caption) {
    Fl_Group* group = new Fl_Group(x, y, w, h);
    group->box(FL_NO_BOX);
    const int lineTop = kLabelHeight / 2;
    new Fl_Box(FL_ENGRAVED_FRAME, x, y + lineTop, w, h - lineTop, nullptr);
    Fl_Box* title = MakeLabel(x + 8, y, caption);
    title->box(FL_FLAT_BOX);
    title->size(title->w() + 2, kLabelHeight);
    return group;
}

// A read-only memo with a sunken frame on a white ground, with the scroll
// bars and the wrapping the table gives it.
Memo* MakeMemo(int x, int y, int w, int h, Fl_Text_Buffer* text, unsigned flags) {
    Memo* memo = new Memo(x, y, w, h, (flags & kVerticalScrollBar) != 0, (flags & kHorizontalScrollBar) != 0,
                          (flags & kScrollWhenLonger) != 0);
    memo->box(FL_DOWN_BOX);
    memo->color(FL_WHITE);
    memo->textfont(FL_HELVETICA);
    memo->textsize(kFontHeight);
    memo->buffer(text);
    if (flags & kWordWrap) memo->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    return memo;
}

Fl_Text_Buffer* MakeText(TextLines text) {
    std::string joined;
    for (int i = 0; i < text.count; ++i) {
        if (i > 0) joined += '\n';
        joined += text.lines[i];
    }
    Fl_Text_Buffer* buffer = new Fl_Text_Buffer();
    buffer->text(joined.c_str());
    return buffer;
}

// A dialog frame: a window manager that reads the Motif hints (most do) gives
// the window a title, a system menu and a close box, and no minimise or
// maximise box; the fixed size range already rules out resizing.
void AskForDialogFrame(Fl_Window* window) {
    const long kFunctionsAndDecorations = 1 | 2;
    const long kMove = 4, kClose = 32;
    const long kBorder = 2, kTitle = 8, kMenu = 16;
    long hints[5] = {kFunctionsAndDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0, 0};
    Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(window), motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
}

// The falls page says when it is shown: it is read again then.
Fl_Group* MakePage(int number, const char* caption) {
    const int y = kTabHeight, w = kFormWidth, h = kNotebookHeight - kTabHeight;
    Fl_Group* page = number == kFallsPage ? new NotebookPage(0, y, w, h, caption) : new Fl_Group(0, y, w, h, caption);
    page->box(FL_NO_BOX);
    return page;
}

// A label of a fixed size (the table gives it one): the falls page's note
// and the line of today's fall, whose texts are set as things happen,
// wrapped at their width. A third line of the note (a long file name) goes
// on below it, in the page's free space, not cut in half.
Fl_Box* MakeNote(int x, int y, int w, int h) {
    Fl_Box* note = new Fl_Box(FL_NO_BOX, x - kLabelInset, y, w, h, nullptr);
    note->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    note->labelsize(kFontHeight);
    return note;
}

// Where the table's page position lands in the window.
void WindowPosition(const SetupControl& control, int* x, int* y) {
    PagePosition(control, x, y);
    if (control.page == kPanelPage) {
        *y += kNotebookHeight;
    } else {
        *x += kPageLeft;
        *y += kPageTop;
    }
}

bool Named(const SetupControl& control, const char* name) {
    return control.parent && std::strcmp(control.parent, name) == 0;
}

}  // namespace

void UseDialogLook() {
    Fl::scheme("none");
    Fl::set_font(FL_HELVETICA, " DejaVu Sans Condensed");
    Fl::set_font(FL_HELVETICA_BOLD, "BDejaVu Sans Condensed");
    FL_NORMAL_SIZE = kFontHeight;
    fl_message_font(FL_HELVETICA, kFontHeight);
    fl_message_title_default("KDSetup");
    fl_close = "OK";
}

TForm1::TForm1(std::string settings, std::string folder, Language language, std::string fallFolder)
    : settingsPath(std::move(settings)), launcherFolder(std::move(folder)), language(language),
      fallFolder(std::move(fallFolder)) {
    icon.reset(new Fl_RGB_Image(kIconRgba, kIconSize, kIconSize, 4));
    rulesText.reset(MakeText(RulesText(language)));
    aboutText.reset(MakeText(AboutText(language)));

    window = new Fl_Double_Window(kFormWidth, kFormHeight, PlayerText(TextId::SetupCaption, language));
    window->xclass("KDSetup");
    window->callback(WindowClosing, this);
    window->icon(icon.get());
    TabbedNotebook1 = new Notebook(0, 0, kFormWidth, kNotebookHeight);
    for (int page = 0; page < kDialogPageCount; ++page) BuildPage(page);
    TabbedNotebook1->end();
    TabbedNotebook1->value(pages[0]);
    Panel1 = new Fl_Group(0, kNotebookHeight, kFormWidth, kPanelHeight);
    Panel1->box(FL_FLAT_BOX);
    BuildControlsOf(kPanelPage, nullptr);
    Panel1->end();
    window->end();
    // A dialog frame: the one size only, so no maximise either.
    window->size_range(kFormWidth, kFormHeight, kFormWidth, kFormHeight);

    SpinEdit1 = spinEdit.get();
    ComboBox1 = static_cast<Fl_Input_Choice*>(Widget("ComboBox1"));
    CheckBox1 = static_cast<Fl_Check_Button*>(Widget("CheckBox1"));
    CheckBox2 = static_cast<Fl_Check_Button*>(Widget("CheckBox2"));
    Memo1 = static_cast<Fl_Text_Display*>(Widget("Memo1"));
    Memo2 = static_cast<Fl_Text_Display*>(Widget("Memo2"));
    Button1 = static_cast<Fl_Button*>(Widget("Button1"));
    Button1->callback(Button1Clicked, this);
    ConnectFallsPage();
}

TForm1::~TForm1() {
    DisconnectFallsPage();
    delete window;
}

void TForm1::BuildPage(int page) {
    pages[page] = MakePage(page, PlayerText(kDialogPageTexts[page], language));
    BuildControlsOf(page, nullptr);
    pages[page]->end();
}

// The controls of a page that lie in the given group box (null: on the page
// itself), each group box with its own controls inside it.
void TForm1::BuildControlsOf(int page, const char* groupBox) {
    for (int i = 0; i < kSetupControlCount; ++i) {
        const SetupControl& control = kSetupControls[i];
        const bool here = groupBox ? Named(control, groupBox) : control.parent == nullptr;
        if (control.page != page || !here) continue;
        widgets[i] = MakeControl(control);
        if (control.kind == ControlKind::GroupBox) {
            BuildControlsOf(page, control.name);
            static_cast<Fl_Group*>(widgets[i])->end();
        }
    }
}

Fl_Widget* TForm1::MakeControl(const SetupControl& control) {
    int x = 0, y = 0;
    WindowPosition(control, &x, &y);
    const int w = control.width, h = control.height;
    const char* caption = CaptionIn(control, language);
    switch (control.kind) {
        case ControlKind::GroupBox:
            return MakeGroupBox(x, y, w, h, caption);
        case ControlKind::Label:
            return w > 0 ? MakeNote(x, y, w, h) : MakeLabel(x, y, caption);
        case ControlKind::TitleLabel: {
            Fl_Box* title = MakeLabel(x, y, caption, FL_HELVETICA_BOLD, kTitleFontHeight);
            title->labelcolor(fl_rgb_color(kTitleColour.red, kTitleColour.green, kTitleColour.blue));
            return title;
        }
        case ControlKind::SpinEdit:
            spinEdit.reset(new SpinEdit(x, y, w, h, control.min, control.max));
            return spinEdit->Frame();
        case ControlKind::Memo:
            return MakeMemo(x, y, w, h, control.contents == ControlContents::RulesText ? rulesText.get()
                                                                                       : aboutText.get(),
                            control.memoFlags);
        case ControlKind::ComboBox: {
            Fl_Input_Choice* combo = new Fl_Input_Choice(x, y, w, h);
            for (int item = 0; item < kResolutionItemCount; ++item) combo->add(ResolutionItemText(item));
            // The arrow opens the list; it is not a stop of its own for the Tab key.
            combo->menubutton()->clear_visible_focus();
            return combo;
        }
        case ControlKind::CheckBox:
            return new Fl_Check_Button(x, y, w, h, caption);
        case ControlKind::Picture: {
            Fl_Box* picture = new Fl_Box(FL_NO_BOX, x, y, w, h, nullptr);
            picture->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
            picture->image(icon.get());
            return picture;
        }
        case ControlKind::List:
            return new FallsList(x, y, w, h, language);
        case ControlKind::Button: {
            Fl_Button* button = new Fl_Button(x, y, w, h, caption);
            // "Nová hra" has a larger font of its own; the others the dialog's.
            button->labelsize(control.page == kPanelPage ? kButtonFontHeight : kFontHeight);
            button->labelcolor(FL_BLACK);
            return button;
        }
    }
    return nullptr;
}

Fl_Widget* TForm1::Widget(const char* name) const {
    const int index = SetupControlIndex(name);
    return index < 0 ? nullptr : widgets[index];
}

bool TForm1::TablePlace(const char* name, int* x, int* y, int* w, int* h) const {
    const SetupControl* control = FindSetupControl(name);
    const Fl_Widget* widget = Widget(name);
    if (!control || !widget) return false;
    const bool label = control->kind == ControlKind::Label || control->kind == ControlKind::TitleLabel;
    *x = widget->x() + (label ? kLabelInset : 0) - (control->page == kPanelPage ? 0 : kPageLeft);
    *y = widget->y() - (control->page == kPanelPage ? kNotebookHeight : kPageTop);
    *w = widget->w();
    *h = widget->h();
    return true;
}

void TForm1::FormCreate() {
    SetComboBox1ItemIndex(0);
    SettingsFile ini(settingsPath);
    SetChoices(ReadChoices(ini));
}

void TForm1::Show() {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_xywh(sx, sy, sw, sh, 0);
    window->position(sx + (sw - kFormWidth) / 2, sy + (sh - kFormHeight) / 2);
    window->show();
    AskForDialogFrame(window);
}

void TForm1::Button1Click() { StartGame(launcherFolder, BuildParameterString(Choices())); }

int TForm1::FormDestroy() {
    const int error = SaveChoices(settingsPath, Choices());
    if (error != 0) fl_alert("%s", SettingsNotSavedMessage(settingsPath, error, language).c_str());
    return error;
}

SetupChoices TForm1::Choices() const {
    SetupChoices choices;
    choices.resolutionItem = ComboBox1ItemIndex();
    choices.opponents = SpinEdit1->Value();
    choices.effects = CheckBox2->value() != 0;
    choices.sound = CheckBox1->value() != 0;
    return choices;
}

void TForm1::SetChoices(const SetupChoices& choices) {
    SetComboBox1ItemIndex(choices.resolutionItem);
    SpinEdit1->SetValue(choices.opponents);
    CheckBox2->value(choices.effects ? 1 : 0);
    CheckBox1->value(choices.sound ? 1 : 0);
}

int TForm1::ComboBox1ItemIndex() const { return ComboItemOfText(ComboBox1->value()); }

void TForm1::SetComboBox1ItemIndex(int item) {
    ComboBox1->value(ComboTextOfItem(item).c_str());
}

void TForm1::Button1Clicked(Fl_Widget*, void* form) { static_cast<TForm1*>(form)->Button1Click(); }

// The close box ends the dialog; Escape, which FLTK would treat the same way,
// does nothing, as the old dialog had no cancel button.
void TForm1::WindowClosing(Fl_Widget*, void* form) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<TForm1*>(form)->window->hide();
}
