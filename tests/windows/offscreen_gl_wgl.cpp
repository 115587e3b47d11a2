// OffscreenGl (tools/screenshot/offscreen_gl.h) on Windows: the shared shell
// tests make their GL calls on a context of the system's OpenGL, held by a
// hidden window, since Windows has no OSMesa. Only what those tests use is
// here: opening and closing the context.
#include "tools/screenshot/offscreen_gl.h"

#include <windows.h>
#include <GL/gl.h>

namespace {

// Gives GL calls a current context on a popup window that is never shown. Open first closes what
// was open, then makes the window, its device context, the pixel format and the context, each
// needing the one before; Close undoes them from the context back to the window. The WglContext is
// stored in the object before anything is created, so Close can also clear up a half-finished
// Open. A failed Open leaves its reason in error, and width and height at 0.
struct WglContext {
    HWND window;
    HDC dc;
    HGLRC context;
};

const wchar_t kClassName[] = L"KelvadroTestGl";

// A class name can be registered only once in a process, so success is remembered; after a failure
// the next Open tries again.
bool RegisterClassOnce() {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    registered = RegisterClassW(&windowClass) != 0;
    return registered;
}

}  // namespace

bool OffscreenGl::Open(int w, int h) {
    Close();
    if (w <= 0 || h <= 0) {
        error = "the picture needs a positive size";
        return false;
    }
    if (!RegisterClassOnce()) {
        error = "cannot register the window class";
        return false;
    }
    // The braces set all handles to null, which is how Close knows what was never made.
    auto* gl = new WglContext{};
    context = gl;
    gl->window = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, w, h, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    gl->dc = gl->window ? GetDC(gl->window) : nullptr;
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 24;
    // A missing window or device context ends up here as format 0, so one branch handles all three
    // failures.
    const int format = gl->dc ? ChoosePixelFormat(gl->dc, &pfd) : 0;
    if (format == 0 || !SetPixelFormat(gl->dc, format, &pfd)) {
        error = "no OpenGL pixel format (is there a display?)";
        Close();
        return false;
    }
    gl->context = wglCreateContext(gl->dc);
    // glGetString needs a current context, so it is asked last; null means that GL does not
    // answer.
    if (!gl->context || !wglMakeCurrent(gl->dc, gl->context) || !glGetString(GL_RENDERER)) {
        error = "cannot create or make current an OpenGL context";
        Close();
        return false;
    }
    width = w;
    height = h;
    return true;
}

void OffscreenGl::Close() {
    auto* gl = static_cast<WglContext*>(context);
    if (gl) {
        // The context is let go before it is deleted, and the device context is released while its
        // window still exists.
        wglMakeCurrent(nullptr, nullptr);
        if (gl->context) wglDeleteContext(gl->context);
        if (gl->dc) ReleaseDC(gl->window, gl->dc);
        if (gl->window) DestroyWindow(gl->window);
        delete gl;
    }
    context = nullptr;
    width = height = 0;
}
