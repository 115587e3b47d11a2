// KDSetup's dialog on Windows; see setup_form_win32.h. This file holds the
// dialog's life (the window and its icons, shown, run, closed) and the values
// of its controls: kd.ini read into them before the dialog shows, a game
// started from them on "Nová hra", and kd.ini written from them as they were
// when the dialog closed. How the controls are made, how the keyboard moves
// among them and how their messages are routed live beside it
// (setup_form_controls_win32.cpp, setup_form_keys_win32.cpp,
// setup_form_messages_win32.cpp).
#include "launcher/win32/setup_form_win32.h"

#include <string>

#include "launcher/game_launch.h"
#include "launcher/settings_file.h"
#include "launcher/setup_controls.h"
#include "launcher/setup_messages.h"
#include "platform/win32/utf16.h"

const wchar_t kSetupFormClass[] = L"TForm1";

namespace {

const wchar_t kProgramTitle[] = L"KDSetup";
const int kIconResource = 1;

HICON LoadProgramIcon(HINSTANCE instance, int width, int height) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, width, height, 0));
}

// The form's window class, TForm1, in the dialog's colour.
void RegisterFormClass(HINSTANCE instance, HICON icon, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kSetupFormClass;
    RegisterClassW(&windowClass);
}

}  // namespace

TForm1::TForm1(HINSTANCE inst, std::string settings, std::string folder, Language lang)
    : instance(inst), settingsPath(std::move(settings)), launcherFolder(std::move(folder)), language(lang) {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    fonts = MakeSetupFonts(dpi);
    LoadIcons();
    CreateFormWindow();
    BuildControls();
}

TForm1::~TForm1() {
    if (IsWindow(window)) DestroyWindow(window);
    DeleteSetupFonts(fonts);
    DestroyIcon(bigIcon);
    DestroyIcon(smallIcon);
    DestroyIcon(pictureIcon);
}

// The window's two sizes, and Image1's at the dialog's DPI.
void TForm1::LoadIcons() {
    bigIcon = LoadProgramIcon(instance, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    smallIcon = LoadProgramIcon(instance, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    pictureIcon = LoadProgramIcon(instance, Scale(32), Scale(32));
}

// A dialog frame around the layout's client area: one size, no minimise or
// maximise box. Hidden until Show.
void TForm1::CreateFormWindow() {
    RegisterFormClass(instance, bigIcon, FormProc);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, Scale(kFormWidth), Scale(kFormHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const std::wstring title = Utf16(PlayerText(TextId::SetupCaption, language));
    window = CreateWindowExW(exStyle, kSetupFormClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                             this);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

int TForm1::Scale(int pixels) const { return MulDiv(pixels, dpi, 96); }

HWND TForm1::Control(int id) const {
    if (id == kIdNotebook) return TabbedNotebook1;
    if (id == kIdButton1) return Button1;
    if (id == kIdSpinEdit1Arrows) return GetDlgItem(pages[SpecOf(kIdSpinEdit1).page], id);
    return IsTableControl(id) ? GetDlgItem(pages[SpecOf(id).page], id) : nullptr;
}

// ---------------------------------------------------------------------------
// The life of the dialog.

void TForm1::FormCreate() {
    SetComboBox1ItemIndex(0);
    SettingsFile ini(settingsPath);
    SetChoices(ReadChoices(ini));
}

void TForm1::Show() {
    RECT frame;
    GetWindowRect(window, &frame);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(window, nullptr, (sw - w) / 2, (sh - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetFocus(TabbedNotebook1);
}

int TForm1::Run() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (HandleKey(msg)) continue;
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void TForm1::Button1Click() { StartGame(launcherFolder, BuildParameterString(Choices())); }

int TForm1::FormDestroy() {
    const int error = SaveChoices(settingsPath, closingChoices);
    if (error != 0) {
        const std::wstring said = Utf16(SettingsNotSavedMessage(settingsPath, error, language));
        MessageBoxW(nullptr, said.c_str(), kProgramTitle, MB_OK | MB_ICONERROR);
    }
    return error;
}

// ---------------------------------------------------------------------------
// The controls' values.

SetupChoices TForm1::Choices() const {
    SetupChoices choices;
    choices.resolutionItem = ComboBox1ItemIndex();
    choices.opponents = SpinValueOfText(Utf8(WindowText(Control(kIdSpinEdit1))), kOpponentsMin, kOpponentsMax);
    choices.effects = SendMessageW(Control(kIdCheckBox2), BM_GETCHECK, 0, 0) == BST_CHECKED;
    choices.sound = SendMessageW(Control(kIdCheckBox1), BM_GETCHECK, 0, 0) == BST_CHECKED;
    return choices;
}

void TForm1::SetChoices(const SetupChoices& choices) {
    SetComboBox1ItemIndex(choices.resolutionItem);
    SetSpinText(std::to_string(ClampInt(choices.opponents, kOpponentsMin, kOpponentsMax)));
    SendMessageW(Control(kIdCheckBox2), BM_SETCHECK, choices.effects ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(Control(kIdCheckBox1), BM_SETCHECK, choices.sound ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The item whose text the field holds, so typing an item's text selects it
// and typing anything else selects nothing, as on Linux.
int TForm1::ComboBox1ItemIndex() const {
    return ComboItemOfText(Utf8(WindowText(Control(kIdComboBox1))));
}

// An index outside the list selects nothing and empties the field.
void TForm1::SetComboBox1ItemIndex(int item) {
    const bool inList = item >= 0 && item < kResolutionItemCount;
    SendMessageW(Control(kIdComboBox1), CB_SETCURSEL, inList ? item : static_cast<WPARAM>(-1), 0);
}

void TForm1::SetSpinText(const std::string& text) {
    SetWindowTextW(Control(kIdSpinEdit1), Utf16(text).c_str());
}
