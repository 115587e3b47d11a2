// KDSetup.exe driven from inside Wine: the dialog's controls, their kinds and
// positions at 96 DPI, the settings read into them, the ParameterString of
// "Nová hra" (caught by a stand-in game beside the launcher), kd.ini written
// at the close, the refused write, and the keyboard order with real key
// presses (SendInput).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "launcher/settings_file.h"
#include "launcher/setup_choices.h"
#include "launcher/setup_layout.h"
#include "launcher/setup_messages.h"
#include "launcher/setup_texts.h"
#include "launcher/win32/setup_form_win32.h"
#include "platform/win32/utf16.h"
#include "tests/windows/setup_dialog_fixture.h"
#include "tests/windows/win_test_support.h"

namespace {

using namespace setup_dialog_fixture;

// Puts CR LF between the lines and none after the last, the line ends an edit control holds: "a"
// and "b" give "a\r\nb". A count of 0 gives an empty text.
std::wstring Joined(const char* const* lines, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + std::string(lines[i]);
    return Utf16(text);
}

// The size is checked on the client area, whose left and top are always 0, so right and bottom are
// its width and height. The centring is checked on the whole frame.
TEST_F(SetupDialog, TheFormIsAFixedDialogFrameOf495By376CentredOnTheScreen) {
    Start();
    EXPECT_EQ(TextOf(form), L"Kelvadro Setup");
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 495);
    EXPECT_EQ(client.bottom, 376);
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    // WS_CAPTION is made of two bits, so the masked style is compared with the full value; a test
    // for non-zero would pass with a border alone.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    RECT frame;
    GetWindowRect(form, &frame);
    // One pixel of play, because halving an odd sum or screen size rounds down.
    EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    EXPECT_EQ(Close(), 0);
}

// The system's class and the style bits each kind of the layout table is made with.
struct MadeAs {
    const wchar_t* windowClass;
    DWORD style;  // bits that must be set
};

// Says what to expect of a row by its kind. The style lists only bits that must be present, so 0
// asks for nothing and a control may carry further bits.
MadeAs MadeAsOf(const SetupControl& control) {
    switch (control.kind) {
        case ControlKind::GroupBox: return {L"Button", BS_GROUPBOX};
        case ControlKind::Label: return {L"Static", 0};
        case ControlKind::TitleLabel: return {L"Static", SS_OWNERDRAW};
        case ControlKind::SpinEdit: return {L"Edit", WS_TABSTOP};
        case ControlKind::Memo: return {L"Edit", ES_MULTILINE | ES_READONLY | WS_TABSTOP};
        case ControlKind::ComboBox: return {L"ComboBox", CBS_DROPDOWN | WS_TABSTOP};
        case ControlKind::CheckBox: return {L"Button", BS_AUTOCHECKBOX | WS_TABSTOP};
        case ControlKind::Picture: return {L"Static", SS_ICON};
        case ControlKind::Button: return {L"Button", WS_TABSTOP};
        case ControlKind::List:
            return {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP};
    }
    return {L"", 0};
}

