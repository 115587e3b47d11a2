// The platform layer: everything the game needs from the operating system, as
// free functions declared once here and implemented once per backend:
// platform/sdl2 for the game on Linux, platform/win32 for Windows,
// platform/web for the browser, and platform/fake, the recording fake, for
// tests. The backend is chosen by what an executable links; game code
// includes only this header.
//
// The calls are shaped after what the game expects of a Windows-like platform:
// a window procedure fed with messages, a message loop that paints whenever
// the queue is empty and the window is invalid, a device context with a pixel
// format, display-settings records, a high-resolution counter and a simple
// asynchronous sound player. Texts are UTF-8.
//
// Every call does what its comment says, or reports that it could not where
// it returns a result. Only these may be left without effect by a backend
// whose system has nothing of the kind: PlatformRaiseWindow and
// PlatformMinimizeWindow (a window system may refuse; a page in a browser
// cannot minimise itself), PlatformTranslateMessage (where key messages come
// already translated), PlatformReleaseDC (where a device context is not a
// resource of its own) and PlatformOnFatalEnd (where a crash ends nothing
// but the program: a page in a browser). A backend may write a diagnostic line on standard
// error when its system refuses it something; what the player is told comes
// from the game, through PlatformErrorBox. The SDL2 and web backends share
// their window and message code (window_core.h). The contract table
// (tests/platform_contract) holds every backend to this header.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Handles. Each backend defines the structs; the game only passes pointers.
struct PlatformWindow;
struct PlatformDC;
struct PlatformGLContext;

// ---------------------------------------------------------------------------
// Messages delivered to the game's window procedure. The values are those of
// the Windows messages of the same names, so a Win32 backend passes its own
// messages straight through.
enum PlatformMessageCode : uint32_t {
    PM_CREATE = 0x0001,
    PM_DESTROY = 0x0002,
    PM_SIZE = 0x0005,       // lparam: width in the low 16 bits, height in the high 16
    PM_ACTIVATE = 0x0006,   // wparam low 16 bits: 0 inactive, 1 active, 2 click-active
    PM_PAINT = 0x000F,
    PM_CLOSE = 0x0010,
    PM_QUIT = 0x0012,
    PM_KEYDOWN = 0x0100,    // wparam: virtual-key code
    PM_KEYUP = 0x0101,
    PM_SYSKEYDOWN = 0x0104, // keys pressed with Alt, and F10
    PM_SYSKEYUP = 0x0105,
    PM_MOUSEMOVE = 0x0200,  // lparam: x low 16 bits, y high 16 bits
    PM_LBUTTONDOWN = 0x0201,
    PM_LBUTTONUP = 0x0202,
    PM_RBUTTONDOWN = 0x0204,
    PM_RBUTTONUP = 0x0205,
};

enum PlatformActivation : uint32_t {
    PA_INACTIVE = 0,
    PA_ACTIVE = 1,
    PA_CLICKACTIVE = 2,
};

struct PlatformMessage {
    PlatformWindow* window;
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};

// A window procedure returns the message result. For PM_CREATE, -1 refuses
// the window; any other value lets it be created.
using PlatformWindowProc = intptr_t (*)(PlatformWindow* window, uint32_t message, uintptr_t wparam,
                                        intptr_t lparam);

// ---------------------------------------------------------------------------
// Pixel format request: the 40-byte descriptor record, field for field.
struct PixelFormatDescriptor {
    uint16_t size;
    uint16_t version;
    uint32_t flags;
    uint8_t pixelType;
    uint8_t colorBits;
    uint8_t redBits, redShift, greenBits, greenShift, blueBits, blueShift;
    uint8_t alphaBits, alphaShift;
    uint8_t accumBits, accumRedBits, accumGreenBits, accumBlueBits, accumAlphaBits;
    uint8_t depthBits;
    uint8_t stencilBits;
    uint8_t auxBuffers;
    uint8_t layerType;
    uint8_t reserved;
    uint32_t layerMask;
    uint32_t visibleMask;
    uint32_t damageMask;
};
static_assert(sizeof(PixelFormatDescriptor) == 40, "the pixel format record is 40 bytes");

enum : uint32_t {
    PFD_FLAG_DRAW_TO_WINDOW = 0x04,
    PFD_FLAG_SUPPORT_OPENGL = 0x20,
    PFD_FLAG_DOUBLEBUFFER = 0x01,
};
enum : uint8_t { PFD_PIXEL_TYPE_RGBA = 0, PFD_LAYER_MAIN_PLANE = 0 };

// Display settings: the fields of the 148-byte display-settings record that
// carry meaning here. `size` says 148; `fields` names the fields set.
struct DisplayMode {
    uint16_t size;
    uint16_t driverExtra;
    uint32_t fields;
    uint32_t bitsPerPel;
    uint32_t pelsWidth;
    uint32_t pelsHeight;
    uint32_t displayFrequency;
};

enum : uint32_t {
    DM_FIELD_BITSPERPEL = 0x00040000,
    DM_FIELD_PELSWIDTH = 0x00080000,
    DM_FIELD_PELSHEIGHT = 0x00100000,
};
enum : uint32_t { CDS_FLAG_FULLSCREEN = 4 };
enum : int32_t { DISP_CHANGE_OK = 0, DISP_CHANGE_FAILED_MODE = -1 };

// ---------------------------------------------------------------------------
// Time. The counter is monotonic; its frequency is never 0.
int64_t PlatformCounterFrequency();
int64_t PlatformCounter();
// Wall-clock time in whole seconds since the epoch (seeds the game's generator).
int64_t PlatformTimeSeconds();

