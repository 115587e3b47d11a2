// TForm1's fifth page, the kept falls (see setup_form.h): the list read from
// the folder of falls when the page is shown and when the dialog gets the
// focus back (a game that just ended may have kept a new fall), its four
// buttons, which do what falls_page.h says with the chosen fall, and today's
// fall, its button and the line beside it, read again with the list.
// The form's header first: it brings X's headers in its own way (see there).
#include "launcher/fltk/setup_form.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_draw.H>

#include "falls/fall_folder.h"
#include "launcher/fltk/falls_list.h"
#include "launcher/fltk/notebook.h"
#include "launcher/game_launch.h"

namespace {

bool SameFalls(const FallsPage& a, const FallsPage& b) {
    if (a.note != b.note || a.rows.size() != b.rows.size()) return false;
    for (size_t i = 0; i < a.rows.size(); ++i) {
        if (a.rows[i].name != b.rows[i].name) return false;
    }
    return true;
}

int RowNamed(const FallsPage& page, const std::string& name) {
    for (size_t i = 0; i < page.rows.size(); ++i) {
        if (page.rows[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The button's caption without its "...", as the title of the window it opens.
std::string TitleOf(const char* caption) {
    std::string title = caption;
    while (!title.empty() && title.back() == '.') title.pop_back();
    return title;
}

// Where the chooser opens: where the player saved a fall last, else the
// dialog's working folder (the home folder, started from a desktop's menu),
// as FLTK's own chooser would; GTK's would open on its recent files.
std::string SaveFolder(const std::string& savedLast) {
    if (!savedLast.empty()) return savedLast;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}

template <void (TForm1::*Click)()>
void Clicked(Fl_Widget*, void* form) {
    (static_cast<TForm1*>(form)->*Click)();
}

}  // namespace

void TForm1::DisconnectFallsPage() { Fl::remove_system_handler(WindowFocus); }

void TForm1::ConnectFallsPage() {
    ListView1 = static_cast<FallsList*>(Widget("ListView1"));
    Button2 = static_cast<Fl_Button*>(Widget("Button2"));
    Button3 = static_cast<Fl_Button*>(Widget("Button3"));
    Button4 = static_cast<Fl_Button*>(Widget("Button4"));
    Label11 = static_cast<Fl_Box*>(Widget("Label11"));
    Button5 = static_cast<Fl_Button*>(Widget("Button5"));
    Button6 = static_cast<Fl_Button*>(Widget("Button6"));
    Label12 = static_cast<Fl_Box*>(Widget("Label12"));
    Button2->callback(Clicked<&TForm1::Button2Click>, this);
    Button3->callback(Clicked<&TForm1::Button3Click>, this);
    Button4->callback(Clicked<&TForm1::Button4Click>, this);
    Button5->callback(Clicked<&TForm1::Button5Click>, this);
    Button6->callback(Clicked<&TForm1::Button6Click>, this);
    ListView1->WhenChosen([this] { ChooseFall(); });
    ListView1->WhenEntered([this] { Button2Click(); });
    pages[kFallsPage]->callback([](Fl_Widget*, void* form) { static_cast<TForm1*>(form)->ReadFalls(); }, this);
    Fl::add_system_handler(WindowFocus, this);
    ReadFalls();
}

void TForm1::ReadFalls() {
    const int chosen = ListView1->Chosen();
    const std::string chosenName = chosen >= 0 ? falls.rows[static_cast<size_t>(chosen)].name : std::string();
    FallsPage page = ReadFallsPage(fallFolder, language);
    // What a button said is about the list it was said of.
    if (!SameFalls(page, falls)) fallsSaid.clear();
    falls = std::move(page);
    const int again = RowNamed(falls, chosenName);
    ListView1->ShowRows(falls.rows, again >= 0 ? again : 0);
    ChooseFall();
    // The day may have turned since the page was read last, and a fall of
    // today may have been kept.
    Label12->copy_label(TodayLine(falls, static_cast<int64_t>(std::time(nullptr)), language).c_str());
    ShowFallsNote();
}

// The buttons act on the chosen fall; with none chosen there is nothing to act on.
void TForm1::ChooseFall() {
    const bool any = ListView1->Chosen() >= 0;
    for (Fl_Button* button : {Button2, Button3, Button4, Button5}) {
        if (any) {
            button->activate();
        } else {
            button->deactivate();
        }
    }
}

// The note wraps at its width and may use the page below it; what does not
// fit in the page is in its tooltip too. The whole page is drawn again, as
// the text may have reached past the note's own place.
void TForm1::ShowFallsNote() {
    const std::string& note = fallsSaid.empty() ? falls.note : fallsSaid;
    Label11->copy_label(note.c_str());
    int w = Label11->w() - 6, h = 0;
    fl_font(Label11->labelfont(), Label11->labelsize());
    fl_measure(note.c_str(), w, h, 0);
    Fl_Group* page = pages[kFallsPage];
    Label11->copy_tooltip(Label11->y() + h > page->y() + page->h() ? note.c_str() : nullptr);
    page->redraw();
}

void TForm1::Button2Click() {
    const int row = ListView1->Chosen();
    if (row < 0) return;
    StartGameWatching(launcherFolder, FallFileOf(falls, static_cast<size_t>(row)),
                      BuildParameterString(Choices()));
}

void TForm1::Button5Click() {
    const int row = ListView1->Chosen();
    if (row < 0) return;
    StartGameRacing(launcherFolder, FallFileOf(falls, static_cast<size_t>(row)), BuildParameterString(Choices()));
}

void TForm1::Button6Click() { StartGameToday(launcherFolder, BuildParameterString(Choices())); }

void TForm1::Button3Click() {
    const int row = ListView1->Chosen();
    if (row < 0) return;
    const std::string title = TitleOf(PlayerText(TextId::FallsSave, language));
    const std::string filter = std::string(PlayerText(TextId::PageFalls, language)) + "\t*" + kFallFileExtension;
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    chooser.title(title.c_str());
    chooser.filter(filter.c_str());
    const std::string folder = SaveFolder(fallsSavedIn);
    if (!folder.empty()) chooser.directory(folder.c_str());
    chooser.preset_file(falls.rows[static_cast<size_t>(row)].name.c_str());
    chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM | Fl_Native_File_Chooser::NEW_FOLDER |
                    Fl_Native_File_Chooser::USE_FILTER_EXT);
    // 1: the player changed their mind; -1: no chooser could be shown.
    if (chooser.show() != 0 || !chooser.filename()) return;
    const std::string file = chooser.filename();
    if (SaveFallAs(falls, static_cast<size_t>(row), file, language, &fallsSaid))
        fallsSavedIn = std::filesystem::path(file).parent_path().string();
    ShowFallsNote();
}

void TForm1::Button4Click() {
    const int row = ListView1->Chosen();
    if (row < 0) return;
    std::string said;
    const std::string link = FallLinkOf(falls, static_cast<size_t>(row), language, &said);
    if (!link.empty()) {
        // 2: the clipboard (Ctrl+V) and the primary selection (the middle button).
        Fl::copy(link.data(), static_cast<int>(link.size()), 2);
        said = FallLinkNote(link.size(), language);
        // Too long for a chat: the file is the way, and its button is next.
        if (link.size() > kChatLinkLimit) Button3->take_focus();
    }
    fallsSaid = said;
    ShowFallsNote();
}

bool TForm1::FallsPageInFront() const { return window->shown() && TabbedNotebook1->value() == pages[kFallsPage]; }

// The dialog's own window loses or gets back the keyboard (not a part of it
// passing it on, nor a menu's grab, nor the pointer's way of giving it).
// Back, the player may come from a game that kept a fall: the page is read
// again before the keys that follow reach it. The control that had the
// focus gets it back, as in the system's dialogs; FLTK would give it to the
// notebook's tabs, its first stop.
int TForm1::WindowFocus(void* event, void* form) {
    const XEvent* x = static_cast<const XEvent*>(event);
    TForm1* self = static_cast<TForm1*>(form);
    if (x->type != FocusIn && x->type != FocusOut) return 0;
    if (!self->window->shown() || x->xfocus.window != fl_xid(self->window)) return 0;
    if (x->xfocus.mode != NotifyNormal || x->xfocus.detail == NotifyInferior || x->xfocus.detail == NotifyPointer)
        return 0;
    if (x->type == FocusOut) {
        self->focusAway = self->window->contains(Fl::focus()) ? Fl::focus() : nullptr;
        return 0;
    }
    if (self->FallsPageInFront()) self->ReadFalls();
    if (self->focusAway && self->focusAway->visible_r()) self->focusAway->take_focus();
    self->focusAway = nullptr;
    return 0;
}
