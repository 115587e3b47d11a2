// TForm1, KDSetup's one dialog, built with FLTK from the layout table
// (launcher/setup_layout.h): the notebook with the pages "Hra", "Grafika",
// "Zvuk" and "O programu", then "Pády", the kept falls, above a panel with
// the button "Nová hra".
//
// The form only moves values between its controls and the logic: reading and
// writing kd.ini, the ParameterString and the start of the game live in
// setup_choices.h and game_launch.h, the falls listed, watched, saved and
// linked in falls_page.h, which know nothing of FLTK.
#pragma once

#include <memory>
#include <string>

#include "launcher/falls_page.h"
#include "launcher/setup_choices.h"
#include "launcher/setup_layout.h"
#include "texts/player_texts.h"

// X11 names its mouse buttons Button1 to Button5 with macros, which FLTK's
// headers bring in; the form's buttons Button1 to Button5 have those names.
// Including the X headers here first and dropping those macros keeps them
// from coming back in any file that includes this one.
#include <FL/x.H>
#undef Button1
#undef Button2
#undef Button3
#undef Button4
#undef Button5

class FallsList;
class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Double_Window;
class Fl_Group;
class Fl_Input_Choice;
class Fl_RGB_Image;
class Fl_Text_Buffer;
class Fl_Text_Display;
class Fl_Widget;
class Notebook;
class SpinEdit;

// The dialog's look for the whole program: a sans-serif font of the old
// dialog's 11-pixel size, and the classic grey scheme.
void UseDialogLook();

class TForm1 {
public:
    // settingsPath: where kd.ini is read and written; launcherFolder: where
    // the game is looked for first; language: the one all its texts are in;
    // fallFolder: where the kept falls are (none kept when empty).
    TForm1(std::string settingsPath, std::string launcherFolder, Language language = Language::Czech,
           std::string fallFolder = std::string());
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Reads kd.ini into the controls; before the dialog is shown.
    void FormCreate();
    // Shows the dialog centred on the screen.
    void Show();
    // "Nová hra": starts one more game with the controls as they are now.
    void Button1Click();
    // The falls page read again (it is each time it is shown, and whenever
    // the dialog gets the focus back while it is in front): the row chosen
    // before stays chosen while it is there, else the first is, and the
    // line of today's fall says the day and its best as they are now.
    void ReadFalls();
    // "Přehrát": the game started watching the chosen fall, with the
    // ParameterString "Nová hra" would start it with.
    void Button2Click();
    // "Uložit do souboru...": the chosen fall saved where the player says.
    void Button3Click();
    // "Kopírovat odkaz": the chosen fall's link on the clipboard and in the
    // primary selection.
    void Button4Click();
    // "Závodit s ním": the game started racing the chosen fall's ghost.
    void Button5Click();
    // "Dnešní pád": the game started on today's fall.
    void Button6Click();
    // Writes the four settings. On a refused write, shows the message and
    // returns the errno; the program ends normally either way.
    int FormDestroy();

    SetupChoices Choices() const;
    void SetChoices(const SetupChoices& choices);

    // The widget made for the table's row of that name (a spin edit's frame,
    // holding its field and arrows), or null.
    Fl_Widget* Widget(const char* name) const;
    // Where the widget of that row lies, in the table's terms: its text's
    // corner inside its page (or the panel), and its size; false when there
    // is no such row.
    bool TablePlace(const char* name, int* x, int* y, int* w, int* h) const;

    Fl_Double_Window* window;
    Notebook* TabbedNotebook1;
    Fl_Group* pages[kDialogPageCount] = {};
    Fl_Group* Panel1;

    SpinEdit* SpinEdit1;
    Fl_Text_Display* Memo2;
    Fl_Input_Choice* ComboBox1;
    Fl_Check_Button* CheckBox2;
    Fl_Check_Button* CheckBox1;
    Fl_Text_Display* Memo1;
    Fl_Button* Button1;
    FallsList* ListView1;
    Fl_Button* Button2;
    Fl_Button* Button3;
    Fl_Button* Button4;
    Fl_Box* Label11;
    Fl_Button* Button5;
    Fl_Button* Button6;
    Fl_Box* Label12;  // today's fall: the day, its opponents, the best of it

private:
    void BuildPage(int page);
    void BuildControlsOf(int page, const char* groupBox);
    Fl_Widget* MakeControl(const SetupControl& control);
    int ComboBox1ItemIndex() const;
    void SetComboBox1ItemIndex(int item);
    static void Button1Clicked(Fl_Widget* widget, void* form);
    static void WindowClosing(Fl_Widget* widget, void* form);
    // The falls page (falls_form.cpp).
    void ConnectFallsPage();
    void DisconnectFallsPage();
    void ShowFallsNote();
    void ChooseFall();
    bool FallsPageInFront() const;
    static int WindowFocus(void* xEvent, void* form);

    std::string settingsPath;
    std::string launcherFolder;
    Language language;
    Fl_Widget* widgets[kSetupControlCount] = {};  // by the table's rows; the window owns them
    std::unique_ptr<SpinEdit> spinEdit;  // its widgets belong to the window
    // The memos and the picture do not own what they show; these outlive them.
    std::unique_ptr<Fl_Text_Buffer> rulesText;
    std::unique_ptr<Fl_Text_Buffer> aboutText;
    std::unique_ptr<Fl_RGB_Image> icon;

    std::string fallFolder;
    FallsPage falls;        // as the list shows it
    std::string fallsSaid;  // what a button last said; empty: the page's own note
    std::string fallsSavedIn;  // the folder a fall was last saved in
    Fl_Widget* focusAway = nullptr;  // the control with the focus when the dialog lost it
};