// ---------------------------------------------------------------------------
// Sound. Plays a WAV file by name (relative to the working directory) in the
// background and returns at once. A sound still playing is stopped and replaced.
// A file that is missing or unreadable plays a short default sound instead.
// With no audio device nothing is heard and nothing is reported. Returns 1 when
// a sound was started, 0 otherwise.
int PlatformPlaySoundAsync(const char* fileName);

// ---------------------------------------------------------------------------
// A modal message box with no owner window, the error icon and one OK button.
void PlatformErrorBox(const char* text, const char* caption);

// The player's preferred language as the system names it: a locale name or a
// language tag ("cs_CZ.UTF-8", "en-GB"), or empty when the system names none.
// Valid until the next call.
const char* PlatformPreferredLanguage();

// ---------------------------------------------------------------------------
// Windows and the message loop.
// Registers the one window class; false on failure.
bool PlatformRegisterWindowClass(const char* className, PlatformWindowProc proc);
// Creates a hidden popup window (no caption, no border) of the registered class.
// PM_CREATE is delivered to the window procedure before this returns; the
// result is null when the window cannot be created or PM_CREATE returned -1.
PlatformWindow* PlatformCreateWindow(const char* className, const char* title, int x, int y,
                                     int width, int height);
void PlatformRaiseWindow(PlatformWindow* window);          // top of the Z order, no move/size
void PlatformShowWindowMaximized(PlatformWindow* window);  // shows, activates, PM_SIZE follows
void PlatformMinimizeWindow(PlatformWindow* window);
void PlatformUpdateWindow(PlatformWindow* window);         // delivers a paint now if invalid
void PlatformInvalidateWindow(PlatformWindow* window);     // the whole client area, no erase
void PlatformShowCursor(bool show);
// The game's end screen can now be closed (its keys close it). A platform
// that lays its own words over the window shows `line` (in the game's
// language) there until the window goes, and lets the player's click or tap
// close it as Enter does: the browser page, whose players may have no
// keyboard. The desktop backends show the game's picture as it is.
void PlatformEndScreenClosable(PlatformWindow* window, const char* line);
// Waits for the next message; false when it is PM_QUIT (its wparam in msg).
// Messages come in this order, on every backend:
//   1. posted messages (PlatformPostMessage), in the order they were posted;
//   2. input and the window's own events (keys, the mouse, a controller's
//      keys, activation, size, close), in the order they happened;
//   3. PM_QUIT, once PlatformPostQuitMessage was called and nothing of 1
//      and 2 waits;
//   4. PM_PAINT, when nothing else waits and the window is visible, not
//      minimised and invalid.
// Posting from the window procedure therefore runs ahead of input that
// waits, and no paint comes between a quit's request and the quit. The
// contract table holds every backend to the posted messages, the quit and
// the paint; input is the system's to time.
bool PlatformGetMessage(PlatformMessage* msg);
void PlatformTranslateMessage(const PlatformMessage* msg);
intptr_t PlatformDispatchMessage(const PlatformMessage* msg);
intptr_t PlatformDefWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wparam,
                               intptr_t lparam);
void PlatformPostMessage(PlatformWindow* window, uint32_t message, uintptr_t wparam,
                         intptr_t lparam);
void PlatformPostQuitMessage(int exitCode);

// ---------------------------------------------------------------------------
// Device context, pixel format and OpenGL rendering context.
PlatformDC* PlatformGetDC(PlatformWindow* window);
void PlatformReleaseDC(PlatformWindow* window, PlatformDC* dc);
int PlatformChoosePixelFormat(PlatformDC* dc, const PixelFormatDescriptor* pfd);  // 0 = none
bool PlatformSetPixelFormat(PlatformDC* dc, int format, const PixelFormatDescriptor* pfd);
PlatformGLContext* PlatformCreateGLContext(PlatformDC* dc);
// dc and context may both be null: no context is current afterwards.
bool PlatformMakeCurrent(PlatformDC* dc, PlatformGLContext* context);
void PlatformDeleteGLContext(PlatformGLContext* context);
void PlatformSwapBuffers(PlatformDC* dc);

// ---------------------------------------------------------------------------
// Display settings of the primary display.
// Reads the desktop's settings (as stored, not as currently switched); false on failure.
bool PlatformReadDesktopMode(DisplayMode* mode);
// Changes the display to mode: with CDS_FLAG_FULLSCREEN a temporary change for
// the game, to a mode the display offers exactly (the size, and the colour
// depth when the record names it; nothing nearby is substituted); with 0 a
// return to the stored settings, given the desktop's own record as read (or
// one that names no field; a backend may refuse any other record, as SDL2's
// and the fake do). Returns DISP_CHANGE_OK on success.
int32_t PlatformChangeDisplayMode(const DisplayMode* mode, uint32_t flags);

// ---------------------------------------------------------------------------
// The program's last word before a crash ends it. `lastWord` runs once when
// the program is about to end from a fault or a fatal signal that nothing
// else handles (SDL2: SIGSEGV, SIGBUS, SIGFPE, SIGABRT and SIGHUP; Win32: an
// exception nobody catches), and the program then ends as it would have
// without it (the same signal, the same exception code). It runs in a
// program that may be broken: it may only give the display its desktop mode
// back, and a backend ends the program anyway if it does not return within
// a few seconds. A later call replaces it; null takes it away.
void PlatformOnFatalEnd(void (*lastWord)());