// Every row of the layout table, read back from the running dialog: positions
// inside the page (group boxes' contents counted from the page too) or, for
// the button, inside the panel under the notebook.
TEST_F(SetupDialog, EveryControlHasItsKindAndPlace) {
    Start();
    // The first control met on each page records its parent here, and later rows of that page must
    // have the same parent. After the loop the entries are compared with each other.
    HWND pageOf[kDialogPageCount] = {};
    for (const SetupControl& row : kSetupControls) {
        SCOPED_TRACE(row.name);
        HWND control = Item(SetupControlId(row.name));
        // ASSERT and not EXPECT, since everything below needs a real window.
        ASSERT_NE(control, nullptr);
        const MadeAs made = MadeAsOf(row);
        EXPECT_EQ(ClassOf(control), made.windowClass);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        EXPECT_EQ(style & made.style, made.style);
        if (row.kind == ControlKind::Memo) {
            // A bar "when longer" comes with the text (setup_texts_test.cpp).
            if (!(row.memoFlags & kScrollWhenLonger)) {
                EXPECT_EQ((style & WS_VSCROLL) != 0, (row.memoFlags & kVerticalScrollBar) != 0);
            }
            EXPECT_EQ((style & WS_HSCROLL) != 0, (row.memoFlags & kHorizontalScrollBar) != 0);
            // A multiline edit wraps its lines exactly when ES_AUTOHSCROLL is absent, so the two
            // sides are opposites.
            EXPECT_EQ((style & ES_AUTOHSCROLL) == 0, (row.memoFlags & kWordWrap) != 0);
        }
        int x = 0, y = 0;
        PagePosition(row, &x, &y);
        if (row.page == kPanelPage) {
            EXPECT_EQ(GetParent(control), form) << "not on the form's panel";
            // The table counts a panel row from the panel's top, but its parent window is the
            // form, where the panel begins below the notebook.
            y += kNotebookHeight;
        } else {
            EXPECT_EQ(ClassOf(GetParent(control)), L"#32770") << "not on a page";
            if (!pageOf[row.page]) pageOf[row.page] = GetParent(control);
            EXPECT_EQ(GetParent(control), pageOf[row.page]) << "not on the page of the others";
        }
        const RECT rect = RectInParent(control);
        EXPECT_EQ(rect.left, x);
        EXPECT_EQ(rect.top, y);
        // A row with width 0 has no size to compare. The spin edit's width covers the field and
        // its arrows together, so it is measured after the loop.
        if (row.width && row.kind != ControlKind::SpinEdit) {
            EXPECT_EQ(rect.right - rect.left, row.width);
            EXPECT_EQ(rect.bottom - rect.top, row.height);
        }
        if (row.caption) {
            EXPECT_EQ(TextOf(control), Utf16(row.caption));
        }
    }
    // The spin edit: a field with an up-down control at its right, together 57 x 22.
    HWND field = Item(kIdSpinEdit1), arrows = Item(kIdSpinEdit1Arrows);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(ClassOf(field), L"Edit");
    EXPECT_EQ(ClassOf(arrows), UPDOWN_CLASSW);
    // The buddy is the field the up-down control is tied to.
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(arrows, UDM_GETBUDDY, 0, 0)), field);
    const RECT f = RectInParent(field), a = RectInParent(arrows);
    const SetupControl& spin = *FindSetupControl("SpinEdit1");
    // Measured from the field's left edge to the arrows' right edge, which is the whole width in
    // the table.
    EXPECT_EQ(a.right - f.left, spin.width);
    EXPECT_EQ(f.bottom - f.top, spin.height);
    EXPECT_EQ(a.top, f.top);
    EXPECT_LE(a.left, f.right);  // touching, or over the field's border
    EXPECT_GE(a.left, f.right - 2);

    // Five pages of their own (the setup's four and the falls), in the
    // notebook's area above the panel.
    for (int i = 0; i < kDialogPageCount; ++i) {
        // Compares each pair once. Two pages without any row would both still be null and fail
        // here as equal.
        for (int j = i + 1; j < kDialogPageCount; ++j) EXPECT_NE(pageOf[i], pageOf[j]);
    }
    HWND notebook = Item(kIdNotebook);
    EXPECT_EQ(ClassOf(notebook), WC_TABCONTROLW);
    EXPECT_EQ(SendMessageW(notebook, TCM_GETITEMCOUNT, 0, 0), kDialogPageCount);
    const RECT n = RectInParent(notebook);
    EXPECT_EQ(n.left, 0);
    EXPECT_EQ(n.top, 0);
    EXPECT_EQ(n.right, kFormWidth);
    EXPECT_EQ(n.bottom, kNotebookHeight);
    // The page's window is reached through one of its controls. Ranges are used because the height
    // of the tabs above it comes from the system's tab control.
    const RECT page = RectInParent(GetParent(Item(kIdLabel1)));
    EXPECT_GE(page.left, 1);
    EXPECT_LE(page.left, 8);
    EXPECT_GE(page.top, 16);
    EXPECT_LE(page.top, 32);
    EXPECT_LE(page.bottom, n.bottom);
    EXPECT_EQ(TextOf(Item(kIdMemo2)), Joined(kRulesLines, kRulesLineCount));
    EXPECT_EQ(TextOf(Item(kIdMemo1)), Joined(kAboutLines, kAboutLineCount));
    // Only the presence of an icon is checked, not which one it is.
    EXPECT_NE(SendMessageW(Item(kIdImage1), STM_GETICON, 0, 0), 0);
    EXPECT_EQ(Close(), 0);
}

