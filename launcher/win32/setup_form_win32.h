// TForm1, KDSetup's one dialog on Windows, made of the system's own controls
// from the layout table (launcher/setup_layout.h; pixels at 96 DPI, scaled
// with the system DPI): a tab control with the pages "Hra", "Grafika", "Zvuk"
// and "O programu" above the button "Nová hra", and a fifth page "Pády" with
// the kept falls (launcher/falls_page.h).
//
// The form only moves values between its controls and the logic: reading and
// writing kd.ini, the ParameterString and the start of the game live in
// setup_choices.h and game_launch.h, shared with the Linux dialog, and so do
// the rules of the spin edit and the drop-down box (setup_controls.h).
//
// The class is defined by concern across the folder: the dialog's life and
// its values (setup_form_win32.cpp), the controls made from the layout table
// (setup_form_controls_win32.cpp) in the fonts of setup_form_text_win32.h,
// the keyboard (setup_form_keys_win32.cpp), the window procedures
// (setup_form_messages_win32.cpp) and the falls page (setup_form_falls_win32.cpp).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "launcher/falls_page.h"
#include "launcher/setup_choices.h"
#include "launcher/setup_layout.h"
#include "launcher/win32/setup_form_text_win32.h"
#include "texts/player_texts.h"

// The controls' identifiers, for GetDlgItem on the page (or the form, for
// the notebook and the button) that holds each: the layout table's rows
// numbered from kIdFirstControl, and two of the system's own controls.
constexpr int kIdFirstControl = 110;
constexpr int SetupControlId(std::string_view name) { return kIdFirstControl + SetupControlIndex(name); }

enum SetupControlIdentifier : int {
    kIdNotebook = 100,
    kIdSpinEdit1Arrows = 101,  // the spin edit's up-down control
    kIdGroupBox1 = SetupControlId("GroupBox1"),
    kIdLabel1 = SetupControlId("Label1"),
    kIdSpinEdit1 = SetupControlId("SpinEdit1"),  // the spin edit's field
    kIdGroupBox2 = SetupControlId("GroupBox2"),
    kIdLabel4 = SetupControlId("Label4"),
    kIdLabel5 = SetupControlId("Label5"),
    kIdLabel6 = SetupControlId("Label6"),
    kIdLabel7 = SetupControlId("Label7"),
    kIdLabel9 = SetupControlId("Label9"),
    kIdMemo2 = SetupControlId("Memo2"),
    kIdLabel2 = SetupControlId("Label2"),
    kIdComboBox1 = SetupControlId("ComboBox1"),
    kIdCheckBox2 = SetupControlId("CheckBox2"),
    kIdLabel8 = SetupControlId("Label8"),
    kIdCheckBox1 = SetupControlId("CheckBox1"),
    kIdImage1 = SetupControlId("Image1"),
    kIdLabel3 = SetupControlId("Label3"),
    kIdMemo1 = SetupControlId("Memo1"),
    kIdButton1 = SetupControlId("Button1"),
    kIdLabel10 = SetupControlId("Label10"),
    kIdListView1 = SetupControlId("ListView1"),  // the kept falls
    kIdButton2 = SetupControlId("Button2"),      // watch
    kIdButton3 = SetupControlId("Button3"),      // save as a file
    kIdButton4 = SetupControlId("Button4"),      // copy the link
    kIdLabel11 = SetupControlId("Label11"),      // the falls page's note
    kIdButton5 = SetupControlId("Button5"),      // race the chosen fall
    kIdButton6 = SetupControlId("Button6"),      // today's fall
    kIdLabel12 = SetupControlId("Label12"),      // today's fall: its day and its best
};

// Whether the identifier is a row of the layout table, and that row.
constexpr bool IsTableControl(int id) { return id >= kIdFirstControl && id < kIdFirstControl + kSetupControlCount; }
constexpr const SetupControl& SpecOf(int id) { return kSetupControls[id - kIdFirstControl]; }

