// An offscreen OpenGL context on Mesa's software renderer (OSMesa), for the
// screenshot tool, the render tests and the frame benchmark: the same GL the
// game gets from Mesa on a player's machine, without a window or a display.
//
// Executables that use it must link OSMesa before libOpenGL (list
// kd_offscreen_gl first): both export the gl* entry points, and only OSMesa's
// reach an OSMesa context. Open reports it when they do not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbPixel {
    int r, g, b;
};

class OffscreenGl {
public:
    OffscreenGl() = default;
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;
    ~OffscreenGl() { Close(); }

    // Creates an RGBA context with a 24-bit depth buffer and makes it current.
    // On failure, Error() says why.
    bool Open(int width, int height);
    void Close();
    const std::string& Error() const { return error; }
    int Width() const { return width; }
    int Height() const { return height; }

    // The finished picture, three bytes a pixel, top row first.
    std::vector<uint8_t> ReadRgb() const;
    // One pixel, x from the left, y from the top.
    RgbPixel Pixel(int x, int y) const;

private:
    void* context = nullptr;  // OSMesaContext
    std::vector<uint8_t> buffer;
    int width = 0;
    int height = 0;
    std::string error;
};

// Writes an RGB picture (top row first) as a PNG file; false with a message
// on stderr when the file cannot be written.
bool WritePng(const char* path, int width, int height, const uint8_t* rgb);
