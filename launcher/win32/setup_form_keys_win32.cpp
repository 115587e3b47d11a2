// TForm1's keyboard: which page the notebook shows, and where the focus goes.
// Tab and Shift+Tab follow the old dialog's order from a table of their own
// (the pages lie above the tab control in the Z order, so the system's walk
// would not): the notebook, the controls of the page shown that take the
// focus, in the layout table's order (those enabled), then "Nová hra".
// Ctrl+Tab and Ctrl+Shift+Tab turn the pages. Enter presses the button that
// has the focus, and on the list of falls watches the chosen one; Escape does
// nothing. The focus comes back to where it was when the dialog is activated
// again, and the falls page, when it is shown, is read again then: a game
// that has just ended may have kept a new fall.
#include "launcher/win32/setup_form_win32.h"

#include <commctrl.h>

#include <vector>

void TForm1::ShowPage(int page) {
    // A control on the page going away hands the focus to the notebook.
    HWND focus = GetFocus();
    for (int i = 0; i < kDialogPageCount; ++i) {
        if (i != page && focus && IsChild(pages[i], focus)) SetFocus(TabbedNotebook1);
    }
    SendMessageW(TabbedNotebook1, TCM_SETCURSEL, page, 0);
    if (page == kFallsPage) ReadFalls();
    for (int i = 0; i < kDialogPageCount; ++i) ShowWindow(pages[i], i == page ? SW_SHOW : SW_HIDE);
}

int TForm1::PageShown() const { return static_cast<int>(SendMessageW(TabbedNotebook1, TCM_GETCURSEL, 0, 0)); }

std::vector<HWND> TForm1::TabStops() const {
    std::vector<HWND> stops{TabbedNotebook1};
    const int page = PageShown();
    for (int index = 0; index < kSetupControlCount; ++index) {
        const SetupControl& spec = kSetupControls[index];
        if (spec.page != page || !TakesFocus(spec)) continue;
        HWND control = Control(kIdFirstControl + index);
        if (IsWindowEnabled(control)) stops.push_back(control);
    }
    stops.push_back(Button1);
    return stops;
}

// The spin edit's text is selected whole, so typing replaces it.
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
        ShowPage((PageShown() + (shift ? kDialogPageCount - 1 : 1)) % kDialogPageCount);
        return true;
    }
    MoveFocus(shift);
    return true;
}

// Enter comes as IDOK: it presses the button that has the focus, and on the
// list of falls it watches the chosen one. Escape (IDCANCEL) does nothing:
// the old dialog had no cancel button.
void TForm1::HandleDialogKey(int id) {
    if (id != IDOK) return;
    HWND focus = GetFocus();
    if (focus == Button1) Button1Click();
    if (focus == Control(kIdListView1) || focus == Control(kIdButton2)) Button2Click();
    if (focus == Control(kIdButton3)) Button3Click();
    if (focus == Control(kIdButton4)) Button4Click();
    if (focus == Control(kIdButton5)) Button5Click();
    if (focus == Control(kIdButton6)) Button6Click();
}

// Back to the control that had the focus, as a dialog does.
void TForm1::HandleActivate(WPARAM wparam) {
    if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) lastFocus = focus;
    } else {
        if (PageShown() == kFallsPage) ReadFalls();
        const bool back = lastFocus && IsWindow(lastFocus) && IsWindowEnabled(lastFocus);
        SetFocus(back ? lastFocus : TabbedNotebook1);
    }
}
