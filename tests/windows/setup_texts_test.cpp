// Whether KDSetup.exe's dialog shows every text whole, in Czech and in
// English: the four pages of the setup and the panel, made in this process
// so that the test reaches each control's own font (WM_GETFONT), and every
// caption, memo line and list item measured in it against the control's
// box, as the system draws it. Beside it, what the dialog says when kd.ini
// cannot be written, in each language, from the real KDSetup.exe.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "launcher/setup_layout.h"
#include "launcher/setup_messages.h"
#include "launcher/win32/setup_form_win32.h"
#include "platform/win32/utf16.h"
#include "tests/windows/setup_dialog_fixture.h"

namespace {

using namespace setup_dialog_fixture;

// The form as KDSetup.exe makes it, hidden, in this process.
class FormHere {
public:
    explicit FormHere(Language language) : form(GetModuleHandleW(nullptr), std::string(), std::string(), language) {}
    ~FormHere() {
        // The form's end posts a quit message to this thread, which is no dialog's.
        MSG quit;
        DestroyWindow(form.window);
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    HWND Control(const SetupControl& row) const {
        return row.page == kPanelPage ? form.Button1 : GetDlgItem(form.pages[row.page], SetupControlId(row.name));
    }
    HWND Notebook() const { return form.TabbedNotebook1; }

private:
    TForm1 form;
};

RECT ClientBox(HWND control) {
    RECT box;
    GetClientRect(control, &box);
    return box;
}

std::string Named(const SetupControl& row, const std::wstring& text) {
    return std::string(row.name) + " \"" + Utf8(text) + "\"";
}

// What of the page a control's text takes: a label its box (as wide as its
// text, the table giving none), a group box its caption's line, anything
// else its whole box.
RECT Covered(const SetupControl& row, HWND control) {
    RECT rect = RectInParent(control);
    if (row.kind == ControlKind::GroupBox) rect.bottom = rect.top + LineHeight(control);
    return rect;
}

// A memo's text: each line inside the formatting rectangle where it does not
// wrap, and a scroll bar to reach the lines below where they are more than
// the box holds.
void ExpectMemoShowsItsText(const SetupControl& row, HWND memo, Language language) {
    RECT area{};
    SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const TextLines text = MemoLines(row.contents, language);
    const LONG style = GetWindowLongW(memo, GWL_STYLE);
    if (!(row.memoFlags & kWordWrap)) {
        for (int i = 0; i < text.count; ++i) {
            const std::wstring line = Utf16(text.lines[i]);
            const int width = TextSize(memo, line).cx;
            EXPECT_LE(width, area.right - area.left)
                << Named(row, line) << ": " << width - (area.right - area.left) << " px too wide";
        }
    }
    const int lines = static_cast<int>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0));
    const int needed = lines * LineHeight(memo), shown = area.bottom - area.top;
    if (needed > shown) {
        EXPECT_TRUE(style & WS_VSCROLL) << row.name << ": " << lines << " lines (" << needed
                                        << " px) in " << shown << " px and no scroll bar";
        SCROLLINFO bar{};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_RANGE | SIF_PAGE;
        EXPECT_TRUE(GetScrollInfo(memo, SB_VERT, &bar));
        EXPECT_GE(bar.nMax - bar.nMin + 1, lines) << row.name << ": the scroll bar does not reach the last line";
    }
}

