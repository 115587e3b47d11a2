// TForm1, KDSetup's one dialog on Windows, made of the system's own controls
// at the old dialog's positions (pixels at 96 DPI, scaled with the system
// DPI): a tab control with the pages "Hra", "Grafika", "Zvuk" and
// "O programu" above the button "Nová hra".
//
// The form only moves values between its controls and the logic: reading and
// writing kd.ini, the ParameterString and the start of the game live in
// setup_choices.h and game_launch.h, shared with the Linux dialog, and so do
// the rules of the spin edit and the drop-down box (setup_controls.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "launcher/setup_choices.h"

// The controls' identifiers, for GetDlgItem on the page (or the form, for
// the notebook and the button) that holds each.
enum SetupControlId : int {
    kIdNotebook = 100,
    kIdGroupBox1,
    kIdLabel1,
    kIdSpinEdit1,        // the spin edit's field
    kIdSpinEdit1Arrows,  // its up-down control
    kIdGroupBox2,
    kIdLabel4,
    kIdLabel5,
    kIdLabel6,
    kIdLabel7,
    kIdLabel9,
    kIdMemo2,
    kIdLabel2,
    kIdComboBox1,
    kIdCheckBox2,
    kIdLabel8,
    kIdCheckBox1,
    kIdImage1,
    kIdLabel3,
    kIdMemo1,
    kIdButton1,
};

constexpr int kSetupPageCount = 4;
extern const wchar_t kSetupFormClass[];  // L"TForm1"
extern const wchar_t kSetupCaption[];    // L"Kelvadro Setup"

class TForm1 {
public:
    // settingsPath: where kd.ini is read and written; launcherFolder: where
    // the game is looked for first. Builds the hidden window and its controls.
    TForm1(HINSTANCE instance, std::string settingsPath, std::string launcherFolder);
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
    // Writes the four settings as the controls were when the dialog closed.
    // On a refused write, shows the message and returns the errno.
    int FormDestroy();

    SetupChoices Choices() const;
    void SetChoices(const SetupChoices& choices);

    HWND window = nullptr;
    HWND TabbedNotebook1 = nullptr;
    HWND pages[kSetupPageCount] = {};
    HWND Button1 = nullptr;

private:
    struct Fonts {
        HFONT normal;
        HFONT title;
        HFONT button;
    };

    void BuildControls();
    void BuildPage(int page);
    HWND MakeControl(int page, int id);
    void ShowPage(int page);
    int Scale(int pixels) const;
    int ComboBox1ItemIndex() const;
    void SetComboBox1ItemIndex(int item);
    HWND Control(int id) const;
    std::vector<HWND> TabStops() const;
    bool HandleKey(const MSG& msg);
    void MoveFocus(bool backwards);
    void FocusControl(HWND control);
    void SetSpinText(const std::string& text);
    LRESULT HandleCommand(WPARAM wparam, LPARAM lparam);
    LRESULT HandleNotify(const NMHDR* header);
    static LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

    HINSTANCE instance;
    std::string settingsPath;
    std::string launcherFolder;
    int dpi = 96;
    Fonts fonts{};
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    HICON pictureIcon = nullptr;
    HWND lastFocus = nullptr;
    SetupChoices closingChoices{};
};
