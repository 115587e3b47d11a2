// KDSetup's dialog; see setup_form.h. Positions are the old dialog's, in
// pixels inside the page or group box that holds the control.
#include "launcher/setup_form.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include "kd_icon32.h"
#include "launcher/game_launch.h"
#include "launcher/notebook.h"
#include "launcher/settings_file.h"
#include "launcher/setup_controls.h"
#include "launcher/setup_texts.h"
#include "launcher/spin_edit.h"

const char kUnableToWriteMessage[] = "Unable to write to kd.ini";

namespace {

const int kClientWidth = 495;
const int kClientHeight = 376;
const int kPanelHeight = 57;
const int kNotebookHeight = kClientHeight - kPanelHeight;
const int kTabHeight = 21;
// The page's own origin: inside the notebook's frame, below the tabs.
const int kPageLeft = 4;
const int kPageTop = kTabHeight + 4;

const int kFontHeight = 11;  // "MS Sans Serif" 8 pt at 96 dpi
const int kLabelHeight = 13;
const int kButtonFontHeight = 13;
const int kTitleFontHeight = 16;
// FLTK draws a left-aligned label 3 pixels inside its box; the boxes start
// that much earlier so the text starts where the old dialog put it.
const int kLabelInset = 3;

int PageX(int x) { return kPageLeft + x; }
int PageY(int y) { return kPageTop + y; }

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

// A read-only memo with a sunken frame on a white ground.
Fl_Text_Display* MakeMemo(int x, int y, int w, int h, Fl_Text_Buffer* text) {
    Fl_Text_Display* memo = new Fl_Text_Display(x, y, w, h);
    memo->box(FL_DOWN_BOX);
    memo->color(FL_WHITE);
    memo->textfont(FL_HELVETICA);
    memo->textsize(kFontHeight);
    memo->buffer(text);
    return memo;
}

Fl_Text_Buffer* MakeText(const char* const* lines, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0) joined += '\n';
        joined += lines[i];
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

Fl_Group* MakePage(const char* caption) {
    Fl_Group* page = new Fl_Group(0, kTabHeight, kClientWidth, kNotebookHeight - kTabHeight, caption);
    page->box(FL_NO_BOX);
    return page;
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

TForm1::TForm1(std::string settings, std::string folder)
    : settingsPath(std::move(settings)), launcherFolder(std::move(folder)) {
    icon.reset(new Fl_RGB_Image(kIconRgba, kIconSize, kIconSize, 4));
    rulesText.reset(MakeText(kRulesLines, kRulesLineCount));
    aboutText.reset(MakeText(kAboutLines, kAboutLineCount));

    window = new Fl_Double_Window(kClientWidth, kClientHeight, "Kelvadro Setup");
    window->xclass("KDSetup");
    window->callback(WindowClosing, this);
    window->icon(icon.get());
    TabbedNotebook1 = new Notebook(0, 0, kClientWidth, kNotebookHeight);
    BuildGamePage();
    BuildGraphicsPage();
    BuildSoundPage();
    BuildAboutPage();
    TabbedNotebook1->end();
    TabbedNotebook1->value(pageGame);
    BuildPanel();
    window->end();
    // A dialog frame: the one size only, so no maximise either.
    window->size_range(kClientWidth, kClientHeight, kClientWidth, kClientHeight);
}

TForm1::~TForm1() { delete window; }

void TForm1::BuildGamePage() {
    pageGame = MakePage("Hra");
    GroupBox1 = MakeGroupBox(PageX(24), PageY(32), 193, 121, "Nastavení hry");
    const int g1x = GroupBox1->x(), g1y = GroupBox1->y();
    Label1 = MakeLabel(g1x + 16, g1y + 32, "Počet oponentů");
    SpinEdit1.reset(new SpinEdit(g1x + 104, g1y + 32, 57, 22, kOpponentsMin, kOpponentsMax));
    GroupBox1->end();

    GroupBox2 = MakeGroupBox(PageX(272), PageY(32), 185, 121, "Ovládání");
    const int g2x = GroupBox2->x(), g2y = GroupBox2->y();
    Label4 = MakeLabel(g2x + 16, g2y + 32, "Pohyb: šipky");
    Label5 = MakeLabel(g2x + 16, g2y + 56, "Ukončení: ESC");
    Label6 = MakeLabel(g2x + 16, g2y + 80, "Přepínání pohledů:");
    Label7 = MakeLabel(g2x + 112, g2y + 80, "1 - 6");
    GroupBox2->end();

    Label9 = MakeLabel(PageX(24), PageY(168), "Pravidla");
    Memo2 = MakeMemo(PageX(24), PageY(184), 441, 97, rulesText.get());
    Memo2->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    pageGame->end();
}

void TForm1::BuildGraphicsPage() {
    pageGraphics = MakePage("Grafika");
    Label2 = MakeLabel(PageX(32), PageY(32), "Rozlišení:");
    ComboBox1 = new Fl_Input_Choice(PageX(88), PageY(32), 121, 21);
    for (const char* item : kResolutionItems) ComboBox1->add(item);
    // The arrow opens the list; it is not a stop of its own for the Tab key.
    ComboBox1->menubutton()->clear_visible_focus();
    CheckBox2 = new Fl_Check_Button(PageX(32), PageY(80), 201, 17,
                                    "Používat efekty (průhlednost ...)");
    Label8 = MakeLabel(PageX(32), PageY(128), "Rozhraní pro rendering: OpenGL");
    pageGraphics->end();
}

void TForm1::BuildSoundPage() {
    pageSound = MakePage("Zvuk");
    CheckBox1 = new Fl_Check_Button(PageX(32), PageY(32), 153, 17, "Zapnout zvukové efekty");
    pageSound->end();
}

void TForm1::BuildAboutPage() {
    pageAbout = MakePage("O programu");
    Image1 = new Fl_Box(FL_NO_BOX, PageX(24), PageY(16), 33, 33, nullptr);
    Image1->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
    Image1->image(icon.get());
    Label3 = MakeLabel(PageX(80), PageY(24), "Kelvadro 1.0 - Vontarka Game", FL_HELVETICA_BOLD,
                       kTitleFontHeight);
    Label3->labelcolor(fl_rgb_color(0, 128, 128));
    Memo1 = MakeMemo(PageX(8), PageY(64), 473, 217, aboutText.get());
    pageAbout->end();
}

void TForm1::BuildPanel() {
    Panel1 = new Fl_Group(0, kNotebookHeight, kClientWidth, kPanelHeight);
    Panel1->box(FL_FLAT_BOX);
    Button1 = new Fl_Button(184, kNotebookHeight + 16, 97, 33, "Nová hra");
    Button1->labelsize(kButtonFontHeight);
    Button1->labelcolor(FL_BLACK);
    Button1->callback(Button1Clicked, this);
    Panel1->end();
}

void TForm1::FormCreate() {
    SetComboBox1ItemIndex(0);
    SettingsFile ini(settingsPath);
    SetChoices(ReadChoices(ini));
}

void TForm1::Show() {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_xywh(sx, sy, sw, sh, 0);
    window->position(sx + (sw - kClientWidth) / 2, sy + (sh - kClientHeight) / 2);
    window->show();
    AskForDialogFrame(window);
}

void TForm1::Button1Click() { StartGame(launcherFolder, BuildParameterString(Choices())); }

int TForm1::FormDestroy() {
    SettingsFile ini(settingsPath);
    WriteChoices(ini, Choices());
    int error = ini.Save();
    if (error != 0) {
        std::fprintf(stderr, "KDSetup: %s (%s): %s\n", kUnableToWriteMessage,
                     settingsPath.empty() ? "no home folder" : settingsPath.c_str(),
                     std::strerror(error));
        fl_alert("%s", kUnableToWriteMessage);
    }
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
