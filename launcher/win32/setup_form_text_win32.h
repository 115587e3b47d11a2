// The setup dialog's text on screen: its three fonts, chosen so that every
// Czech letter shows whatever the system's code page; the size a caption
// takes in one of them; and the two ways text goes between the dialog and a
// window (a window's text read whole, a memo's lines joined for an edit
// control).
#pragma once

#include <windows.h>

#include <string>

// The layout table's three fonts (launcher/setup_layout.h) at one DPI.
struct SetupFonts {
    HFONT normal;
    HFONT title;   // Label3's, bold
    HFONT button;  // Button1's
};

// Made at the DPI; DeleteSetupFonts gives them back to the system.
SetupFonts MakeSetupFonts(int dpi);
void DeleteSetupFonts(const SetupFonts& fonts);

// The size the text takes in the font, as drawn on the window.
SIZE TextSize(HWND hwnd, HFONT font, const std::wstring& text);
// The window's whole text.
std::wstring WindowText(HWND hwnd);
// UTF-8 lines as one UTF-16 text, the lines ended as an edit control wants.
std::wstring JoinLines(const char* const* lines, int count);
