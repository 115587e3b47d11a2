// TForm1's fifth page, "Pády": the kept falls of the player's folder in a
// list view of three columns (date, opponents, tanks), best first, the four
// buttons that act on the chosen one, and today's fall with the line beside
// its button. What is listed, what the note and the line say and what each
// button does are the toolkit-free falls page's (launcher/falls_page.h);
// this file only moves them between it and the system's controls, the
// clipboard and the save dialog.
//
// The page is read whenever it is shown and whenever the dialog is activated
// while it shows (a game that has just ended may have kept a fall); a read
// that finds the folder as it was changes nothing in the list, so what a
// button last said stays in the note and the chosen row stays chosen. The
// line of today's fall is said again at every read: the day may have turned.
#include "launcher/win32/setup_form_win32.h"

#include <commctrl.h>
#include <commdlg.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <vector>

#include "falls/fall_folder.h"
#include "launcher/game_launch.h"
#include "platform/win32/utf16.h"

namespace {

// The columns' widths at 96 DPI: the date, the opponents, the tanks; together
// they fill the list's 473 pixels less its border and a scroll bar.
const TextId kColumnTexts[] = {TextId::FallsColumnDate, TextId::FallsColumnOpponents, TextId::FallsColumnTanks};
const int kColumnWidths[] = {200, 120, 132};

bool SameRows(const FallsPage& a, const FallsPage& b) {
    if (a.folder != b.folder || a.note != b.note || a.rows.size() != b.rows.size()) return false;
    for (size_t i = 0; i < a.rows.size(); ++i) {
        const FallsPageRow &x = a.rows[i], &y = b.rows[i];
        if (x.name != y.name || x.date != y.date || x.opponents != y.opponents || x.tanks != y.tanks) return false;
    }
    return true;
}

// The note's lines as a static control breaks them.
std::wstring NoteText(const std::string& note) {
    std::wstring text;
    for (wchar_t c : Utf16(note)) text += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return text;
}

void SetCell(HWND list, int item, int column, const std::string& text) {
    std::wstring wide = Utf16(text);
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = &wide[0];
    SendMessageW(list, LVM_SETITEMTEXTW, item, reinterpret_cast<LPARAM>(&cell));
}

// The clipboard is another program's for a moment at times; it is asked a
// few times before the copy gives up.
bool OpenClipboardSoon(HWND owner) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(20);
    }
    return false;
}

bool PutOnClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboardSoon(owner)) return false;
    bool put = false;
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory && EmptyClipboard()) {
        void* at = GlobalLock(memory);
        if (at) {
            std::memcpy(at, text.c_str(), bytes);
            GlobalUnlock(memory);
            put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
    }
    // Once the clipboard has it, the memory is the clipboard's.
    if (!put && memory) GlobalFree(memory);
    CloseClipboard();
    return put;
}

// A button's caption without the dots that say it asks something first.
std::wstring TitleOf(TextId text, Language language) {
    std::wstring title = Utf16(PlayerText(text, language));
    while (!title.empty() && (title.back() == L'.' || title.back() == L'\u2026')) title.pop_back();
    return title;
}

}  // namespace

// Report view with whole rows chosen, and the three columns.
void TForm1::FinishFallsList(HWND list) {
    SetWindowTheme(list, L"Explorer", nullptr);
    const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    for (int column = 0; column < 3; ++column) {
        std::wstring caption = Utf16(PlayerText(kColumnTexts[column], language));
        LVCOLUMNW spec{};
        spec.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        spec.fmt = LVCFMT_LEFT;
        spec.cx = Scale(kColumnWidths[column]);
        spec.pszText = &caption[0];
        spec.iSubItem = column;
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&spec));
    }
}

void TForm1::ReadFalls() {
    FallsPage page = ReadFallsPage(FallFolderFromEnvironment(), language);
    if (fallsRead && SameRows(page, fallsPage)) {
        ShowTodayLine();
        return;
    }
    const int chosen = ChosenFall();
    const std::string chosenName = chosen >= 0 ? fallsPage.rows[static_cast<size_t>(chosen)].name : std::string();
    fallsPage = std::move(page);
    fallsRead = true;
    FillFallsList(chosenName);
    SetFallsNote(fallsPage.note);
    ShowTodayLine();
    EnableFallsButtons();
}

