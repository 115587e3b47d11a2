// OSMesa context and PNG writer; see offscreen_gl.h.
#include "tools/screenshot/offscreen_gl.h"

#include <GL/osmesa.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>

#include "tools/png/png_file.h"

bool OffscreenGl::Open(int w, int h) {
    Close();
    if (w <= 0 || h <= 0) {
        error = "the picture needs a positive size";
        return false;
    }
    // 24 depth bits, no stencil and no accumulation buffer.
    OSMesaContext created = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (!created) {
        error = "OSMesa cannot create a context";
        return false;
    }
    // Stored before the checks below, so that Close can destroy the context when one of them
    // fails. Close leaves the error text alone, so the reason outlasts it.
    context = created;
    width = w;
    height = h;
    // OSMesa draws straight into this memory, four bytes a pixel, so it must not be resized while
    // the context is current.
    buffer.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    if (!OSMesaMakeCurrent(created, buffer.data(), GL_UNSIGNED_BYTE, w, h)) {
        error = "OSMesa cannot make its context current";
        Close();
        return false;
    }
    // With no context current in the library that answers, the call returns null.
    if (!glGetString(GL_RENDERER)) {
        error = "gl calls do not reach OSMesa: link libOSMesa before libOpenGL";
        Close();
        return false;
    }
    return true;
}

void OffscreenGl::Close() {
    if (context) {
        // Unbound first, so nothing current still refers to the context or to the buffer cleared
        // below.
        OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
        OSMesaDestroyContext(static_cast<OSMesaContext>(context));
    }
    context = nullptr;
    buffer.clear();
    width = height = 0;
}

std::vector<uint8_t> OffscreenGl::ReadRgb() const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glFinish();
    // The default alignment of 4 would pad rows: at width 5, 15 bytes would become 16 and overrun
    // the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 3;
    // GL's first row is the bottom one: at height 600, row 0 is copied to row 599.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>(row * static_cast<size_t>(y)), row,
                    topDown.begin() + static_cast<long>(row * static_cast<size_t>(height - 1 - y)));
    return topDown;
}

RgbPixel OffscreenGl::Pixel(int x, int y) const {
    uint8_t rgb[3] = {0, 0, 0};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The same flip for a single pixel: y = 0 reads GL row height - 1.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

bool WritePng(const char* path, int width, int height, const uint8_t* rgb) {
    std::string error;
    if (WritePngFile(path, width, height, 3, rgb, &error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}
