// KDSetup.exe's fifth page "Pády" driven from inside Wine: falls kept by the
// falls library in %APPDATA%\kelvadro\falls (a folder whose name has blanks
// and Czech letters) listed best first in the list view, a damaged file named
// under it, the page read again when it is shown and when the dialog comes
// back to the front, and its buttons: Watch starts the game beside the
// dialog (a stand-in that records its arguments) on the chosen fall with the
// string "Nová hra" sends, also from Enter and a double click on a row; Save
// asks with the system's save dialog and writes the file byte for byte; Copy
// puts the fall's link on the clipboard; Race starts the game racing the
// chosen fall and Today's fall starts today's, with the line beside it saying
// the day and its best. The list view lives in the dialog's process, so its
// texts are read through memory lent in that process. Whether every text of
// the page fits its control is measured on a dialog made in this process,
// whose controls and fonts the test can reach.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "falls/fall_folder.h"
#include "falls/fall_link.h"
#include "falls/fall_messages.h"
#include "falls/fall_shelf.h"
#include "falls/fall_today.h"
#include "launcher/falls_page.h"
#include "launcher/setup_layout.h"
#include "tests/falls/fall_fixture.h"
#include "tests/windows/setup_dialog_fixture.h"

namespace {

using namespace setup_dialog_fixture;

// The list view of another process: what a message hands over by pointer is
// put in memory of that process, and read back from it.
class RemoteList {
public:
    RemoteList(HWND list, HANDLE process) : list(list), process(process) {
        lent = static_cast<char*>(VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~RemoteList() { VirtualFreeEx(process, lent, 0, MEM_RELEASE); }
    RemoteList(const RemoteList&) = delete;
    RemoteList& operator=(const RemoteList&) = delete;

    int Count() const { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
    int Chosen() const {
        return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    std::wstring Cell(int item, int column) {
        LVITEMW cell{};
        cell.iSubItem = column;
        cell.pszText = reinterpret_cast<wchar_t*>(lent + kTextAt);
        cell.cchTextMax = kTextChars;
        Lend(&cell, sizeof cell);
        SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(lent));
        return LentText();
    }
    std::wstring Heading(int column) {
        LVCOLUMNW heading{};
        heading.mask = LVCF_TEXT;
        heading.pszText = reinterpret_cast<wchar_t*>(lent + kTextAt);
        heading.cchTextMax = kTextChars;
        Lend(&heading, sizeof heading);
        if (!SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(lent))) return L"(none)";
        return LentText();
    }
    // The row's middle on the screen.
    POINT Middle(int item) {
        RECT rect{LVIR_LABEL, 0, 0, 0};
        Lend(&rect, sizeof rect);
        SendMessageW(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(lent));
        ReadProcessMemory(process, lent, &rect, sizeof rect, nullptr);
        POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(list, &middle);
        return middle;
    }
    void Choose(int item) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        Lend(&state, sizeof state);
        SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(lent));
    }

private:
    static constexpr size_t kTextAt = 512;
    static constexpr int kTextChars = 1024;
    void Lend(const void* data, size_t size) {
        wchar_t none = 0;
        WriteProcessMemory(process, lent + kTextAt, &none, sizeof none, nullptr);
        WriteProcessMemory(process, lent, data, size, nullptr);
    }
    std::wstring LentText() {
        std::vector<wchar_t> text(kTextChars + 1, 0);
        ReadProcessMemory(process, lent + kTextAt, text.data(), kTextChars * sizeof(wchar_t), nullptr);
        return text.data();
    }
    HWND list;
    HANDLE process;
    char* lent = nullptr;
};

void Click(POINT at, bool twice) {
    SetCursorPos(at.x, at.y);
    std::vector<INPUT> inputs;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        for (DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            INPUT input{};
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = flag;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"(the clipboard is busy)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* at = static_cast<const wchar_t*>(GlobalLock(data))) text = at;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

// The note as the page shows it: its lines ended as a static control wants.
std::wstring NoteOf(const std::string& note) {
    std::wstring text;
    for (wchar_t c : Utf16(note)) text += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return text;
}

struct KeptFall {
    std::string name;
    std::vector<uint8_t> bytes;
    int64_t date;
};

class SetupFalls : public SetupKeyboard {
protected:
    void SetUp() override {
        SetupKeyboard::SetUp();
        // %APPDATA% itself with blanks and Czech letters, so the kept falls' paths have them.
        roaming = appData / "Data hráče a jeho pády";
        CreateDirectoryW(Utf16(roaming).c_str(), nullptr);
        SetEnvironmentVariableW(L"APPDATA", Utf16(roaming).c_str());
        shelf = roaming + "\\kelvadro\\falls";
    }
    KeptFall Keep(int opponents, int tanks, bool escaped, int64_t date, size_t steps = 300,
                  bool manyTimes = false) {
        FallRecord fall = MadeFall(steps, manyTimes, static_cast<uint32_t>(date * 7 + tanks));
        fall.header.bottles = opponents + 1;
        fall.header.tanksCollected = tanks;
        fall.header.escaped = escaped;
        fall.header.date = date;
        KeptFall kept{FallFileName(fall.header), PackFall(fall), date};
        EXPECT_EQ(WriteNewFallFile(shelf, kept.name, kept.bytes), 0) << kept.name;
        return kept;
    }
    std::string PathOf(const KeptFall& fall) const { return shelf + "\\" + fall.name; }
    void ToTheFront() {
        SetForegroundWindow(form);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == form; }, 5)) << "the dialog is not in front";
    }
    // Ctrl+Shift+Tab from the first page turns back to the last, the falls.
    void ShowFallsPage() {
        ToTheFront();
        Press(VK_TAB, true, true);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Item(kIdListView1)) != FALSE; }, 5))
            << "the falls page did not come up";
    }
    // A button of the page pressed as a click sends it: to the page.
    void PressButton(int id) {
        HWND button = Item(id);
        PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    void FocusListAndPress(WORD key) {
        ASSERT_TRUE(PressFocuses(VK_TAB, false, Item(kIdListView1))) << "Tab did not reach the list";
        Press(key);
    }
    std::wstring Note() const { return TextOf(Item(kIdLabel11)); }
    bool ButtonsEnabled(bool enabled) const {
        for (int id : {kIdButton2, kIdButton3, kIdButton4, kIdButton5})
            if ((IsWindowEnabled(Item(id)) != FALSE) != enabled) return false;
        return true;
    }
    // A fall of that day, played that many seconds into it.
    KeptFall KeepDay(int64_t day, int tanks, int64_t secondsIn) {
        FallRecord fall = MadeDayFall(300, day);
        fall.header.tanksCollected = tanks;
        fall.header.date = day * kSecondsPerDay + secondsIn;
        KeptFall kept{FallFileName(fall.header), PackFall(fall), fall.header.date};
        EXPECT_EQ(WriteNewFallFile(shelf, kept.name, kept.bytes), 0) << kept.name;
        return kept;
    }
    std::wstring TodaysLine() const { return TextOf(Item(kIdLabel12)); }
    // What the line beside "Dnešní pád" should say of the folder now.
    std::wstring TodayLineNow(Language language = Language::Czech) const {
        return Utf16(TodayLine(ReadFallsPage(shelf, language), static_cast<int64_t>(std::time(nullptr)), language));
    }
    // The arguments of the next game started, each game waited for alone.
    std::vector<std::string> NextGame() {
        std::vector<std::string> arguments;
        const bool started = WaitUntil([&] {
            const std::vector<StandInRecord> games = ReadStandInRecords(work.Path());
            if (games.empty() || !games[0].done) return false;
            arguments = games[0].arguments;
            return true;
        }, 20);
        EXPECT_TRUE(started) << "no game started";
        for (const std::string& name : FolderNames(work.Path()))
            if (name.compare(0, 5, "game-") == 0) DeleteFileW(Utf16(work / name).c_str());
        return arguments;
    }
    // The stand-in game records that watched: their arguments.
    std::vector<std::vector<std::string>> Watches(size_t count) {
        std::vector<std::vector<std::string>> watches;
        WaitUntil([&] {
            watches.clear();
            for (const StandInRecord& r : ReadStandInRecords(work.Path()))
                if (r.done && !r.arguments.empty() && r.arguments[0] == "--watch") watches.push_back(r.arguments);
            return watches.size() >= count;
        }, 20);
        return watches;
    }

    std::string roaming;
    std::string shelf;
};

