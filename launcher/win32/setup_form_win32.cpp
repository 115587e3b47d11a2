// KDSetup's dialog on Windows; see setup_form_win32.h. Every control comes
// from the layout table (launcher/setup_layout.h); this file says how each
// kind of control is made of the system's own.
//
// Each page is a child dialog over the tab control's display area, as property
// sheets are built, so the current visual style draws the tab's body behind
// the controls. The pages lie above the tab control in the Z order (which
// clips them out of its painting); the Tab key therefore follows the old
// dialog's order from a table of its own: the notebook, the controls of the
// page shown, then "Nová hra".
#include "launcher/win32/setup_form_win32.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <string>

#include "launcher/game_launch.h"
#include "launcher/settings_file.h"
#include "launcher/setup_controls.h"
#include "platform/win32/utf16.h"

const wchar_t kSetupFormClass[] = L"TForm1";

namespace {

const wchar_t kProgramTitle[] = L"KDSetup";
const int kIconResource = 1;
const int kComboListItems = 5;
const COLORREF kTitleTextColour = RGB(kTitleColour.red, kTitleColour.green, kTitleColour.blue);

const SetupControl& SpecOf(int id) { return kSetupControls[id - kIdFirstControl]; }

bool IsTableControl(int id) { return id >= kIdFirstControl && id < kIdFirstControl + kSetupControlCount; }

std::wstring JoinLines(const char* const* lines, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0) joined += "\r\n";
        joined += lines[i];
    }
    return Utf16(joined);
}

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

SIZE TextSize(HWND hwnd, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size;
}

// Every letter the dialog's texts need beyond ASCII.
const wchar_t kCzechLetters[] = L"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";

bool FontHasLetters(HDC dc, const wchar_t* letters) {
    const DWORD size = GetFontUnicodeRanges(dc, nullptr);
    if (size == 0) return false;
    std::vector<BYTE> buffer(size);
    GLYPHSET* glyphs = reinterpret_cast<GLYPHSET*>(buffer.data());
    if (GetFontUnicodeRanges(dc, glyphs) == 0) return false;
    for (const wchar_t* c = letters; *c; ++c) {
        bool found = false;
        for (DWORD i = 0; i < glyphs->cRanges && !found; ++i) {
            const WCRANGE& range = glyphs->ranges[i];
            found = *c >= range.wcLow && *c < range.wcLow + range.cGlyphs;
        }
        if (!found) return false;
    }
    return true;
}

// The face the font mapper really chose, and whether it can show Czech.
bool FontServes(HFONT font, const wchar_t* face) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t chosen[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, chosen);
    const bool serves = lstrcmpiW(chosen, face) == 0 && FontHasLetters(dc, kCzechLetters);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return serves;
}

