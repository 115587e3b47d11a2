// Web backend, display and GL: the device context, the pixel format, the
// WebGL context of the page's canvas, and the "display mode", which is the
// canvas's drawing size.
//
// A full-screen change sets the canvas's drawing size to the requested width
// and height; the page shows it scaled to fit the window with its aspect kept
// (black bars) and asks the browser for full screen at the player's next key
// press or click, since browsers grant it only then. A change with no flags
// leaves full screen. The desktop's mode is the screen's size at 32 bits per
// pixel; the display offers that and the usual monitor sizes (kOfferedSizes),
// each at 32 bits, as a monitor's list of modes would, and nothing else. Every pixel format is the canvas's: 8 bits a channel, a 24-bit depth
// buffer, double-buffered by the browser; the colour bits asked for are not
// honoured. Depends on the page's JavaScript (web_page.js).
#include "platform/web/gl/gl_bridge.h"
#include "platform/web/web_backend.h"

namespace {

constexpr int kOnlyFormat = 1;
constexpr uint32_t kOfferedDepth = 32;
struct Size {
    uint32_t width, height;
};
constexpr Size kOfferedSizes[] = {
    {640, 480},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 960},
    {1280, 1024}, {1366, 768},  {1600, 900},  {1600, 1200}, {1920, 1080}, {1920, 1200},
};
constexpr uint32_t kMaxCanvasSide = 4096;

// A size of the list, or the screen's own.
bool Offered(uint32_t width, uint32_t height) {
    if (width > kMaxCanvasSide || height > kMaxCanvasSide) return false;
    if (width == static_cast<uint32_t>(kd_web_screen_width()) &&
        height == static_cast<uint32_t>(kd_web_screen_height()))
        return true;
    for (const Size& size : kOfferedSizes) {
        if (size.width == width && size.height == height) return true;
    }
    return false;
}

bool IsDesktopRecord(const DisplayMode& mode) {
    if (mode.fields == 0) return true;
    return mode.pelsWidth == static_cast<uint32_t>(kd_web_screen_width()) &&
           mode.pelsHeight == static_cast<uint32_t>(kd_web_screen_height());
}

}  // namespace

PlatformDC* PlatformGetDC(PlatformWindow* window) {
    return window && window == WebWindow() ? &window->dc : nullptr;
}

void PlatformReleaseDC(PlatformWindow*, PlatformDC*) {}

int PlatformChoosePixelFormat(PlatformDC* dc, const PixelFormatDescriptor* pfd) {
    if (!dc || !pfd || !(pfd->flags & PFD_FLAG_SUPPORT_OPENGL)) return 0;
    return kOnlyFormat;
}

bool PlatformSetPixelFormat(PlatformDC* dc, int format, const PixelFormatDescriptor*) {
    if (!dc || dc->window->pixelFormatSet || format != kOnlyFormat) return false;
    dc->window->pixelFormatSet = true;
    return true;
}

PlatformGLContext* PlatformCreateGLContext(PlatformDC* dc) {
    if (!dc || !dc->window->pixelFormatSet || !WebGlOpen()) return nullptr;
    return new PlatformGLContext{1};
}

bool PlatformMakeCurrent(PlatformDC* dc, PlatformGLContext* context) {
    if (!context) return true;
    return dc && dc->window == WebWindow();
}

void PlatformDeleteGLContext(PlatformGLContext* context) {
    if (!context) return;
    kd_gl_close();
    delete context;
}

void PlatformSwapBuffers(PlatformDC* dc) {
    if (!dc) return;
    WebGlFlush();
    kd_web_frame_shown();
    WebFrameShown();
}

bool PlatformReadDesktopMode(DisplayMode* mode) {
    *mode = DisplayMode{};
    mode->size = 148;
    mode->fields = DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT;
    mode->bitsPerPel = kOfferedDepth;
    mode->pelsWidth = static_cast<uint32_t>(kd_web_screen_width());
    mode->pelsHeight = static_cast<uint32_t>(kd_web_screen_height());
    mode->displayFrequency = 60;
    return mode->pelsWidth > 0 && mode->pelsHeight > 0;
}

// A page that fails ends nothing but itself: the browser's screen never left
// the desktop's mode.
void PlatformOnFatalEnd(void (*)()) {}

int32_t PlatformChangeDisplayMode(const DisplayMode* mode, uint32_t flags) {
    if (!mode || !WebWindow()) return DISP_CHANGE_FAILED_MODE;
    if (!(flags & CDS_FLAG_FULLSCREEN)) {
        // Without the full-screen flag only the way back to the desktop is offered.
        if (!IsDesktopRecord(*mode)) return DISP_CHANGE_FAILED_MODE;
        kd_web_leave_fullscreen();
        return DISP_CHANGE_OK;
    }
    const bool sized = (mode->fields & DM_FIELD_PELSWIDTH) && (mode->fields & DM_FIELD_PELSHEIGHT);
    const bool depthOffered = !(mode->fields & DM_FIELD_BITSPERPEL) || mode->bitsPerPel == kOfferedDepth;
    if (!sized || !depthOffered || !Offered(mode->pelsWidth, mode->pelsHeight)) return DISP_CHANGE_FAILED_MODE;
    const int width = static_cast<int>(mode->pelsWidth), height = static_cast<int>(mode->pelsHeight);
    if (!kd_web_canvas_size(width, height)) return DISP_CHANGE_FAILED_MODE;
    WebCanvasResized(width, height);
    return DISP_CHANGE_OK;
}