TEST_F(SetupFalls, TheKeptFallsAreListedBestFirstAndADamagedFileIsNamed) {
    const int64_t day = 1797600000;
    const KeptFall seven = Keep(4, 7, false, day);
    const KeptFall nineEscaped = Keep(4, 9, true, day + 60);
    const KeptFall nine = Keep(2, 9, false, day + 120);
    const KeptFall three = Keep(31, 3, false, day + 180);
    const std::string damaged = shelf + "\\pokažený pád.kdfall";
    WriteFileText(damaged, "Toto není pád, jen text.");
    Start();
    ShowFallsPage();
    RemoteList list(Item(kIdListView1), setup.process);
    EXPECT_EQ(list.Heading(0), L"Datum");
    EXPECT_EQ(list.Heading(1), L"Oponentů");
    EXPECT_EQ(list.Heading(2), L"Nádrží");
    const std::wstring escaped = L"9 " + Utf16(PlayerText(TextId::FallsEscaped));
    const struct {
        const KeptFall* fall;
        const wchar_t* opponents;
        std::wstring tanks;
    } rows[] = {{&nine, L"2", L"9"}, {&nineEscaped, L"4", escaped}, {&seven, L"4", L"7"}, {&three, L"31", L"3"}};
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.Cell(i, 0), Utf16(FallDateText(rows[i].fall->date)));
        EXPECT_EQ(list.Cell(i, 1), rows[i].opponents);
        EXPECT_EQ(list.Cell(i, 2), rows[i].tanks);
    }
    EXPECT_EQ(list.Chosen(), 0) << "the best is not the one chosen";
    EXPECT_TRUE(ButtonsEnabled(true));
    EXPECT_EQ(Note(), NoteOf(FallProblemMessage(FallError::NotAFall, damaged, Language::Czech)));
    EXPECT_TRUE(PathExists(damaged)) << "the damaged file was removed";
    const LONG style = GetWindowLongW(Item(kIdListView1), GWL_STYLE);
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    const LRESULT extended = SendMessageW(Item(kIdListView1), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_NE(extended & LVS_EX_FULLROWSELECT, 0);
    EXPECT_EQ(Close(), 0);
}