// The dialog in English (asked for in KELVADRO_LANGUAGE, which a game
// started from it gets too): every control's text is the English one at the
// table's place, the memos hold the English texts, and no control's text
// lies over another control of its page (a label is as wide as its text).
TEST_F(SetupDialog, InEnglishEveryTextIsTheEnglishOneAtItsPlace) {
    wchar_t asked[16] = L"";
    // The old value is kept to be put back. A length of 0, or one that does not fit the 16
    // characters, counts as not set.
    const DWORD length = GetEnvironmentVariableW(L"KELVADRO_LANGUAGE", asked, 16);
    SetEnvironmentVariableW(L"KELVADRO_LANGUAGE", L"en");
    Start();
    // The dialog got its copy of the environment when it was started, so the test's own can be
    // restored at once.
    SetEnvironmentVariableW(L"KELVADRO_LANGUAGE", length > 0 && length < 16 ? asked : nullptr);
    // A control's row with the area it occupies in its parent's coordinates, collected first and
    // compared pairwise afterwards.
    struct Placed {
        const SetupControl* row;
        RECT covered;
    };
    std::vector<Placed> placed;
    for (const SetupControl& row : kSetupControls) {
        SCOPED_TRACE(row.name);
        HWND control = Item(SetupControlId(row.name));
        ASSERT_NE(control, nullptr);
        int x = 0, y = 0;
        PagePosition(row, &x, &y);
        if (row.page == kPanelPage) y += kNotebookHeight;
        RECT rect = RectInParent(control);
        EXPECT_EQ(rect.left, x);
        EXPECT_EQ(rect.top, y);
        // Rows without a text of their own are checked for their place only.
        if (row.text != kNoText) {
            EXPECT_EQ(TextOf(control), Utf16(PlayerText(row.text, Language::English)));
        }
        // A group box surrounds its contents, so its full area would clash with each of them. Only
        // the top 13 pixels count: a box at top 8 covers 8 to 21.
        if (row.kind == ControlKind::GroupBox) rect.bottom = rect.top + 13;  // its caption's line
        placed.push_back({&row, rect});
    }
    for (const Placed& a : placed) {
        for (const Placed& b : placed) {
            // Both references point into the same vector, so comparing addresses visits each pair
            // once and skips a control against itself. Controls of different pages use different
            // coordinates and are not compared.
            if (&a >= &b || a.row->page != b.row->page) continue;
            // True when one of the two is the other's parent in the table, as a group box is for
            // its contents. Such a pair may overlap.
            const bool holds = (a.row->parent && std::string(a.row->parent) == b.row->name) ||
                               (b.row->parent && std::string(b.row->parent) == a.row->name);
            RECT both;
            if (!holds) {
                // IntersectRect reports only a shared area, so controls whose edges merely touch
                // pass.
                EXPECT_FALSE(IntersectRect(&both, &a.covered, &b.covered))
                    << a.row->name << " and " << b.row->name;
            }
        }
    }
    const TextLines rules = RulesText(Language::English), about = AboutText(Language::English);
    EXPECT_EQ(TextOf(Item(kIdMemo2)), Joined(rules.lines, rules.count));
    EXPECT_EQ(TextOf(Item(kIdMemo1)), Joined(about.lines, about.count));
    EXPECT_EQ(Close(), 0);
}

