// What the tests of KDSetup.exe share: the running dialog found from its
// process (its form, a control by its identifier, a box it shows), its
// controls' texts, classes and places, the stand-in game beside it and the
// %APPDATA% it reads, and key presses that go through the system's input.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/settings_file.h"
#include "launcher/setup_choices.h"
#include "launcher/win32/setup_form_win32.h"
#include "platform/win32/utf16.h"
#include "tests/windows/win_test_support.h"

namespace setup_dialog_fixture {

// In and out record for the EnumWindows callbacks: process is what to look for, window is written
// only on a match. Start it as nullptr, because callers take a non-null window as found.
struct FoundForm {
    DWORD process;
    HWND window;
};

// EnumWindows callback that stops at the first match by returning FALSE. EnumWindows itself then
// returns FALSE as well, so callers look at found->window and not at its result.
inline BOOL CALLBACK FindFormOf(HWND hwnd, LPARAM data) {
    auto* found = reinterpret_cast<FoundForm*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[32] = L"";
    GetClassNameW(hwnd, className, 32);
    // The visibility test makes Start wait until the form is shown, not merely created.
    if (process == found->process && lstrcmpW(className, kSetupFormClass) == 0 && IsWindowVisible(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct FoundChild {
    int id;
    HWND window;
};

// EnumChildWindows also walks children of children, so a control on a notebook page is found from
// the form, where GetDlgItem would look at direct children only. Of two controls with one id the
// first met wins.
inline BOOL CALLBACK FindChildWithId(HWND hwnd, LPARAM data) {
    auto* found = reinterpret_cast<FoundChild*>(data);
    if (GetDlgCtrlID(hwnd) == found->id) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

inline std::wstring TextOf(HWND hwnd) {
    wchar_t text[4096] = L"";
    // WM_GETTEXT is sent because GetWindowTextW does not fetch a control's text from another
    // process. Text beyond 4095 characters is cut.
    SendMessageW(hwnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    return text;
}

inline std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    return name;
}

inline RECT RectInParent(HWND hwnd) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // A RECT is laid out as two POINTs, hence the count 2; nullptr stands for screen coordinates.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// #32770 is the system's dialog class. The form's pages have it too, but EnumWindows meets only
// top-level windows, so they are not taken for a box.
inline BOOL CALLBACK FindBoxOf(HWND hwnd, LPARAM data) {
    auto* found = reinterpret_cast<FoundForm*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == found->process && ClassOf(hwnd) == L"#32770" && IsWindowVisible(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

inline BOOL CALLBACK CollectStatics(HWND hwnd, LPARAM data) {
    // Statics without text, such as one that holds an icon, are skipped.
    if (ClassOf(hwnd) == L"Static" && !TextOf(hwnd).empty())
        reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(TextOf(hwnd));
    return TRUE;
}

class SetupDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyOneFile(SetupProgramPath(), install / "KDSetup.exe")) << SetupProgramPath();
        ASSERT_TRUE(CopyOneFile(StandInGamePath(), install / "Kelvadro.exe"));
        wchar_t old[32768];
        const DWORD n = GetEnvironmentVariableW(L"APPDATA", old, 32768);
        // 0 means the variable is unset or empty, and a value of at least the buffer's size means
        // nothing usable was copied.
        if (n > 0 && n < 32768) oldAppData = old;
        // Set in the test's own environment, which the dialog inherits, so it must happen before
        // Start.
        SetEnvironmentVariableW(L"APPDATA", Utf16(appData.Path()).c_str());
    }
    void TearDown() override {
        if (setup.process) WaitWinProcess(setup, 0);
        // A null value removes the variable instead of leaving it set to nothing.
        SetEnvironmentVariableW(L"APPDATA", oldAppData.empty() ? nullptr : oldAppData.c_str());
    }

    // A failed ASSERT here returns from Start only, with form still nullptr.
    void Start() {
        setup = StartWinProcess(install / "KDSetup.exe", L"KDSetup.exe", work.Path());
        ASSERT_NE(setup.process, nullptr);
        FoundForm found{setup.id, nullptr};
        ASSERT_TRUE(WaitUntil([&] {
            EnumWindows(FindFormOf, reinterpret_cast<LPARAM>(&found));
            return found.window != nullptr;
        }, 30)) << "no dialog";
        form = found.window;
        WaitForInputIdle(setup.process, 5000);
    }
    HWND Item(int id) const {
        FoundChild found{id, nullptr};
        EnumChildWindows(form, FindChildWithId, reinterpret_cast<LPARAM>(&found));
        return found.window;
    }
    void PressNovaHra() {
        // Posted, so the call returns before the dialog has handled the press. It goes to the
        // form, the button's parent.
        PostMessageW(form, WM_COMMAND, MAKEWPARAM(kIdButton1, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(kIdButton1)));
    }
    // The count is the total since the test began, as records stay in the work folder: after a
    // third press ask for 3. On a timeout the records found so far come back, so callers assert
    // the size.
    std::vector<StandInRecord> WaitForGames(size_t count) {
        std::vector<StandInRecord> records;
        WaitUntil([&] {
            records = ReadStandInRecords(work.Path());
            size_t done = 0;
            for (const StandInRecord& r : records) done += r.done;
            return done >= count;
        }, 20);
        return records;
    }
    int Close() {
        PostMessageW(form, WM_CLOSE, 0, 0);
        return WaitWinProcess(setup, 20);
    }
    // The dialog's message box once it is up (nullptr if none comes within 20 s).
    HWND WaitForBox() const {
        FoundForm box{setup.id, nullptr};
        WaitUntil([&] {
            EnumWindows(FindBoxOf, reinterpret_cast<LPARAM>(&box));
            return box.window != nullptr;
        }, 20);
        return box.window;
    }
    // The texts of a box's static controls: its message.
    static std::vector<std::wstring> StaticTexts(HWND box) {
        std::vector<std::wstring> texts;
        EnumChildWindows(box, CollectStatics, reinterpret_cast<LPARAM>(&texts));
        return texts;
    }
    std::string IniPath() const { return appData / "kelvadro\\kd.ini"; }
    // Useful after Close, since the dialog writes kd.ini when it closes.
    SetupChoices Stored() const {
        SettingsFile ini(IniPath());
        return ReadChoices(ini);
    }

    WinTempFolder install;  // KDSetup.exe with the stand-in Kelvadro.exe beside it
    WinTempFolder work;     // the working folder the game inherits
    WinTempFolder appData;  // %APPDATA% for the launcher
    std::wstring oldAppData;
    WinProcess setup;
    HWND form = nullptr;
};

// Sends to whatever window has the focus, so the form must be in front. Modifiers enclose the key:
// Press(VK_TAB, true, true) queues Ctrl down, Shift down, Tab down, Tab up, Shift up, Ctrl up. One
// SendInput call keeps other input from coming between them.
inline void Press(WORD key, bool shift = false, bool control = false) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (control) add(VK_CONTROL, false);
    if (shift) add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift) add(VK_SHIFT, true);
    if (control) add(VK_CONTROL, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class SetupKeyboard : public SetupDialog {
protected:
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        // GetFocus knows only the calling thread's windows; this asks the dialog's thread. If it
        // fails, the zeroed info yields nullptr.
        GetGUIThreadInfo(setup.thread, &info);
        return info.hwndFocus;
    }
    // Presses the key and waits until the focus is on (or inside) the control.
    bool PressFocuses(WORD key, bool shift, HWND control) {
        Press(key, shift);
        // IsChild covers the combo box, whose inner edit field takes the focus.
        return WaitUntil([&] { return Focus() == control || IsChild(control, Focus()); }, 5);
    }
};

}  // namespace setup_dialog_fixture