// Without a fall the page says how one comes; a fall kept while the dialog
// is behind another window is listed when the dialog comes back to the front.
TEST_F(SetupFalls, AnEmptyFolderSaysSoAndAFallKeptMeanwhileIsListedOnReturn) {
    Start();
    ShowFallsPage();
    RemoteList list(Item(kIdListView1), setup.process);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Note(), Utf16(PlayerText(TextId::FallsNone)));
    EXPECT_TRUE(ButtonsEnabled(false));

    HWND other = CreateWindowExW(0, L"Static", L"jiné okno", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }, 5));
    const KeptFall kept = Keep(4, 12, false, 1797600000);
    ToTheFront();
    EXPECT_TRUE(WaitUntil([&] { return list.Count() == 1; }, 5)) << "the new fall is not listed";
    EXPECT_EQ(list.Cell(0, 2), L"12");
    EXPECT_EQ(list.Chosen(), 0);
    EXPECT_EQ(Note(), L"");
    EXPECT_TRUE(ButtonsEnabled(true));
    DestroyWindow(other);
    EXPECT_EQ(Close(), 0);
}

// The chosen fall goes to the game beside the dialog as --watch FILE and the
// five characters "Nová hra" sends, from the button, Enter and a double click.
TEST_F(SetupFalls, WatchStartsTheGameOnTheChosenFallWithTheDialogsString) {
    const KeptFall best = Keep(4, 20, false, 1797600000);
    const KeptFall second = Keep(4, 10, false, 1797600060);
    const KeptFall third = Keep(4, 5, false, 1797600120);
    Start();
    SendMessageW(Item(kIdComboBox1), CB_SETCURSEL, 4, 0);
    SendMessageW(Item(kIdCheckBox1), BM_SETCHECK, BST_UNCHECKED, 0);
    PostMessageW(form, WM_COMMAND, MAKEWPARAM(kIdButton1, BN_CLICKED), reinterpret_cast<LPARAM>(Item(kIdButton1)));
    std::vector<StandInRecord> games = WaitForGames(1);
    ASSERT_EQ(games.size(), 1u);
    const std::string novaHra = games[0].parameterString;
    EXPECT_EQ(novaHra, "5_AFN");

    ShowFallsPage();
    RemoteList list(Item(kIdListView1), setup.process);
    ASSERT_EQ(list.Count(), 3);
    list.Choose(1);
    PressButton(kIdButton2);
    std::vector<std::vector<std::string>> watches = Watches(1);
    ASSERT_EQ(watches.size(), 1u);
    EXPECT_EQ(watches[0], (std::vector<std::string>{"--watch", PathOf(second), novaHra}));

    // Enter on the list, on the row the arrow key moved to.
    FocusListAndPress(VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return list.Chosen() == 2; }, 5));
    Press(VK_RETURN);
    watches = Watches(2);
    ASSERT_EQ(watches.size(), 2u);
    EXPECT_EQ(watches[1][1], PathOf(third));

    Click(list.Middle(0), true);
    watches = Watches(3);
    ASSERT_EQ(watches.size(), 3u);
    EXPECT_EQ(watches[2][1], PathOf(best));
    EXPECT_EQ(Close(), 0);
}