// The fresh %APPDATA% has no kd.ini, so this pins the defaults, the string made from them and what
// the close writes.
TEST_F(SetupDialog, AFirstRunShowsTheDefaultsStartsTwoUnderscoreAFAAndTheCloseWritesThem) {
    Start();
    EXPECT_EQ(TextOf(Item(kIdComboBox1)), L"800x600");
    // Items count from 0, so 1 is the second of the five.
    EXPECT_EQ(SendMessageW(Item(kIdComboBox1), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(Item(kIdComboBox1), CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(TextOf(Item(kIdSpinEdit1)), L"4");
    EXPECT_EQ(SendMessageW(Item(kIdCheckBox2), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Item(kIdCheckBox1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowVisible(Item(kIdLabel1)));  // the page "Hra" comes first
    // IsWindowVisible is also false for a control whose page is hidden, which tells the front page
    // from the others.
    EXPECT_FALSE(IsWindowVisible(Item(kIdComboBox1)));

    PressNovaHra();
    // The second press shows that the dialog stays usable after a start and sends the same string
    // again.
    PressNovaHra();
    const std::vector<StandInRecord> games = WaitForGames(2);
    ASSERT_EQ(games.size(), 2u);
    for (const StandInRecord& game : games) {
        // The string is the resolution item plus 1, an underscore, A or N for CheckBox2, the
        // letter that many places after B for the opponents, and A or N for CheckBox1. Item 1,
        // checked, 4 opponents and checked give 2, A, F, A.
        EXPECT_EQ(game.parameterString, "2_AFA");
        EXPECT_EQ(game.commandLine, "Kelvadro.exe 2_AFA");
        EXPECT_EQ(game.workingFolder, work.Path());
    }
    // Must come before Close, which is what writes the file.
    EXPECT_FALSE(PathExists(IniPath())) << "\"Nová hra\" wrote kd.ini";
    EXPECT_TRUE(IsWindow(form)) << "the dialog closed after a start";

    EXPECT_EQ(Close(), 0);
    const std::string ini = ReadFileText(IniPath());
    // 3DAccel holds CheckBox2 and Efekty holds CheckBox1, which SetupChoices calls effects and
    // sound.
    EXPECT_NE(ini.find("3DAccel=ON"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Efekty=ON"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Rozliseni=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Oponenti=4"), std::string::npos) << ini;
}

// Covers the whole way round: file to controls, controls to string, controls back to file.
TEST_F(SetupDialog, StoredSettingsFillTheControlsAndTheControlsMakeTheString) {
    // The folder has to exist before the file can be written into it.
    CreateDirectoryW(Utf16(appData / "kelvadro").c_str(), nullptr);
    // Each value but Efekty is off the normal path: a lower-case "on" does not count as ON, item 7
    // is beyond the five, and 40 opponents exceed the limit of 31.
    WriteFileText(IniPath(), "; hráčova nastavení\r\n[Grafika]\r\n3DAccel=on\r\nRozliseni=7\r\n"
                             "[Zvuk]\r\nEfekty=ON\r\n[Hra]\r\nOponenti=40\r\n");
    Start();
    EXPECT_EQ(TextOf(Item(kIdComboBox1)), L"");
    // CB_ERR means that no item is selected. The string then starts with 0, which is -1 plus 1.
    EXPECT_EQ(SendMessageW(Item(kIdComboBox1), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(TextOf(Item(kIdSpinEdit1)), L"31");
    EXPECT_EQ(SendMessageW(Item(kIdCheckBox2), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(Item(kIdCheckBox1), BM_GETCHECK, 0, 0), BST_CHECKED);
    PressNovaHra();
    // The press was only posted, and sent messages overtake posted ones. Without waiting for this
    // game, the changes below could reach the controls before the first string is made.
    ASSERT_EQ(WaitForGames(1).size(), 1u);

    // Neither CB_SETCURSEL nor BM_SETCHECK notifies the dialog, so the expected string can come
    // only from reading the controls at the press.
    SendMessageW(Item(kIdComboBox1), CB_SETCURSEL, 4, 0);
    SendMessageW(Item(kIdCheckBox1), BM_SETCHECK, BST_UNCHECKED, 0);
    PressNovaHra();
    std::vector<StandInRecord> games = WaitForGames(2);
    ASSERT_EQ(games.size(), 2u);
    // With no item, CheckBox2 off, 31 opponents and CheckBox1 on: 0, N, then 31 letters after B,
    // which is a lower-case a, and A.
    EXPECT_EQ(games[0].parameterString, "0_NaA");
    EXPECT_EQ(games[1].parameterString, "5_NaN");

    // Typed text instead of a selection: it must be matched to the list's item 2, giving the 3 in
    // the next string. With 0 opponents the letter is B itself.
    SendMessageW(Item(kIdComboBox1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1024x768"));
    SendMessageW(Item(kIdSpinEdit1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0"));
    SendMessageW(Item(kIdCheckBox2), BM_SETCHECK, BST_CHECKED, 0);
    PressNovaHra();
    games = WaitForGames(3);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[2].parameterString, "3_ABN");

    EXPECT_EQ(Close(), 0);
    const SetupChoices stored = Stored();
    EXPECT_EQ(stored.resolutionItem, 2);
    EXPECT_EQ(stored.opponents, 0);
    EXPECT_TRUE(stored.effects);
    EXPECT_FALSE(stored.sound);
    const std::string ini = ReadFileText(IniPath());
    const std::string comment = "; hráčova nastavení\r\n";
    // The comment must still be the first line, so the close changes values and does not write the
    // file anew.
    EXPECT_EQ(ini.compare(0, comment.size(), comment), 0) << ini;
    EXPECT_NE(ini.find("3DAccel=ON\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Efekty=OFF\r\n"), std::string::npos) << ini;
}

// The read-only attribute makes the write fail while reading still works, so the dialog starts
// with the stored 9.
TEST_F(SetupDialog, ARefusedWriteAtTheCloseShowsTheMessageAndLeavesTheFile) {
    CreateDirectoryW(Utf16(appData / "kelvadro").c_str(), nullptr);
    const std::string old = "[Hra]\r\nOponenti=9\r\n";
    WriteFileText(IniPath(), old);
    SetFileAttributesW(Utf16(IniPath()).c_str(), FILE_ATTRIBUTE_READONLY);
    Start();
    EXPECT_EQ(TextOf(Item(kIdSpinEdit1)), L"9");
    // Posted by hand instead of through Close, which would wait for a process that is still
    // showing its box.
    PostMessageW(form, WM_CLOSE, 0, 0);
    const HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), L"KDSetup");
    // Comparing the whole vector also requires that the box has no second static with text.
    EXPECT_EQ(StaticTexts(box),
              std::vector<std::wstring>{Utf16(SettingsNotSavedMessage(IniPath(), EACCES, Language::Czech))});
    // Answers the box as its OK button would, which lets the dialog finish closing.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // The exit code is 0 although the settings were not saved.
    EXPECT_EQ(WaitWinProcess(setup, 20), 0);
    // Windows refuses to delete a read-only file, so the attribute is cleared before the temporary
    // folder is removed.
    SetFileAttributesW(Utf16(IniPath()).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFileText(IniPath()), old);
}

// ---------------------------------------------------------------------------
// The keyboard, with key presses that go through the system's input.

TEST_F(SetupKeyboard, TabWalksTheNotebookThePagesControlsAndTheButton) {
    Start();
    SetForegroundWindow(form);
    // SendInput reaches whatever window is in front, so no key may be pressed before the form is
    // there.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == form; }, 5));
    HWND notebook = Item(kIdNotebook), spin = Item(kIdSpinEdit1), memo = Item(kIdMemo2),
         button = Item(kIdButton1);
    ASSERT_TRUE(WaitUntil([&] { return Focus() == notebook; }, 5)) << "the notebook is not focused first";
    EXPECT_TRUE(PressFocuses(VK_TAB, false, spin));
    EXPECT_TRUE(PressFocuses(VK_TAB, false, memo));
    EXPECT_TRUE(PressFocuses(VK_TAB, false, button));
    // After the button the order wraps to the notebook; the Shift presses below then walk it
    // backwards.
    EXPECT_TRUE(PressFocuses(VK_TAB, false, notebook));
    EXPECT_TRUE(PressFocuses(VK_TAB, true, button));
    EXPECT_TRUE(PressFocuses(VK_TAB, true, memo));

    // Ctrl+Tab turns to "Grafika", and the focus leaves the hidden memo for
    // the notebook; then come the combo box and the effects box.
    Press(VK_TAB, false, true);
    // The page turns some time after the key was queued, so each effect is waited for.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Item(kIdComboBox1)) != FALSE; }, 5));
    EXPECT_FALSE(IsWindowVisible(spin));
    EXPECT_TRUE(WaitUntil([&] { return Focus() == notebook; }, 5));
    EXPECT_TRUE(PressFocuses(VK_TAB, false, Item(kIdComboBox1)));
    EXPECT_TRUE(PressFocuses(VK_TAB, false, Item(kIdCheckBox2)));
    EXPECT_TRUE(PressFocuses(VK_TAB, false, button));
    EXPECT_TRUE(PressFocuses(VK_TAB, true, Item(kIdCheckBox2)));
    // The box starts checked by default, so one press of Space clears it.
    Press(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(Item(kIdCheckBox2), BM_GETCHECK, 0, 0) == BST_UNCHECKED; }, 5));
    EXPECT_EQ(Close(), 0);
    // Read after Close, this shows that a change made by keyboard reaches kd.ini.
    EXPECT_FALSE(Stored().effects);
}

TEST_F(SetupKeyboard, TheSpinEditStepsWithTheArrowsAndSettlesATypedNumberOnLeaving) {
    Start();
    SetForegroundWindow(form);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == form; }, 5));
    HWND spin = Item(kIdSpinEdit1);
    // The notebook has the focus at the start, so one Tab reaches the spin edit.
    ASSERT_TRUE(PressFocuses(VK_TAB, false, spin));
    Press(VK_UP);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(spin) == L"5"; }, 5)) << Utf8(TextOf(spin));
    // Starting from the default 4, Up gives 5 and two Downs give 3.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(spin) == L"3"; }, 5)) << Utf8(TextOf(spin));
    // The arrows leave the field selected, so typing replaces it.
    Press('4');
    // The virtual key code of a digit key equals its ASCII character, so the character can be
    // passed as the key.
    Press('0');
    // The number may exceed the limit while it is being typed; it is brought down to 31 only when
    // the focus leaves the field.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(spin) == L"40"; }, 5)) << Utf8(TextOf(spin));
    EXPECT_TRUE(PressFocuses(VK_TAB, false, Item(kIdMemo2)));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(spin) == L"31"; }, 5)) << Utf8(TextOf(spin));
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(Stored().opponents, 31);
}

}  // namespace
