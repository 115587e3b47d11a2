// TForm1's controls, each made of the system's own from its row of the layout
// table (launcher/setup_layout.h): a table here says how each kind of control
// is made (its window class, styles, font and size), and the form makes the
// notebook, its five pages and every row of the table, in the table's order.
// The controls keep the layout's positions and sizes scaled with the DPI;
// where the system's control would choose its own outer size (the drop-down
// box, the spin edit), it is put back to the layout's.
//
// Each page is a child dialog over the tab control's display area, as
// property sheets are built, so the current visual style draws the tab's body
// behind the controls. The pages lie above the tab control in the Z order,
// which clips them out of its painting.
#include "launcher/win32/setup_form_win32.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <string>
#include <string_view>

#include "platform/win32/utf16.h"

namespace {

const int kComboListItems = 5;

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
// and whether it takes the layout's size, its caption's (a label the table
// gives no size), or the layout's with room for its open list.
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
    {ControlKind::List, WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
     WS_EX_CLIENTEDGE, FontRole::Normal, Sizing::Layout},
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

DWORD StyleOf(const ControlKindRow& row, const SetupControl& spec) {
    DWORD style = WS_CHILD | WS_VISIBLE | row.style;
    if (spec.kind == ControlKind::Memo) style |= MemoStyle(spec.memoFlags);
    return style;
}

// Whether the memo's text, as the edit control wraps it in its font, has
// more lines than the memo shows.
bool LongerThanItsMemo(HWND memo) {
    RECT area{};
    SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    HDC dc = GetDC(memo);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(memo, dc);
    const LRESULT lines = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    return lines * metrics.tmHeight > area.bottom - area.top;
}

HFONT FontOf(FontRole role, const SetupFonts& fonts) {
    return role == FontRole::Title ? fonts.title : role == FontRole::Button ? fonts.button : fonts.normal;
}

// The outer size the kind takes: the layout's (already scaled), its
// caption's in its font, or the layout's with room for the open list.
SIZE SizeOf(const ControlKindRow& row, SIZE layout, HWND parent, HFONT font, const std::wstring& caption) {
    if (row.sizing == Sizing::Caption && layout.cx == 0) return TextSize(parent, font, caption);
    if (row.sizing == Sizing::WithOpenList) layout.cy *= kComboListItems + 2;
    return layout;
}

}  // namespace

void TForm1::BuildControls() {
    BuildNotebook();
    for (int page = 0; page < kDialogPageCount; ++page) BuildPage(page);
    // Below the pages, so they are not painted over by it.
    SetWindowPos(TabbedNotebook1, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Panel1 is the strip below the notebook, of the form's own colour.
    Button1 = MakeControl(kPanelPage, SetupControlIndex("Button1"));
    ShowPage(0);
}

// The tab control with a tab for each page's caption.
void TForm1::BuildNotebook() {
    TabbedNotebook1 = CreateWindowExW(0, WC_TABCONTROLW, L"",
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0,
                                      Scale(kFormWidth), Scale(kNotebookHeight), window,
                                      reinterpret_cast<HMENU>(kIdNotebook), instance, nullptr);
    SendMessageW(TabbedNotebook1, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.normal), FALSE);
    for (int page = 0; page < kDialogPageCount; ++page) {
        std::wstring caption = Utf16(PlayerText(kDialogPageTexts[page], language));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = &caption[0];
        SendMessageW(TabbedNotebook1, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
    }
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

// The control of the table's row, on its page or on Panel1, identified by
// its row (kIdFirstControl onwards).
HWND TForm1::MakeControl(int page, int index) {
    const SetupControl& spec = kSetupControls[index];
    const char* text = CaptionIn(spec, language);
    const std::wstring caption = text ? Utf16(text) : std::wstring();
    HWND parent = page == kPanelPage ? window : pages[page];
    int x = 0, y = 0;
    PagePosition(spec, &x, &y);
    if (page == kPanelPage) y += kNotebookHeight;
    const ControlKindRow& row = RowOf(spec.kind);
    const HFONT font = FontOf(row.font, fonts);
    const SIZE size = SizeOf(row, SIZE{Scale(spec.width), Scale(spec.height)}, parent, font, caption);
    const HMENU menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdFirstControl + index));
    auto make = [&](DWORD style) {
        HWND hwnd = CreateWindowExW(row.exStyle, row.windowClass, caption.c_str(), style, Scale(x), Scale(y),
                                    size.cx, size.cy, parent, menu, instance, nullptr);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        FinishControl(spec, hwnd, parent, size.cx, size.cy);
        return hwnd;
    };
    HWND hwnd = make(StyleOf(row, spec));
    // A memo that scrolls where its text is longer is made again with the
    // bar, which the edit control wraps the text beside.
    if (spec.kind == ControlKind::Memo && (spec.memoFlags & kScrollWhenLonger) && LongerThanItsMemo(hwnd)) {
        DestroyWindow(hwnd);
        hwnd = make(StyleOf(row, spec) | WS_VSCROLL);
    }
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
    if (spec.kind == ControlKind::ComboBox) FinishComboBox(spec, hwnd);
    if (spec.kind == ControlKind::SpinEdit) FinishSpinEdit(spec, hwnd, parent, w, h);
    if (spec.kind == ControlKind::List) FinishFallsList(hwnd);
}

void TForm1::FinishComboBox(const SetupControl& spec, HWND hwnd) {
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

// The field with its up-down arrows beside it, which step within the row's range.
void TForm1::FinishSpinEdit(const SetupControl& spec, HWND hwnd, HWND parent, int w, int h) {
    HWND arrows = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                  WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0,
                                  0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdSpinEdit1Arrows)),
                                  instance, nullptr);
    SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd), 0);
    SendMessageW(arrows, UDM_SETRANGE32, spec.min, spec.max);
    // The arrows overlap a sunken field's border; the pair keeps the
    // old spin edit's outer size all the same.
    RECT field, pair;
    GetWindowRect(hwnd, &field);
    GetWindowRect(arrows, &pair);
    const int shortfall = (field.left + w) - pair.right;
    if (shortfall == 0) return;
    SetWindowPos(hwnd, nullptr, 0, 0, field.right - field.left + shortfall, h,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&pair), 2);
    SetWindowPos(arrows, nullptr, pair.left + shortfall, pair.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