// "Závodit s ním" races the chosen fall (--race FILE and the five characters
// "Nová hra" sends), "Dnešní pád" starts today's (--today and the same), from
// a click and from the keyboard, whose order on the page is the list, the
// four buttons on the chosen fall, then today's fall.
TEST_F(SetupFalls, RaceItAndTodaysFallStartTheGameWithTheDialogsString) {
    Keep(4, 20, false, 1797600000);
    const KeptFall second = Keep(4, 10, false, 1797600060);
    const KeptFall third = Keep(4, 5, false, 1797600120);
    Start();
    SendMessageW(Item(kIdComboBox1), CB_SETCURSEL, 4, 0);
    SendMessageW(Item(kIdCheckBox1), BM_SETCHECK, BST_UNCHECKED, 0);
    PressNovaHra();
    const std::vector<std::string> novaHra = NextGame();
    ASSERT_EQ(novaHra, std::vector<std::string>{"5_AFN"});
    const std::string& ps = novaHra[0];

    ShowFallsPage();
    RemoteList list(Item(kIdListView1), setup.process);
    ASSERT_EQ(list.Count(), 3);
    list.Choose(1);
    PressButton(kIdButton5);
    EXPECT_EQ(NextGame(), (std::vector<std::string>{"--race", PathOf(second), ps}));
    PressButton(kIdButton6);
    EXPECT_EQ(NextGame(), (std::vector<std::string>{"--today", ps}));

    FocusListAndPress(VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return list.Chosen() == 2; }, 5));
    for (int id : {kIdButton2, kIdButton3, kIdButton4, kIdButton5})
        ASSERT_TRUE(PressFocuses(VK_TAB, false, Item(id))) << "Tab did not reach " << SpecOf(id).name;
    Press(VK_RETURN);
    EXPECT_EQ(NextGame(), (std::vector<std::string>{"--race", PathOf(third), ps}));
    ASSERT_TRUE(PressFocuses(VK_TAB, false, Item(kIdButton6))) << "Tab did not reach today's fall";
    Press(VK_SPACE);
    EXPECT_EQ(NextGame(), (std::vector<std::string>{"--today", ps}));
    EXPECT_TRUE(PressFocuses(VK_TAB, false, Item(kIdButton1)));
    EXPECT_EQ(Close(), 0);
}

// With no fall kept there is nothing to race: the greyed buttons are no stop
// for Tab, which goes from the list to today's fall, and that starts.
TEST_F(SetupFalls, WithNoFallKeptTheKeysGoFromTheListToTodaysFall) {
    Start();
    ShowFallsPage();
    EXPECT_TRUE(ButtonsEnabled(false));
    EXPECT_TRUE(IsWindowEnabled(Item(kIdButton6)));
    ASSERT_TRUE(PressFocuses(VK_TAB, false, Item(kIdListView1)));
    ASSERT_TRUE(PressFocuses(VK_TAB, false, Item(kIdButton6)));
    Press(VK_RETURN);
    EXPECT_EQ(NextGame(), (std::vector<std::string>{"--today", "2_AFA"}));
    EXPECT_EQ(Close(), 0);
}