// Each control's text against its box, in the control's font:
// - a label's and the title's text inside their box, on one line, and the
//   box inside its page or group box;
// - a check box's text after its box, a button's and a group box's caption
//   clear of their frame, a drop-down box's items beside its arrow;
// - a memo's lines inside it, and a scroll bar where they are more;
// - no control's text over another control of its page.
void ExpectEveryTextFits(const FormHere& here, Language language) {
    for (const SetupControl& row : kSetupControls) {
        if (row.page == kFallsPage) continue;  // its own test: setup_falls_test.cpp
        HWND control = here.Control(row);
        ASSERT_NE(control, nullptr) << row.name;
        const RECT box = ClientBox(control);
        const std::wstring text = row.text == kNoText ? std::wstring() : Utf16(CaptionIn(row, language));
        const SIZE size = TextSize(control, text);
        switch (row.kind) {
            case ControlKind::Label:
            case ControlKind::TitleLabel: {
                const SIZE wrapped = TextSize(control, text, box.right);
                EXPECT_LE(wrapped.cy, box.bottom) << Named(row, text) << " wraps onto a second line";
                EXPECT_LE(size.cx, box.right) << Named(row, text) << ": " << size.cx - box.right << " px cut";
                HWND holder = row.parent ? here.Control(*FindSetupControl(row.parent)) : GetParent(control);
                const RECT inside = row.parent ? RectInParent(holder) : ClientBox(holder);
                EXPECT_LE(RectInParent(control).right, inside.right - 2) << Named(row, text) << " leaves its holder";
                break;
            }
            case ControlKind::CheckBox: {
                const int mark = GetSystemMetrics(SM_CXMENUCHECK) + 4;
                EXPECT_LE(size.cx + mark, box.right) << Named(row, text) << ": " << size.cx + mark - box.right
                                                     << " px cut";
                break;
            }
            case ControlKind::Button:
                EXPECT_LE(size.cx + 10, box.right) << Named(row, text);
                EXPECT_LE(size.cy + 4, box.bottom) << Named(row, text);
                break;
            case ControlKind::GroupBox:
                EXPECT_LE(size.cx + 16, box.right) << Named(row, text);
                break;
            case ControlKind::Memo:
                ExpectMemoShowsItsText(row, control, language);
                break;
            case ControlKind::ComboBox: {
                COMBOBOXINFO info{};
                info.cbSize = sizeof info;
                ASSERT_TRUE(GetComboBoxInfo(control, &info));
                for (int item = 0; item < kResolutionItemCount; ++item) {
                    const std::wstring itemText = Utf16(ResolutionItemText(item));
                    EXPECT_LE(TextSize(control, itemText).cx + 4, info.rcItem.right - info.rcItem.left)
                        << Named(row, itemText);
                }
                break;
            }
            default:
                break;
        }
    }
    for (const SetupControl& a : kSetupControls) {
        for (const SetupControl& b : kSetupControls) {
            if (&a >= &b || a.page != b.page || a.page == kFallsPage) continue;
            const bool holds = (a.parent && std::string(a.parent) == b.name) || (b.parent && std::string(b.parent) == a.name);
            if (holds) continue;
            const RECT ra = Covered(a, here.Control(a)), rb = Covered(b, here.Control(b));
            RECT both;
            EXPECT_FALSE(IntersectRect(&both, &ra, &rb))
                << a.name << " and " << b.name << " overlap by " << both.right - both.left << " x "
                << both.bottom - both.top << " px";
        }
    }
    RECT notebook = ClientBox(here.Notebook());
    EXPECT_EQ(SendMessageW(here.Notebook(), TCM_GETROWCOUNT, 0, 0), 1);
    for (int page = 0; page < kDialogPageCount; ++page) {
        RECT tab{};
        SendMessageW(here.Notebook(), TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(&tab));
        EXPECT_LE(tab.right, notebook.right) << "tab " << page;
    }
}

TEST(SetupTexts, EveryTextOfTheDialogFitsItsControlInCzechAndEnglish) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                       ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    for (const Language language : {Language::Czech, Language::English}) {
        SCOPED_TRACE(kLanguageCodes[static_cast<int>(language)]);
        const FormHere here(language);
        ExpectEveryTextFits(here, language);
    }
}

// kd.ini in a folder that cannot be made (a file stands where it would be):
// the real KDSetup.exe, started in each language, says so in a box in that
// language, naming the file and the reason, and ends normally.
TEST_F(SetupDialog, ARefusedWriteIsToldInTheDialogsLanguageWithThePathAndTheReason) {
    WriteFileText(appData / "kelvadro", "x");
    wchar_t asked[16] = L"";
    const DWORD length = GetEnvironmentVariableW(L"KELVADRO_LANGUAGE", asked, 16);
    for (const Language language : {Language::Czech, Language::English}) {
        const char* code = kLanguageCodes[static_cast<int>(language)];
        SCOPED_TRACE(code);
        SetEnvironmentVariableW(L"KELVADRO_LANGUAGE", Utf16(code).c_str());
        Start();
        SetEnvironmentVariableW(L"KELVADRO_LANGUAGE", length > 0 && length < 16 ? asked : nullptr);
        PostMessageW(form, WM_CLOSE, 0, 0);
        const HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(TextOf(box), L"KDSetup");
        const std::wstring said = Utf16(SettingsNotSavedMessage(IniPath(), ENOTDIR, language));
        EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{said});
        EXPECT_NE(said.find(Utf16(IniPath())), std::wstring::npos) << Utf8(said);
        EXPECT_NE(said.find(Utf16(ErrorReason(ENOTDIR, language))), std::wstring::npos) << Utf8(said);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(WaitWinProcess(setup, 20), 0);
        setup = WinProcess{};
    }
    EXPECT_EQ(ReadFileText(appData / "kelvadro"), "x");
}

}  // namespace