// The old dialog's "MS Sans Serif" where it can show the Czech texts (a Czech
// Windows has it in code page 1250); elsewhere, or at a DPI its bitmaps do
// not fit, its TrueType successor, which has every Czech letter.
HFONT MakeFont(int height, int dpi, bool bold) {
    const wchar_t* faces[] = {L"MS Sans Serif", L"Microsoft Sans Serif"};
    HFONT font = nullptr;
    for (const wchar_t* face : faces) {
        if (dpi != 96 && face == faces[0]) continue;
        if (font) DeleteObject(font);
        font = CreateFontW(-MulDiv(height, dpi, 96), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
        if (FontServes(font, face)) break;
    }
    return font;
}

// An empty child dialog: the page that holds one tab's controls.
struct PageTemplate {
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
};

PageTemplate MakePageTemplate() {
    PageTemplate t{};
    t.header.style = WS_CHILD | DS_CONTROL;
    return t;
}

// How each kind of control is made: its window class, its styles, its font,
// and whether it takes the layout's size, its caption's, or the layout's
// with room for its open list.
enum class FontRole { Normal, Title, Button };
enum class Sizing { Layout, Caption, WithOpenList };

struct ControlKindRow {
    ControlKind kind;
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
    FontRole font;
    Sizing sizing;
};

const ControlKindRow kControlKindRows[] = {
    {ControlKind::GroupBox, WC_BUTTONW, BS_GROUPBOX, 0, FontRole::Normal, Sizing::Layout},
    {ControlKind::Label, WC_STATICW, SS_LEFT | SS_NOPREFIX, 0, FontRole::Normal, Sizing::Caption},
    {ControlKind::TitleLabel, WC_STATICW, SS_OWNERDRAW, 0, FontRole::Title, Sizing::Caption},
    {ControlKind::SpinEdit, WC_EDITW, WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
     FontRole::Normal, Sizing::Layout},
    {ControlKind::Memo, WC_EDITW, WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE,
     FontRole::Normal, Sizing::Layout},
    {ControlKind::ComboBox, WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
     FontRole::Normal, Sizing::WithOpenList},
    {ControlKind::CheckBox, WC_BUTTONW, WS_TABSTOP | BS_AUTOCHECKBOX, 0, FontRole::Normal, Sizing::Layout},
    {ControlKind::Picture, WC_STATICW, SS_ICON | SS_REALSIZECONTROL, 0, FontRole::Normal, Sizing::Layout},
    {ControlKind::Button, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0, FontRole::Button, Sizing::Layout},
};

const ControlKindRow& RowOf(ControlKind kind) {
    for (const ControlKindRow& row : kControlKindRows)
        if (row.kind == kind) return row;
    return kControlKindRows[0];
}

// A memo's wrapping and scroll bars, from the layout's flags.
DWORD MemoStyle(unsigned memoFlags) {
    DWORD style = 0;
    if (!(memoFlags & kWordWrap)) style |= ES_AUTOHSCROLL;
    if (memoFlags & kVerticalScrollBar) style |= WS_VSCROLL;
    if (memoFlags & kHorizontalScrollBar) style |= WS_HSCROLL;
    return style;
}

void DrawTitleLabel(const DRAWITEMSTRUCT* item) {
    RECT rect = item->rcItem;
    DrawThemeParentBackground(item->hwndItem, item->hDC, &rect);
    const std::wstring text = WindowText(item->hwndItem);
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, kTitleTextColour);
    DrawTextW(item->hDC, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

TForm1::TForm1(HINSTANCE inst, std::string settings, std::string folder, Language lang)
    : instance(inst), settingsPath(std::move(settings)), launcherFolder(std::move(folder)), language(lang) {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    fonts.normal = MakeFont(kFontHeight, dpi, false);
    fonts.title = MakeFont(kTitleFontHeight, dpi, true);
    fonts.button = MakeFont(kButtonFontHeight, dpi, false);
    const LPCWSTR iconName = MAKEINTRESOURCEW(kIconResource);
    bigIcon = static_cast<HICON>(LoadImageW(instance, iconName, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                            GetSystemMetrics(SM_CYICON), 0));
    smallIcon = static_cast<HICON>(LoadImageW(instance, iconName, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
    pictureIcon = static_cast<HICON>(LoadImageW(instance, iconName, IMAGE_ICON, Scale(32), Scale(32), 0));

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = bigIcon;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kSetupFormClass;
    RegisterClassW(&windowClass);

    // A dialog frame: one size, no minimise or maximise box.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, Scale(kFormWidth), Scale(kFormHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const std::wstring title = Utf16(PlayerText(TextId::SetupCaption, language));
    window = CreateWindowExW(exStyle, kSetupFormClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                             nullptr, nullptr, instance, this);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    BuildControls();
}

TForm1::~TForm1() {
    if (IsWindow(window)) DestroyWindow(window);
    DeleteObject(fonts.normal);
    DeleteObject(fonts.title);
    DeleteObject(fonts.button);
    DestroyIcon(bigIcon);
    DestroyIcon(smallIcon);
    DestroyIcon(pictureIcon);
}

int TForm1::Scale(int pixels) const { return MulDiv(pixels, dpi, 96); }

void TForm1::BuildControls() {
    TabbedNotebook1 = CreateWindowExW(0, WC_TABCONTROLW, L"",
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0,
                                      Scale(kFormWidth), Scale(kNotebookHeight), window,
                                      reinterpret_cast<HMENU>(kIdNotebook), instance, nullptr);
    SendMessageW(TabbedNotebook1, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.normal), FALSE);
    for (int page = 0; page < kSetupPageCount; ++page) {
        std::wstring caption = Utf16(PlayerText(kSetupPageTexts[page], language));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = &caption[0];
        SendMessageW(TabbedNotebook1, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
    }
    for (int page = 0; page < kSetupPageCount; ++page) BuildPage(page);
    // Below the pages, so they are not painted over by it.
    SetWindowPos(TabbedNotebook1, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Panel1 is the strip below the notebook, of the form's own colour.
    Button1 = MakeControl(kPanelPage, SetupControlIndex("Button1"));
    ShowPage(0);
}

void TForm1::BuildPage(int page) {
    const PageTemplate t = MakePageTemplate();
    HWND hwnd = CreateDialogIndirectParamW(instance, &t.header, window, PageProc,
                                           reinterpret_cast<LPARAM>(this));
    pages[page] = hwnd;
    RECT area{0, 0, Scale(kFormWidth), Scale(kNotebookHeight)};
    SendMessageW(TabbedNotebook1, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    SetWindowPos(hwnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    EnableThemeDialogTexture(hwnd, ETDT_ENABLETAB);
    for (int index = 0; index < kSetupControlCount; ++index) {
        const SetupControl& spec = kSetupControls[index];
        if (spec.page == page && !spec.parent) MakeControlWithItsOwn(page, index);
    }
}

// In creation order, which is the Z order: what lies inside a group box comes
// before the box, so the box's frame is drawn beneath it.
void TForm1::MakeControlWithItsOwn(int page, int index) {
    const SetupControl& spec = kSetupControls[index];
    if (spec.kind == ControlKind::GroupBox) {
        for (int inner = 0; inner < kSetupControlCount; ++inner) {
            const char* parent = kSetupControls[inner].parent;
            if (parent && std::string_view(parent) == spec.name) MakeControl(page, inner);
        }
    }
    MakeControl(page, index);
}

HWND TForm1::MakeControl(int page, int index) {
    const SetupControl& spec = kSetupControls[index];
    const int id = kIdFirstControl + index;
    const char* text = CaptionIn(spec, language);
    const std::wstring caption = text ? Utf16(text) : std::wstring();
    const HMENU menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    HWND parent = page == kPanelPage ? window : pages[page];
    int x = 0, y = 0;
    PagePosition(spec, &x, &y);
    if (page == kPanelPage) y += kNotebookHeight;
    const ControlKindRow& row = RowOf(spec.kind);
    DWORD style = WS_CHILD | WS_VISIBLE | row.style;
    if (spec.kind == ControlKind::Memo) style |= MemoStyle(spec.memoFlags);
    const HFONT font = row.font == FontRole::Title    ? fonts.title
                       : row.font == FontRole::Button ? fonts.button
                                                      : fonts.normal;
    int w = Scale(spec.width), h = Scale(spec.height);
    if (row.sizing == Sizing::Caption) {
        const SIZE size = TextSize(parent, font, caption);
        w = size.cx;
        h = size.cy;
    }
    if (row.sizing == Sizing::WithOpenList) h = Scale(spec.height) * (kComboListItems + 2);
    HWND hwnd = CreateWindowExW(row.exStyle, row.windowClass, caption.c_str(), style, Scale(x), Scale(y), w, h,
                                parent, menu, instance, nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    FinishControl(spec, hwnd, parent, w, h);
    return hwnd;
}

// What each kind needs once it exists: its contents, and the exact outer
// size where the system's control would choose its own.
void TForm1::FinishControl(const SetupControl& spec, HWND hwnd, HWND parent, int w, int h) {
    if (spec.contents == ControlContents::RulesText || spec.contents == ControlContents::AboutText) {
        const TextLines text = MemoLines(spec.contents, language);
        SetWindowTextW(hwnd, JoinLines(text.lines, text.count).c_str());
    }
    if (spec.kind == ControlKind::Picture) {
        SendMessageW(hwnd, STM_SETICON, reinterpret_cast<WPARAM>(pictureIcon), 0);
        SetWindowPos(hwnd, nullptr, 0, 0, Scale(spec.width), Scale(spec.height), SWP_NOMOVE | SWP_NOZORDER);
    }
    if (spec.kind == ControlKind::ComboBox) {
        for (int item = 0; item < kResolutionItemCount; ++item)
            SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf16(ResolutionItemText(item)).c_str()));
        // The closed box is as high as the old one, whatever the font makes of it.
        RECT closed;
        GetWindowRect(hwnd, &closed);
        const LRESULT field = SendMessageW(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        const LRESULT wanted = field + Scale(spec.height) - (closed.bottom - closed.top);
        if (closed.bottom - closed.top != Scale(spec.height) && wanted > 0)
            SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
    }
    if (spec.kind == ControlKind::SpinEdit) {
        HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                      WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                      0, 0, 0, 0, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdSpinEdit1Arrows)),
                                      instance, nullptr);
        SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd), 0);
        SendMessageW(arrows, UDM_SETRANGE32, spec.min, spec.max);
        // The arrows overlap a sunken field's border; the pair keeps the
        // old spin edit's outer size all the same.
        RECT field, pair;
        GetWindowRect(hwnd, &field);
        GetWindowRect(arrows, &pair);
        const int shortfall = (field.left + w) - pair.right;
        if (shortfall != 0) {
            SetWindowPos(hwnd, nullptr, 0, 0, field.right - field.left + shortfall, h,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&pair), 2);
            SetWindowPos(arrows, nullptr, pair.left + shortfall, pair.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void TForm1::ShowPage(int page) {
    // A control on the page going away hands the focus to the notebook.
    HWND focus = GetFocus();
    for (int i = 0; i < kSetupPageCount; ++i) {
        if (i != page && focus && IsChild(pages[i], focus)) SetFocus(TabbedNotebook1);
    }
    SendMessageW(TabbedNotebook1, TCM_SETCURSEL, page, 0);
    for (int i = 0; i < kSetupPageCount; ++i) ShowWindow(pages[i], i == page ? SW_SHOW : SW_HIDE);
}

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
    if (error != 0) MessageBoxW(nullptr, Utf16(kUnableToWriteMessage).c_str(), kProgramTitle, MB_OK | MB_ICONERROR);
    return error;
}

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

// ---------------------------------------------------------------------------
// The keyboard.

std::vector<HWND> TForm1::TabStops() const {
    std::vector<HWND> stops{TabbedNotebook1};
    const int page = static_cast<int>(SendMessageW(TabbedNotebook1, TCM_GETCURSEL, 0, 0));
    for (int index = 0; index < kSetupControlCount; ++index) {
        const SetupControl& spec = kSetupControls[index];
        if (spec.page == page && TakesFocus(spec)) stops.push_back(Control(kIdFirstControl + index));
    }
    stops.push_back(Button1);
    return stops;
}

void TForm1::FocusControl(HWND control) {
    SetFocus(control);
    if (control == Control(kIdSpinEdit1)) SendMessageW(control, EM_SETSEL, 0, -1);
}

void TForm1::MoveFocus(bool backwards) {
    const std::vector<HWND> stops = TabStops();
    const int count = static_cast<int>(stops.size());
    HWND focus = GetFocus();
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (stops[i] == focus || IsChild(stops[i], focus)) at = i;
    }
    const int next = at < 0 ? (backwards ? count - 1 : 0) : (at + (backwards ? count - 1 : 1)) % count;
    FocusControl(stops[static_cast<size_t>(next)]);
}

// Tab and Shift+Tab walk the table; Ctrl+Tab and Ctrl+Shift+Tab turn the pages.
bool TForm1::HandleKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
    if (msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (GetKeyState(VK_MENU) < 0) return false;
    if (GetKeyState(VK_CONTROL) < 0) {
        const int page = static_cast<int>(SendMessageW(TabbedNotebook1, TCM_GETCURSEL, 0, 0));
        ShowPage((page + (shift ? kSetupPageCount - 1 : 1)) % kSetupPageCount);
        return true;
    }
    MoveFocus(shift);
    return true;
}

// ---------------------------------------------------------------------------
// Messages.

LRESULT TForm1::HandleCommand(WPARAM wparam, LPARAM) {
    const int id = LOWORD(wparam), code = HIWORD(wparam);
    if (id == kIdButton1 && code == BN_CLICKED) Button1Click();
    // Enter comes as IDOK: it presses "Nová hra" when that has the focus.
    // Escape (IDCANCEL) does nothing: the old dialog had no cancel button.
    if (id == IDOK && GetFocus() == Button1) Button1Click();
    if (id == kIdSpinEdit1 && code == EN_KILLFOCUS) {
        HWND field = Control(kIdSpinEdit1);
        const std::string text = Utf8(WindowText(field));
        const std::string settled = SpinTextAfterFocusLoss(text, kOpponentsMin, kOpponentsMax);
        if (settled != text) SetSpinText(settled);
    }
    if (id == kIdSpinEdit1 && code == EN_CHANGE) {
        const int value = SpinValueOfText(Utf8(WindowText(Control(kIdSpinEdit1))), kOpponentsMin, kOpponentsMax);
        SendMessageW(Control(kIdSpinEdit1Arrows), UDM_SETPOS32, 0, value);
    }
    return 0;
}

LRESULT TForm1::HandleNotify(const NMHDR* header) {
    if (header->idFrom == kIdNotebook && header->code == TCN_SELCHANGE) {
        ShowPage(static_cast<int>(SendMessageW(TabbedNotebook1, TCM_GETCURSEL, 0, 0)));
        return 0;
    }
    // The arrows step the text by the shared rule; the control's own count is
    // only kept in step with it.
    if (header->idFrom == kIdSpinEdit1Arrows && header->code == UDN_DELTAPOS) {
        const NMUPDOWN* change = reinterpret_cast<const NMUPDOWN*>(header);
        const std::string text = Utf8(WindowText(Control(kIdSpinEdit1)));
        SetSpinText(SpinTextAfterStep(text, change->iDelta > 0 ? 1 : -1, kOpponentsMin, kOpponentsMax));
        SendMessageW(Control(kIdSpinEdit1), EM_SETSEL, 0, -1);
        return 1;
    }
    return 0;
}

LRESULT TForm1::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND: return HandleCommand(wparam, lparam);
        case WM_NOTIFY: return HandleNotify(reinterpret_cast<const NMHDR*>(lparam));
        case WM_ACTIVATE:
            // Back to the control that had the focus, as a dialog does.
            if (LOWORD(wparam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window, focus)) lastFocus = focus;
            } else {
                SetFocus(lastFocus && IsWindow(lastFocus) ? lastFocus : TabbedNotebook1);
            }
            return 0;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_DESTROY:
            closingChoices = Choices();
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK TForm1::FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<TForm1*>(create->lpCreateParams)->window = hwnd;
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form) return DefWindowProcW(hwnd, message, wparam, lparam);
    return form->Handle(message, wparam, lparam);
}

// A page hands its controls' commands and notifications to the form, draws
// the title label and keeps the memos white on any page background.
INT_PTR CALLBACK TForm1::PageProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, lparam);
        return FALSE;
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form) return FALSE;
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, form->Handle(message, wparam, lparam));
            return TRUE;
        case WM_DRAWITEM:
            if (!IsTableControl(static_cast<int>(wparam)) ||
                SpecOf(static_cast<int>(wparam)).kind != ControlKind::TitleLabel) {
                return FALSE;
            }
            DrawTitleLabel(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
            return TRUE;
        case WM_CTLCOLORSTATIC: {
            const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
            if (!IsTableControl(id) || SpecOf(id).kind != ControlKind::Memo) return FALSE;
            HDC dc = reinterpret_cast<HDC>(wparam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
        }
        default: return FALSE;
    }
}