// Beside "Dnešní pád" the day, its opponents and the best of it, or that it
// is not played yet today: yesterday's fall is not today's, and of two of
// today kept while the dialog was behind another window the better one
// counts once it is back in front. A day's row says its day.
TEST_F(SetupFalls, TheLineOfTodaysFallSaysTheDayAndItsBest) {
    const int64_t today = FallDayOf(static_cast<int64_t>(std::time(nullptr)));
    Keep(4, 9, false, 1797600000);
    KeepDay(today - 1, 30, 80000);
    Start();
    ShowFallsPage();
    RemoteList list(Item(kIdListView1), setup.process);
    ASSERT_EQ(list.Count(), 2);
    const std::wstring dayCell = L"Dnešní " + Utf16(FallDayText(today));
    EXPECT_EQ(list.Cell(0, 0), L"Dnešní " + Utf16(FallDayText(today - 1)));
    const std::wstring notYet = TodaysLine();
    EXPECT_EQ(notYet, TodayLineNow());
    EXPECT_NE(notYet.find(Utf16(FallDayText(today))), std::wstring::npos) << Utf8(notYet);

    HWND other = CreateWindowExW(0, L"Static", L"jiné okno", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }, 5));
    KeepDay(today, 8, 100);
    KeepDay(today, 11, 200);
    ToTheFront();
    EXPECT_TRUE(WaitUntil([&] { return list.Count() == 4; }, 5)) << "today's falls are not listed";
    EXPECT_TRUE(WaitUntil([&] { return TodaysLine() != notYet; }, 5)) << Utf8(TodaysLine());
    EXPECT_EQ(TodaysLine(), TodayLineNow());
    EXPECT_NE(TodaysLine().find(L" 11 "), std::wstring::npos) << Utf8(TodaysLine());
    int days = 0;
    for (int row = 0; row < list.Count(); ++row) days += list.Cell(row, 0) == dayCell;
    EXPECT_EQ(days, 2);
    DestroyWindow(other);
    EXPECT_EQ(Close(), 0);
}

// The page's controls as the dialog makes them, here in this process: the
// text each one shows measured in the font it was given.
class FallsPageHere {
public:
    explicit FallsPageHere(Language language)
        : form(GetModuleHandleW(nullptr), std::string(), std::string(), language) {
        form.ReadFalls();
    }
    ~FallsPageHere() {
        // The form's end posts a quit message to this thread, which is no dialog's.
        MSG quit;
        DestroyWindow(form.window);
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    HWND Page() const { return form.pages[kFallsPage]; }
    HWND Control(const char* name) const { return GetDlgItem(Page(), SetupControlId(name)); }
    HWND Notebook() const { return form.TabbedNotebook1; }
    static std::wstring Cell(HWND list, int item, int column) {
        wchar_t text[256] = L"";
        LVITEMW cell{};
        cell.iSubItem = column;
        cell.pszText = text;
        cell.cchTextMax = 256;
        SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&cell));
        return text;
    }
    static std::wstring Heading(HWND list, int column) {
        wchar_t text[256] = L"";
        LVCOLUMNW heading{};
        heading.mask = LVCF_TEXT;
        heading.pszText = text;
        heading.cchTextMax = 256;
        SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&heading));
        return text;
    }

private:
    TForm1 form;
};

