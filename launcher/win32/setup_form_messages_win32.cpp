// TForm1's window procedures and the routing of its messages. The form's own
// procedure and the pages' dialog procedure hand every command and
// notification of the controls to one handler, wherever the control lies:
// "Nová hra" pressed, Enter, the spin edit's text settled when it loses the
// focus and stepped by its arrows, another tab chosen, the falls page's
// buttons, and on its list another row chosen or a row double-clicked. The pages also draw
// the title label in the layout's colour and keep the memos white on any
// page background. Closing the window takes the controls' values for
// FormDestroy and ends Run.
#include "launcher/win32/setup_form_win32.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <string>

#include "launcher/setup_controls.h"
#include "platform/win32/utf16.h"

namespace {

const COLORREF kTitleTextColour = RGB(kTitleColour.red, kTitleColour.green, kTitleColour.blue);

bool IsTableControlOfKind(int id, ControlKind kind) { return IsTableControl(id) && SpecOf(id).kind == kind; }

void DrawTitleLabel(const DRAWITEMSTRUCT* item) {
    RECT rect = item->rcItem;
    DrawThemeParentBackground(item->hwndItem, item->hDC, &rect);
    const std::wstring text = WindowText(item->hwndItem);
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, kTitleTextColour);
    DrawTextW(item->hDC, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

// WM_DRAWITEM on a page: only the title label is drawn by its owner.
INT_PTR DrawPageItem(WPARAM wparam, LPARAM lparam) {
    if (!IsTableControlOfKind(static_cast<int>(wparam), ControlKind::TitleLabel)) return FALSE;
    DrawTitleLabel(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    return TRUE;
}

// WM_CTLCOLORSTATIC on a page: a read-only memo keeps a field's colours.
INT_PTR MemoColours(WPARAM wparam, LPARAM lparam) {
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
    if (!IsTableControlOfKind(id, ControlKind::Memo)) return FALSE;
    HDC dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace

LRESULT TForm1::HandleCommand(WPARAM wparam, LPARAM) {
    const int id = LOWORD(wparam), code = HIWORD(wparam);
    if (id == kIdButton1 && code == BN_CLICKED) Button1Click();
    if (id == kIdButton2 && code == BN_CLICKED) Button2Click();
    if (id == kIdButton3 && code == BN_CLICKED) Button3Click();
    if (id == kIdButton4 && code == BN_CLICKED) Button4Click();
    if (id == kIdButton5 && code == BN_CLICKED) Button5Click();
    if (id == kIdButton6 && code == BN_CLICKED) Button6Click();
    HandleDialogKey(id);
    if (id == kIdSpinEdit1 && code == EN_KILLFOCUS) SettleSpinEdit1();
    if (id == kIdSpinEdit1 && code == EN_CHANGE) FollowSpinEdit1();
    return 0;
}

LRESULT TForm1::HandleNotify(const NMHDR* header) {
    if (header->idFrom == kIdNotebook && header->code == TCN_SELCHANGE) {
        ShowPage(PageShown());
        return 0;
    }
    if (header->idFrom == kIdListView1 && header->code == LVN_ITEMCHANGED) {
        EnableFallsButtons();
        return 0;
    }
    // A double click on a row (Enter comes as IDOK, see HandleDialogKey).
    if (header->idFrom == kIdListView1 && header->code == LVN_ITEMACTIVATE) {
        Button2Click();
        return 0;
    }
    if (header->idFrom == kIdSpinEdit1Arrows && header->code == UDN_DELTAPOS) {
        StepSpinEdit1(reinterpret_cast<const NMUPDOWN*>(header)->iDelta);
        return 1;
    }
    return 0;
}

// The field left: its text becomes what the shared rule makes of it.
void TForm1::SettleSpinEdit1() {
    HWND field = Control(kIdSpinEdit1);
    const std::string text = Utf8(WindowText(field));
    const std::string settled = SpinTextAfterFocusLoss(text, kOpponentsMin, kOpponentsMax);
    if (settled != text) SetSpinText(settled);
}

// The arrows' own count follows the text typed.
void TForm1::FollowSpinEdit1() {
    const int value = SpinValueOfText(Utf8(WindowText(Control(kIdSpinEdit1))), kOpponentsMin, kOpponentsMax);
    SendMessageW(Control(kIdSpinEdit1Arrows), UDM_SETPOS32, 0, value);
}

// The arrows step the text by the shared rule; the control's own count is
// only kept in step with it (FollowSpinEdit1), so the arrows' own change is
// refused.
void TForm1::StepSpinEdit1(int delta) {
    const std::string text = Utf8(WindowText(Control(kIdSpinEdit1)));
    SetSpinText(SpinTextAfterStep(text, delta > 0 ? 1 : -1, kOpponentsMin, kOpponentsMax));
    SendMessageW(Control(kIdSpinEdit1), EM_SETSEL, 0, -1);
}

LRESULT TForm1::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND: return HandleCommand(wparam, lparam);
        case WM_NOTIFY: return HandleNotify(reinterpret_cast<const NMHDR*>(lparam));
        case WM_ACTIVATE: HandleActivate(wparam); return 0;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_DESTROY:
            closingChoices = Choices();
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

// The form's procedure: the form is handed over at WM_NCCREATE and kept in
// the window's user data, and `window` is set before any other message.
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
        case WM_DRAWITEM: return DrawPageItem(wparam, lparam);
        case WM_CTLCOLORSTATIC: return MemoColours(wparam, lparam);
        default: return FALSE;
    }
}