extern const wchar_t kSetupFormClass[];  // L"TForm1"

class TForm1 {
public:
    // settingsPath: where kd.ini is read and written; launcherFolder: where
    // the game is looked for first; language: the one all its texts are in.
    // Builds the hidden window and its controls.
    TForm1(HINSTANCE instance, std::string settingsPath, std::string launcherFolder,
           Language language = Language::Czech);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Reads kd.ini into the controls; before the dialog is shown.
    void FormCreate();
    // Shows the dialog centred on the screen, the notebook focused.
    void Show();
    // Runs the dialog until it is closed; returns the quit code.
    int Run();
    // "Nová hra": starts one more game with the controls as they are now.
    void Button1Click();
    // The falls page's four buttons, on the chosen fall: watch it (the game
    // with --watch and the ParameterString "Nová hra" would start it with),
    // save it as a file the player names, copy its link to the clipboard,
    // race its ghost (--race, the same string).
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    // "Dnešní pád": the game started on today's fall (--today, the string).
    void Button6Click();
    // Reads the folder of kept falls into the list again; what the note says
    // stays while nothing in the folder changed. The line of today's fall
    // says the day and its best as they are now.
    void ReadFalls();
    // Writes the four settings as the controls were when the dialog closed.
    // On a refused write, shows the message and returns the errno.
    int FormDestroy();

    SetupChoices Choices() const;
    void SetChoices(const SetupChoices& choices);

    HWND window = nullptr;
    HWND TabbedNotebook1 = nullptr;
    HWND pages[kDialogPageCount] = {};
    HWND Button1 = nullptr;

private:
    // The dialog's life and its values (setup_form_win32.cpp).
    void LoadIcons();
    void CreateFormWindow();
    int Scale(int pixels) const;
    HWND Control(int id) const;
    int ComboBox1ItemIndex() const;
    void SetComboBox1ItemIndex(int item);
    void SetSpinText(const std::string& text);

    // The controls, made from the layout table (setup_form_controls_win32.cpp).
    void BuildControls();
    void BuildNotebook();
    void BuildPage(int page);
    void MakeControlWithItsOwn(int page, int index);
    HWND MakeControl(int page, int index);
    void FinishControl(const SetupControl& spec, HWND hwnd, HWND parent, int w, int h);
    void FinishComboBox(const SetupControl& spec, HWND hwnd);
    void FinishSpinEdit(const SetupControl& spec, HWND hwnd, HWND parent, int w, int h);

    // The falls page (setup_form_falls_win32.cpp).
    void FinishFallsList(HWND list);
    void FillFallsList(const std::string& chosenName);
    int ChosenFall() const;
    void SetFallsNote(const std::string& note);
    void ShowTodayLine();
    void EnableFallsButtons();
    std::string AskWhereToSave(const std::string& name);

    // The keyboard: the pages, the Tab order, the focus (setup_form_keys_win32.cpp).
    void ShowPage(int page);
    int PageShown() const;
    std::vector<HWND> TabStops() const;
    bool HandleKey(const MSG& msg);
    void MoveFocus(bool backwards);
    void FocusControl(HWND control);
    void HandleDialogKey(int id);
    void HandleActivate(WPARAM wparam);

    // The window procedures and what they route (setup_form_messages_win32.cpp).
    LRESULT HandleCommand(WPARAM wparam, LPARAM lparam);
    LRESULT HandleNotify(const NMHDR* header);
    void SettleSpinEdit1();
    void FollowSpinEdit1();
    void StepSpinEdit1(int delta);
    static LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

    HINSTANCE instance;
    std::string settingsPath;
    std::string launcherFolder;
    Language language;
    int dpi = 96;
    SetupFonts fonts{};
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    HICON pictureIcon = nullptr;
    HWND lastFocus = nullptr;
    SetupChoices closingChoices{};
    FallsPage fallsPage;
    bool fallsRead = false;
};