// In Czech and in English, with today's fall played (its line at its
// longest, a best of two digits) and not: every button's caption inside its
// frame, every label's text, wrapped as the system wraps it, inside its box
// and its box inside the page, each column's heading and cells inside the
// column (the day's "Dnešní 2026-12-18" and 31 opponents' "30 (Esc)"
// among them), the columns inside the list and the five tabs in one row.
TEST_F(SetupFalls, EveryTextOfThePageFitsItsControlInCzechAndEnglish) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                       ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const int64_t today = FallDayOf(static_cast<int64_t>(std::time(nullptr)));
    Keep(31, 30, true, 1797600000);
    KeepDay(today - 1, 30, 80000);
    for (const bool played : {false, true}) {
        if (played) KeepDay(today, 29, 100);
        for (const Language language : {Language::Czech, Language::English}) {
            SCOPED_TRACE(std::string(played ? "played, " : "not played, ") + kLanguageCodes[static_cast<int>(language)]);
            const FallsPageHere here(language);
            EXPECT_EQ(TextOf(here.Control("Label12")), TodayLineNow(language));
            RECT page;
            GetClientRect(here.Page(), &page);
            for (const SetupControl& row : kSetupControls) {
                if (row.page != kFallsPage) continue;
                SCOPED_TRACE(row.name);
                HWND control = here.Control(row.name);
                ASSERT_NE(control, nullptr);
                RECT box;
                GetClientRect(control, &box);
                const std::wstring text = TextOf(control);
                if (row.kind == ControlKind::Button) {
                    const SIZE size = TextSize(control, text);
                    EXPECT_LE(size.cx + 10, box.right) << Utf8(text);
                    EXPECT_LE(size.cy + 4, box.bottom) << Utf8(text);
                }
                if (row.kind == ControlKind::Label) {
                    const SIZE size = TextSize(control, text, box.right);
                    EXPECT_LE(size.cx, box.right) << Utf8(text);
                    EXPECT_LE(size.cy, box.bottom) << Utf8(text);
                    EXPECT_LE(RectInParent(control).right, page.right) << Utf8(text);
                }
            }
            HWND list = here.Control("ListView1");
            ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), played ? 3 : 2);
            const std::wstring dayWord = language == Language::Czech ? L"Dnešní " : L"Today ";
            EXPECT_EQ(FallsPageHere::Cell(list, 0, 0), dayWord + Utf16(FallDayText(today - 1)));
            RECT listBox;
            GetClientRect(list, &listBox);
            int columns = 0;
            for (int column = 0; column < 3; ++column) {
                const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
                columns += width;
                std::vector<std::wstring> texts{FallsPageHere::Heading(list, column)};
                for (int item = 0; item < SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); ++item)
                    texts.push_back(FallsPageHere::Cell(list, item, column));
                for (const std::wstring& text : texts)
                    EXPECT_LE(TextSize(list, text).cx + 12, width) << Utf8(text);
            }
            EXPECT_LE(columns, listBox.right);
            EXPECT_EQ(SendMessageW(here.Notebook(), TCM_GETROWCOUNT, 0, 0), 1);
        }
    }
}

struct FoundBox {
    DWORD process;
    HWND window;
};

