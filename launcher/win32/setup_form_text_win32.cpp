// The setup dialog's fonts and its text helpers; see setup_form_text_win32.h.
// The fonts keep the old dialog's "MS Sans Serif" wherever it can show the
// Czech texts, and fall back on its TrueType successor everywhere else.
#include "launcher/win32/setup_form_text_win32.h"

#include <vector>

#include "launcher/setup_layout.h"
#include "platform/win32/utf16.h"

namespace {

// Every letter the dialog's texts need beyond ASCII.
const wchar_t kCzechLetters[] = L"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";

bool RangesHold(const GLYPHSET* glyphs, wchar_t letter) {
    for (DWORD i = 0; i < glyphs->cRanges; ++i) {
        const WCRANGE& range = glyphs->ranges[i];
        if (letter >= range.wcLow && letter < range.wcLow + range.cGlyphs) return true;
    }
    return false;
}

bool FontHasLetters(HDC dc, const wchar_t* letters) {
    const DWORD size = GetFontUnicodeRanges(dc, nullptr);
    if (size == 0) return false;
    std::vector<BYTE> buffer(size);
    GLYPHSET* glyphs = reinterpret_cast<GLYPHSET*>(buffer.data());
    if (GetFontUnicodeRanges(dc, glyphs) == 0) return false;
    for (const wchar_t* c = letters; *c; ++c) {
        if (!RangesHold(glyphs, *c)) return false;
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

}  // namespace

SetupFonts MakeSetupFonts(int dpi) {
    return {MakeFont(kFontHeight, dpi, false), MakeFont(kTitleFontHeight, dpi, true),
            MakeFont(kButtonFontHeight, dpi, false)};
}

void DeleteSetupFonts(const SetupFonts& fonts) {
    DeleteObject(fonts.normal);
    DeleteObject(fonts.title);
    DeleteObject(fonts.button);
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

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

std::wstring JoinLines(const char* const* lines, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0) joined += "\r\n";
        joined += lines[i];
    }
    return Utf16(joined);
}
