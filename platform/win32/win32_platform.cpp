// The Win32 backend of the platform layer: Kelvadro on Windows, where every
// call of platform.h is the system call it was shaped after.
//
// What it is: the window class and the popup window, whose real window
// messages go straight to the game's window procedure (platform.h's message
// values are the Windows ones, and the handles are the system's handles under
// platform.h's pointer types); GetMessage's loop, in which the system itself
// sends WM_PAINT whenever the window is invalid and the queue is empty (as
// PeekMessage and a wait, so that the game controllers are read while it
// waits too: win32_gamepads.cpp); the device context, ChoosePixelFormat/SetPixelFormat and WGL; the registry's
// display settings (ENUM_REGISTRY_SETTINGS) and ChangeDisplaySettings with
// and without CDS_FULLSCREEN; the performance counter; sndPlaySound with
// SND_ASYNC; message boxes through the wide-character calls, so the
// Czech texts show right whatever the machine's ANSI code page; and the
// player's language from GetUserPreferredUILanguages; the last word before
// a crash from SetUnhandledExceptionFilter.
//
// Limits: one window class with one window procedure, as the game registers;
// display records carry only the fields of DisplayMode (bits per pixel, size
// and refresh rate), in the 148-byte form of the record.
//
// Dependencies: user32, gdi32, opengl32 and winmm, all parts of Windows;
// XInput when it is there (win32_gamepads.cpp).
// WinMain, the program's entry point, is the program's own (programs/).
#include <windows.h>
#include <mmsystem.h>

#include <cstddef>
#include <ctime>

#include "platform/platform.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_gamepads.h"

namespace {

PlatformWindowProc gameWindowProc = nullptr;
// The window made last, which the game controllers' keys go to.
HWND gameWindow = nullptr;
// The message GetMessage fetched last, so dispatching it keeps its time and
// cursor position, which PlatformMessage does not carry.
MSG lastMessage{};

// The 148-byte display record: the form without the two panning fields.
constexpr WORD kDisplayRecordSize = offsetof(DEVMODEA, dmPanningWidth);
static_assert(kDisplayRecordSize == 148, "the display record's short form is 148 bytes");
constexpr DWORD kDisplayFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;

HWND Hwnd(PlatformWindow* window) { return reinterpret_cast<HWND>(window); }
PlatformWindow* Window(HWND hwnd) { return reinterpret_cast<PlatformWindow*>(hwnd); }
HDC Hdc(PlatformDC* dc) { return reinterpret_cast<HDC>(dc); }
HGLRC Hglrc(PlatformGLContext* context) { return reinterpret_cast<HGLRC>(context); }

LRESULT CALLBACK GameWindowThunk(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return gameWindowProc(Window(hwnd), message, wparam, lparam);
}

MSG MsgOf(const PlatformMessage* msg) {
    if (lastMessage.hwnd == Hwnd(msg->window) && lastMessage.message == msg->message &&
        lastMessage.wParam == msg->wparam && lastMessage.lParam == msg->lparam) {
        return lastMessage;
    }
    MSG m{};
    m.hwnd = Hwnd(msg->window);
    m.message = msg->message;
    m.wParam = msg->wparam;
    m.lParam = msg->lparam;
    return m;
}

PIXELFORMATDESCRIPTOR SystemPixelFormat(const PixelFormatDescriptor& pfd) {
    PIXELFORMATDESCRIPTOR p{};
    p.nSize = pfd.size;
    p.nVersion = pfd.version;
    p.dwFlags = pfd.flags;
    p.iPixelType = pfd.pixelType;
    p.cColorBits = pfd.colorBits;
    p.cRedBits = pfd.redBits;
    p.cRedShift = pfd.redShift;
    p.cGreenBits = pfd.greenBits;
    p.cGreenShift = pfd.greenShift;
    p.cBlueBits = pfd.blueBits;
    p.cBlueShift = pfd.blueShift;
    p.cAlphaBits = pfd.alphaBits;
    p.cAlphaShift = pfd.alphaShift;
    p.cAccumBits = pfd.accumBits;
    p.cAccumRedBits = pfd.accumRedBits;
    p.cAccumGreenBits = pfd.accumGreenBits;
    p.cAccumBlueBits = pfd.accumBlueBits;
    p.cAccumAlphaBits = pfd.accumAlphaBits;
    p.cDepthBits = pfd.depthBits;
    p.cStencilBits = pfd.stencilBits;
    p.cAuxBuffers = pfd.auxBuffers;
    p.iLayerType = pfd.layerType;
    p.bReserved = pfd.reserved;
    p.dwLayerMask = pfd.layerMask;
    p.dwVisibleMask = pfd.visibleMask;
    p.dwDamageMask = pfd.damageMask;
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// Time.

int64_t PlatformCounterFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

int64_t PlatformCounter() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

int64_t PlatformTimeSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

// ---------------------------------------------------------------------------
// Sound and message boxes.

int PlatformPlaySoundAsync(const char* fileName) {
    return sndPlaySoundW(Utf16(fileName).c_str(), SND_ASYNC) ? 1 : 0;
}

void PlatformErrorBox(const char* text, const char* caption) {
    MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(), MB_OK | MB_ICONERROR);
}

// The first of the user's preferred UI languages, as a tag ("cs-CZ").
const char* PlatformPreferredLanguage() {
    static std::string first;
    first.clear();
    ULONG count = 0, size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return "";
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, &names[0], &size)) return "";
    first = Utf8(names.c_str());  // the list's first name ends at its first NUL
    return first.c_str();
}