// EnumWindows meets only top-level windows: the pages are the form's children.
BOOL CALLBACK FindTopDialogOf(HWND hwnd, LPARAM data) {
    auto* found = reinterpret_cast<FoundBox*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == found->process && ClassOf(hwnd) == L"#32770" && IsWindowVisible(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The save dialog's field for the file's name: its combo box (cmb13), which
// the Explorer style has, or the old style's edit control (edt1).
HWND FileNameField(HWND dialog) {
    const int edt1 = 0x480, cmb13 = 0x47c;
    HWND combo = GetDlgItem(dialog, cmb13);
    return combo ? combo : GetDlgItem(dialog, edt1);
}

BOOL CALLBACK DescribeChild(HWND hwnd, LPARAM data) {
    *reinterpret_cast<std::string*>(data) += " " + Utf8(ClassOf(hwnd)) + "#" + std::to_string(GetDlgCtrlID(hwnd));
    return TRUE;
}

// What dialogs the process shows, for a failure's message.
std::string DialogsOf(DWORD process) {
    FoundBox box{process, nullptr};
    EnumWindows(FindTopDialogOf, reinterpret_cast<LPARAM>(&box));
    if (!box.window) return "none";
    std::string children = Utf8(TextOf(box.window)) + ":";
    EnumChildWindows(box.window, DescribeChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

class SetupFallsSave : public SetupFalls {
protected:
    // Save pressed on the chosen fall: the system's dialog, found and waited for.
    HWND AskToSave() {
        PressButton(kIdButton3);
        FoundBox box{setup.id, nullptr};
        WaitUntil([&] {
            box.window = nullptr;
            EnumWindows(FindTopDialogOf, reinterpret_cast<LPARAM>(&box));
            return box.window != nullptr && box.window != form && FileNameField(box.window) != nullptr;
        }, 20);
        return box.window;
    }
    bool Gone(HWND dialog) {
        return WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10);
    }
};

// The save dialog offers the fall's own name; what the player types there
// (here a folder with blanks and Czech letters, and a name without its
// extension) gets the fall's bytes unchanged, and the note says where.
TEST_F(SetupFallsSave, SaveWritesTheChosenFallWhereThePlayerSaysByteForByte) {
    Keep(4, 3, false, 1797600000);
    const KeptFall chosen = Keep(6, 14, true, 1797600300, 2000, true);
    const std::string folder = work / "Uložené pády hráče";
    CreateDirectoryW(Utf16(folder).c_str(), nullptr);
    Start();
    ShowFallsPage();
    RemoteList list(Item(kIdListView1), setup.process);
    ASSERT_EQ(list.Count(), 2);
    ASSERT_EQ(list.Chosen(), 0);

    HWND dialog = AskToSave();
    ASSERT_NE(dialog, nullptr) << "no save dialog: " << DialogsOf(setup.id);
    EXPECT_EQ(TextOf(dialog), L"Uložit do souboru");
    HWND field = FileNameField(dialog);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(field) == Utf16(chosen.name); }, 5))
        << Utf8(TextOf(field)) << " in " << DialogsOf(setup.id);
    // Cancelled: nothing is written and the note stays.
    const std::wstring noteBefore = Note();
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Gone(dialog));
    EXPECT_EQ(Note(), noteBefore);
    EXPECT_TRUE(FolderNames(folder).empty());

    dialog = AskToSave();
    ASSERT_NE(dialog, nullptr) << "no save dialog the second time";
    const std::string typed = folder + "\\můj nejlepší pád";
    SendMessageW(FileNameField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Utf16(typed).c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(dialog)) << "the save dialog stayed";
    const std::string saved = typed + ".kdfall";
    ASSERT_TRUE(WaitUntil([&] { return PathExists(saved); }, 10)) << FolderNames(folder).size();
    const std::string bytes = ReadFileText(saved);
    EXPECT_EQ(bytes, std::string(chosen.bytes.begin(), chosen.bytes.end()));
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"můj nejlepší pád.kdfall"});
    EXPECT_TRUE(WaitUntil([&] { return Note() != noteBefore; }, 5));
    EXPECT_EQ(Note(), Utf16("Pád je uložen v souboru " + saved + "."));
    EXPECT_EQ(Close(), 0);
}

// Copy puts the site's address and the fall's base64url on the clipboard and
// says so; a native fall of many steps makes a link too long for a chat,
// which the note says with its length.
TEST_F(SetupFalls, CopyPutsTheFallsLinkOnTheClipboard) {
    const KeptFall small = Keep(4, 25, false, 1797600000, 3600, false);
    const KeptFall large = Keep(4, 2, false, 1797600060, 20000, true);
    Start();
    ShowFallsPage();
    RemoteList list(Item(kIdListView1), setup.process);
    ASSERT_EQ(list.Count(), 2);
    const struct {
        const KeptFall* fall;
        int row;
    } rows[] = {{&small, 0}, {&large, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fall->name);
        EmptyTheClipboard();
        list.Choose(row.row);
        PressButton(kIdButton4);
        const std::string link = std::string(FallSiteAddress()) + "#" + FallLinkFragment(row.fall->bytes);
        EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == Utf16(link); }, 10))
            << "the clipboard holds " << Utf8(ClipboardText()).substr(0, 80);
        std::vector<uint8_t> back;
        EXPECT_EQ(FallBytesFromLink(link, &back), FallError::None);
        EXPECT_EQ(back, row.fall->bytes);
        const std::wstring said = Utf16(FallLinkNote(link.size(), Language::Czech));
        EXPECT_TRUE(WaitUntil([&] { return Note() == said; }, 5)) << Utf8(Note());
    }
    EXPECT_NE(Note(), Utf16(PlayerText(TextId::FallsLinkCopied))) << "the long link was not said to be long";
    EXPECT_EQ(Close(), 0);
}

}  // namespace
