// SDL2 backend, display and GL: the device context, the pixel format, the
// OpenGL context and the display modes of the primary display.
//
// A full-screen change puts the game window into SDL's exclusive full-screen
// state at exactly the requested size (and colour depth, when named); a size
// the display does not list fails, nothing nearby is substituted. A change
// with no flags gives the display back its desktop mode, which SDL read when
// video started (the "stored" settings). While the window is hidden, SDL
// applies the mode when it is shown. Colour depth is reported the way the
// game's records count it: 32 for a 24-bit X visual with 4-byte pixels.
// Depends on SDL2's video and OpenGL support (GLX on X11).
#include <string>

#include "platform/sdl2/sdl2_backend.h"
#include "platform/window_core.h"

namespace {

constexpr int kMaxDepthBits = 24;

uint32_t BitsPerPel(uint32_t format) {
    const int bytes = SDL_BYTESPERPIXEL(format);
    return bytes >= 3 ? static_cast<uint32_t>(bytes * 8) : static_cast<uint32_t>(SDL_BITSPERPIXEL(format));
}

DisplayMode RecordOf(const SDL_DisplayMode& mode) {
    DisplayMode record{};
    record.size = 148;
    record.fields = DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT;
    record.bitsPerPel = BitsPerPel(mode.format);
    record.pelsWidth = static_cast<uint32_t>(mode.w);
    record.pelsHeight = static_cast<uint32_t>(mode.h);
    record.displayFrequency = static_cast<uint32_t>(mode.refresh_rate);
    return record;
}

bool Matches(const SDL_DisplayMode& offered, const DisplayMode& wanted) {
    if ((wanted.fields & DM_FIELD_PELSWIDTH) && static_cast<uint32_t>(offered.w) != wanted.pelsWidth)
        return false;
    if ((wanted.fields & DM_FIELD_PELSHEIGHT) && static_cast<uint32_t>(offered.h) != wanted.pelsHeight)
        return false;
    return !(wanted.fields & DM_FIELD_BITSPERPEL) || BitsPerPel(offered.format) == wanted.bitsPerPel;
}

// The offered mode of exactly that size and depth, at the desktop's refresh
// rate where the display has it there.
bool FindExactMode(const DisplayMode& wanted, SDL_DisplayMode* found) {
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    bool any = false;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode offered{};
        if (SDL_GetDisplayMode(0, i, &offered) != 0 || !Matches(offered, wanted)) continue;
        if (!any || offered.refresh_rate == desktop.refresh_rate) *found = offered;
        any = true;
    }
    return any;
}

bool ShowingFullscreen(SDL_Window* sdl) {
    const Uint32 flags = SDL_GetWindowFlags(sdl);
    return (flags & SDL_WINDOW_FULLSCREEN) && (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
}

// The display changes at once, as the system's call changes it, even while
// the game's window has not been shown yet: SDL applies a full-screen mode
// only to a window on the screen, so a window never shown is shown for it
// (black, full screen) and counts as shown from then on.
int32_t EnterFullscreen(PlatformWindow* window, const DisplayMode& wanted) {
    SDL_Window* sdl = window->sdl;
    SDL_DisplayMode mode{};
    if (!FindExactMode(wanted, &mode)) return DISP_CHANGE_FAILED_MODE;
    if (SDL_SetWindowDisplayMode(sdl, &mode) != 0) return DISP_CHANGE_FAILED_MODE;
    if (SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN) != 0) return DISP_CHANGE_FAILED_MODE;
    if (!CoreFlags().visible) {
        SDL_ShowWindow(sdl);
        CoreFlags().visible = true;
        CoreFlags().invalid = true;
    }
    if (!ShowingFullscreen(sdl)) return DISP_CHANGE_OK;  // minimised: applied when it is restored
    SDL_DisplayMode current{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(sdl), &current) != 0 ||
        current.w != mode.w || current.h != mode.h)
        return DISP_CHANGE_FAILED_MODE;
    return DISP_CHANGE_OK;
}

bool IsDesktopRecord(const DisplayMode& mode) {
    if (mode.fields == 0) return true;
    SDL_DisplayMode desktop{};
    return SDL_GetDesktopDisplayMode(0, &desktop) == 0 && Matches(desktop, mode);
}

Sdl2GlAttributes AttributesFor(const PixelFormatDescriptor& pfd) {
    Sdl2GlAttributes attributes{};
    attributes.colorBits = pfd.colorBits <= 16 ? 16 : 24;
    attributes.alphaBits = pfd.alphaBits ? 8 : 0;
    attributes.depthBits = pfd.depthBits == 0 ? 0 : (pfd.depthBits <= 16 ? 16 : kMaxDepthBits);
    attributes.stencilBits = pfd.stencilBits ? 8 : 0;
    attributes.doubleBuffer = (pfd.flags & PFD_FLAG_DOUBLEBUFFER) ? 1 : 0;
    return attributes;
}