// ---------------------------------------------------------------------------
// Windows and the message loop.

bool PlatformRegisterWindowClass(const char* className, PlatformWindowProc proc) {
    gameWindowProc = proc;
    const std::wstring name = Utf16(className);
    WNDCLASSW windowClass{};
    windowClass.style = 0;
    windowClass.lpfnWndProc = GameWindowThunk;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = CreateSolidBrush(RGB(0, 0, 0));  // lives as long as the class
    windowClass.lpszClassName = name.c_str();
    return RegisterClassW(&windowClass) != 0;
}

PlatformWindow* PlatformCreateWindow(const char* className, const char* title, int x, int y,
                                     int width, int height) {
    HWND hwnd = CreateWindowExW(0, Utf16(className).c_str(), Utf16(title).c_str(), WS_POPUP, x, y,
                                width, height, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
    if (hwnd) gameWindow = hwnd;
    return Window(hwnd);
}

void PlatformRaiseWindow(PlatformWindow* window) {
    SetWindowPos(Hwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void PlatformShowWindowMaximized(PlatformWindow* window) {
    ShowWindow(Hwnd(window), SW_SHOWMAXIMIZED);
}

void PlatformMinimizeWindow(PlatformWindow* window) { ShowWindow(Hwnd(window), SW_MINIMIZE); }

void PlatformUpdateWindow(PlatformWindow* window) { UpdateWindow(Hwnd(window)); }

void PlatformInvalidateWindow(PlatformWindow* window) {
    InvalidateRect(Hwnd(window), nullptr, FALSE);
}

void PlatformShowCursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

// The desktop's game shows its end picture as it is: its keys say enough.
void PlatformEndScreenClosable(PlatformWindow*, const char*) {}

// GetMessage's wait, with the controllers read whenever they are due.
bool PlatformGetMessage(PlatformMessage* msg) {
    MSG m{};
    for (;;) {
        const DWORD nextReading = Win32PollGamepads(gameWindow);
        if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) break;
        MsgWaitForMultipleObjectsEx(0, nullptr, nextReading, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    lastMessage = m;
    msg->window = Window(m.hwnd);
    msg->message = m.message;
    msg->wparam = m.wParam;
    msg->lparam = m.lParam;
    Win32GamepadKeyDelivered(m.message, m.wParam);
    return m.message != WM_QUIT;
}

void PlatformTranslateMessage(const PlatformMessage* msg) {
    const MSG m = MsgOf(msg);
    TranslateMessage(&m);
}

intptr_t PlatformDispatchMessage(const PlatformMessage* msg) {
    const MSG m = MsgOf(msg);
    return DispatchMessageW(&m);
}

intptr_t PlatformDefWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wparam,
                               intptr_t lparam) {
    return DefWindowProcW(Hwnd(window), message, wparam, lparam);
}

void PlatformPostMessage(PlatformWindow* window, uint32_t message, uintptr_t wparam,
                         intptr_t lparam) {
    PostMessageW(Hwnd(window), message, wparam, lparam);
}

void PlatformPostQuitMessage(int exitCode) { PostQuitMessage(exitCode); }

// ---------------------------------------------------------------------------
// Device context, pixel format and OpenGL rendering context.

PlatformDC* PlatformGetDC(PlatformWindow* window) {
    return reinterpret_cast<PlatformDC*>(GetDC(Hwnd(window)));
}

void PlatformReleaseDC(PlatformWindow* window, PlatformDC* dc) { ReleaseDC(Hwnd(window), Hdc(dc)); }

int PlatformChoosePixelFormat(PlatformDC* dc, const PixelFormatDescriptor* pfd) {
    const PIXELFORMATDESCRIPTOR request = SystemPixelFormat(*pfd);
    return ChoosePixelFormat(Hdc(dc), &request);
}

bool PlatformSetPixelFormat(PlatformDC* dc, int format, const PixelFormatDescriptor* pfd) {
    const PIXELFORMATDESCRIPTOR request = SystemPixelFormat(*pfd);
    return SetPixelFormat(Hdc(dc), format, &request) != FALSE;
}

PlatformGLContext* PlatformCreateGLContext(PlatformDC* dc) {
    return reinterpret_cast<PlatformGLContext*>(wglCreateContext(Hdc(dc)));
}

bool PlatformMakeCurrent(PlatformDC* dc, PlatformGLContext* context) {
    return wglMakeCurrent(Hdc(dc), Hglrc(context)) != FALSE;
}

void PlatformDeleteGLContext(PlatformGLContext* context) {
    if (context) wglDeleteContext(Hglrc(context));
}

void PlatformSwapBuffers(PlatformDC* dc) { SwapBuffers(Hdc(dc)); }

// ---------------------------------------------------------------------------
// Display settings of the primary display.

bool PlatformReadDesktopMode(DisplayMode* mode) {
    DEVMODEA record{};
    record.dmSize = kDisplayRecordSize;
    if (!EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &record)) return false;
    mode->size = kDisplayRecordSize;
    mode->driverExtra = 0;
    mode->fields = record.dmFields & kDisplayFields;
    mode->bitsPerPel = record.dmBitsPerPel;
    mode->pelsWidth = record.dmPelsWidth;
    mode->pelsHeight = record.dmPelsHeight;
    mode->displayFrequency = record.dmDisplayFrequency;
    return true;
}

namespace {

void (*volatile lastWordToSay)() = nullptr;

// An exception nobody caught: the last word, then the system's own way on
// (its report, the end with the exception's code).
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS*) {
    if (void (*say)() = lastWordToSay) {
        lastWordToSay = nullptr;
        say();
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void PlatformOnFatalEnd(void (*lastWord)()) {
    lastWordToSay = lastWord;
    SetUnhandledExceptionFilter(lastWord ? OnUnhandledException : nullptr);
}

int32_t PlatformChangeDisplayMode(const DisplayMode* mode, uint32_t flags) {
    DEVMODEA record{};
    record.dmSize = kDisplayRecordSize;
    record.dmDriverExtra = 0;
    record.dmFields = mode->fields & kDisplayFields;
    record.dmBitsPerPel = mode->bitsPerPel;
    record.dmPelsWidth = mode->pelsWidth;
    record.dmPelsHeight = mode->pelsHeight;
    record.dmDisplayFrequency = mode->displayFrequency;
    return ChangeDisplaySettingsA(&record, flags);
}
