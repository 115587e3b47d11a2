// kd_wine_xshot: a PNG of what an X server shows, for the screenshots of the
// programs running under Wine.
//   kd_wine_xshot OUT.png [WINDOW-ID]   the whole screen, or one window
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Reads an area of the X screen into a tightly packed RGB buffer and writes it as a PNG. main
// takes the whole root window, or the rectangle a given window covers on it, and turns each pixel
// into three bytes. The display is closed before WritePng runs, since by then the buffer holds all
// that is needed. The exit code is 2 for a missing argument or display, and 1 when the window, the
// screen or the output file fails.
bool WritePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handlers set, libpng reports an error by jumping back to this setjmp, so a
    // failure in any later png call ends in this cleanup. The order matters: png_jmpbuf needs a
    // valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * static_cast<size_t>(width) * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what is still buffered, so a failure at this late point also counts as a
    // failed PNG.
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kd_wine_xshot OUT.png [WINDOW-ID]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "kd_wine_xshot: cannot open display\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, root, &attributes);
        width = static_cast<unsigned>(attributes.width);
        height = static_cast<unsigned>(attributes.height);
    }
    if (argc >= 3) {
        // The window's area, cut from the screen as it is seen (with what lies on top).
        Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
        XWindowAttributes attributes;
        Window child;
        // The window's own position is relative to its parent, so its top left corner (0, 0) is
        // translated into root coordinates, which XGetImage on the root needs.
        if (!XGetWindowAttributes(display, window, &attributes) ||
            !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) {
            std::fprintf(stderr, "kd_wine_xshot: no window %s\n", argv[2]);
            return 1;
        }
        width = static_cast<unsigned>(attributes.width);
        height = static_cast<unsigned>(attributes.height);
    }
    XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "kd_wine_xshot: cannot read the screen\n");
        return 1;
    }
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
            // Rows follow each other without padding: at width 100, row 2, column 5 starts at byte
            // (200 + 5) * 3 = 615.
            unsigned char* out = &rgb[(static_cast<size_t>(row) * width + column) * 3];
            // The shifts fit a layout with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
            // 7: 0x336699 gives 0x33, 0x66 and 0x99.
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    if (!WritePng(argv[1], static_cast<int>(width), static_cast<int>(height), rgb)) {
        std::fprintf(stderr, "kd_wine_xshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