// Pixel formats are numbered from 1 by their attributes, so the number alone
// carries the choice from ChoosePixelFormat to SetPixelFormat.
int FormatNumber(const Sdl2GlAttributes& a) {
    const int depthClass = a.depthBits == 0 ? 0 : (a.depthBits == 16 ? 1 : 2);
    return 1 + (a.colorBits == 24 ? 1 : 0) + 2 * depthClass + 6 * (a.alphaBits ? 1 : 0) +
           12 * (a.stencilBits ? 1 : 0) + 24 * a.doubleBuffer;
}

bool AttributesOfNumber(int number, Sdl2GlAttributes* a) {
    if (number < 1 || number > 48) return false;
    int n = number - 1;
    a->colorBits = (n % 2) ? 24 : 16;
    n /= 2;
    const int depthClass = n % 3;
    a->depthBits = depthClass == 0 ? 0 : (depthClass == 1 ? 16 : kMaxDepthBits);
    n /= 3;
    a->alphaBits = (n % 2) ? 8 : 0;
    n /= 2;
    a->stencilBits = (n % 2) ? 8 : 0;
    a->doubleBuffer = n / 2;
    return true;
}

}  // namespace

bool Sdl2GlAttributes::operator==(const Sdl2GlAttributes& o) const {
    return colorBits == o.colorBits && alphaBits == o.alphaBits && depthBits == o.depthBits &&
           stencilBits == o.stencilBits && doubleBuffer == o.doubleBuffer;
}

Sdl2GlAttributes Sdl2DefaultGlAttributes() { return Sdl2GlAttributes{24, 0, kMaxDepthBits, 0, 1}; }

void Sdl2ApplyGlAttributes(const Sdl2GlAttributes& a) {
    const int channel = a.colorBits == 16 ? 5 : 8;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.colorBits == 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, a.doubleBuffer);
}

bool Sdl2CreateNativeWindow(PlatformWindow* window, const char* title, int x, int y, int width,
                            int height, const Sdl2GlAttributes& attributes) {
    Sdl2ApplyGlAttributes(attributes);
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_OPENGL;
    window->sdl = SDL_CreateWindow(title, x, y, width, height, flags);
    window->attributes = attributes;
    return window->sdl != nullptr;
}

PlatformDC* PlatformGetDC(PlatformWindow* window) {
    return window && window == Sdl2Window() ? &window->dc : nullptr;
}

void PlatformReleaseDC(PlatformWindow*, PlatformDC*) {}

int PlatformChoosePixelFormat(PlatformDC* dc, const PixelFormatDescriptor* pfd) {
    if (!dc || !pfd || !(pfd->flags & PFD_FLAG_SUPPORT_OPENGL)) return 0;
    return FormatNumber(AttributesFor(*pfd));
}

bool PlatformSetPixelFormat(PlatformDC* dc, int format, const PixelFormatDescriptor*) {
    Sdl2GlAttributes wanted{};
    if (!dc || dc->window->pixelFormatSet || !AttributesOfNumber(format, &wanted)) return false;
    PlatformWindow* window = dc->window;
    if (!(wanted == window->attributes)) {
        // Only a hidden window that has drawn nothing gets here: make it anew.
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window->sdl, &x, &y);
        SDL_GetWindowSize(window->sdl, &width, &height);
        const std::string title = SDL_GetWindowTitle(window->sdl);
        SDL_DestroyWindow(window->sdl);
        if (!Sdl2CreateNativeWindow(window, title.c_str(), x, y, width, height, wanted)) return false;
    }
    window->pixelFormatSet = true;
    return true;
}

PlatformGLContext* PlatformCreateGLContext(PlatformDC* dc) {
    if (!dc || !dc->window->sdl) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(dc->window->sdl);
    if (!context) return nullptr;
    return new PlatformGLContext{context};
}

bool PlatformMakeCurrent(PlatformDC* dc, PlatformGLContext* context) {
    if (!context) return SDL_GL_MakeCurrent(dc ? dc->window->sdl : nullptr, nullptr) == 0;
    if (!dc || !dc->window->sdl || SDL_GL_MakeCurrent(dc->window->sdl, context->context) != 0)
        return false;
    // Frames come back to back: no waiting for the vertical blank.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void PlatformDeleteGLContext(PlatformGLContext* context) {
    if (!context) return;
    SDL_GL_DeleteContext(context->context);
    delete context;
}

void PlatformSwapBuffers(PlatformDC* dc) {
    if (dc && dc->window->sdl) SDL_GL_SwapWindow(dc->window->sdl);
}

bool PlatformReadDesktopMode(DisplayMode* mode) {
    SDL_DisplayMode desktop{};
    if (!Sdl2StartVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
    *mode = RecordOf(desktop);
    return true;
}

int32_t PlatformChangeDisplayMode(const DisplayMode* mode, uint32_t flags) {
    PlatformWindow* window = Sdl2Window();
    if (!mode || !window || !window->sdl) return DISP_CHANGE_FAILED_MODE;
    if (flags & CDS_FLAG_FULLSCREEN) return EnterFullscreen(window, *mode);
    // Without the full-screen flag only the way back to the desktop is offered.
    if (!IsDesktopRecord(*mode)) return DISP_CHANGE_FAILED_MODE;
    return SDL_SetWindowFullscreen(window->sdl, 0) == 0 ? DISP_CHANGE_OK : DISP_CHANGE_FAILED_MODE;
}