// The rows in the page's order; the fall chosen before stays chosen where it
// is still listed, else the best one is.
void TForm1::FillFallsList(const std::string& chosenName) {
    HWND list = Control(kIdListView1);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    int chosen = fallsPage.rows.empty() ? -1 : 0;
    for (size_t i = 0; i < fallsPage.rows.size(); ++i) {
        const FallsPageRow& row = fallsPage.rows[i];
        std::wstring date = Utf16(row.date);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = &date[0];
        const int at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        SetCell(list, at, 1, row.opponents);
        SetCell(list, at, 2, row.tanks);
        if (row.name == chosenName) chosen = at;
    }
    if (chosen >= 0) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, chosen, reinterpret_cast<LPARAM>(&state));
        SendMessageW(list, LVM_ENSUREVISIBLE, chosen, FALSE);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// The chosen row, which is the page's row of the same number; -1 for none.
int TForm1::ChosenFall() const {
    const LRESULT item = SendMessageW(Control(kIdListView1), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    return item >= 0 && static_cast<size_t>(item) < fallsPage.rows.size() ? static_cast<int>(item) : -1;
}

void TForm1::SetFallsNote(const std::string& note) {
    SetWindowTextW(Control(kIdLabel11), NoteText(note).c_str());
}

// Set only when it says something new, so that the page does not flicker
// each time the dialog comes back to the front.
void TForm1::ShowTodayLine() {
    HWND label = Control(kIdLabel12);
    const std::wstring line = Utf16(TodayLine(fallsPage, static_cast<int64_t>(std::time(nullptr)), language));
    if (WindowText(label) != line) SetWindowTextW(label, line.c_str());
}

// The buttons act on the chosen fall: without one they are greyed, and a
// button that had the focus hands it to the list.
void TForm1::EnableFallsButtons() {
    const bool chosen = ChosenFall() >= 0;
    HWND focus = GetFocus();
    for (int id : {kIdButton2, kIdButton3, kIdButton4, kIdButton5}) {
        HWND button = Control(id);
        if (!chosen && focus == button) SetFocus(Control(kIdListView1));
        EnableWindow(button, chosen);
    }
}

void TForm1::Button2Click() {
    const int row = ChosenFall();
    if (row < 0) return;
    StartGameWatching(launcherFolder, FallFileOf(fallsPage, static_cast<size_t>(row)),
                      BuildParameterString(Choices()));
}

void TForm1::Button5Click() {
    const int row = ChosenFall();
    if (row < 0) return;
    StartGameRacing(launcherFolder, FallFileOf(fallsPage, static_cast<size_t>(row)),
                    BuildParameterString(Choices()));
}

void TForm1::Button6Click() { StartGameToday(launcherFolder, BuildParameterString(Choices())); }

// The system's save dialog, starting with the fall's own name; empty when the
// player cancels it.
std::string TForm1::AskWhereToSave(const std::string& name) {
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring start = Utf16(name);
    std::wmemcpy(file.data(), start.c_str(), std::min(start.size(), file.size() - 1));
    const std::wstring extension = Utf16(kFallFileExtension + 1);  // without its dot
    const std::wstring pattern = L"*." + extension;
    // The filter: its name and its pattern, each ended by a NUL, then one more.
    std::wstring filter = Utf16(PlayerText(TextId::PageFalls, language)) + L" (" + pattern + L")";
    filter += L'\0';
    filter += pattern;
    filter += L'\0';
    const std::wstring title = TitleOf(TextId::FallsSave, language);
    OPENFILENAMEW ask{};
    ask.lStructSize = sizeof ask;
    ask.hwndOwner = window;
    ask.lpstrFilter = filter.c_str();
    ask.nFilterIndex = 1;
    ask.lpstrFile = file.data();
    ask.nMaxFile = static_cast<DWORD>(file.size());
    ask.lpstrTitle = title.c_str();
    ask.lpstrDefExt = extension.c_str();
    ask.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&ask)) return std::string();
    return Utf8(file.data());
}

void TForm1::Button3Click() {
    const int row = ChosenFall();
    if (row < 0) return;
    const std::string destination = AskWhereToSave(fallsPage.rows[static_cast<size_t>(row)].name);
    if (destination.empty()) return;
    std::string note;
    SaveFallAs(fallsPage, static_cast<size_t>(row), destination, language, &note);
    SetFallsNote(note);
}

// A clipboard that stays another program's leaves the note as it was: the
// page claims no copy that did not happen.
void TForm1::Button4Click() {
    const int row = ChosenFall();
    if (row < 0) return;
    std::string note;
    const std::string link = FallLinkOf(fallsPage, static_cast<size_t>(row), language, &note);
    if (link.empty()) {
        SetFallsNote(note);
        return;
    }
    if (PutOnClipboard(window, Utf16(link))) SetFallsNote(FallLinkNote(link.size(), language));
}
