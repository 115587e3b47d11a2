// The PNG writer; see png_file.h.
#include "tools/png/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

// libpng reports errors by longjmp, so nothing with a destructor may live here.
bool WriteRows(png_structp png, png_infop info, FILE* file, int width, int height, int channels,
               const uint8_t* pixels, int compression) {
    // A libpng error in the calls below jumps back here with a nonzero value, so the function
    // returns false and the caller still releases the structs and the file.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (compression >= 0) png_set_compression_level(png, compression);
    png_write_info(png, info);
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
    // Rows lie back to back without padding: at width 2 with 3 channels, row 1 starts at byte 6.
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + row * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePngFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                  std::string* error, int compression) {
    // Checked before the file is opened, because "wb" empties an existing file at once.
    if ((channels != 3 && channels != 4) || width <= 0 || height <= 0 || !pixels) {
        if (error) *error = "no picture to write to " + path;
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Stops at the first struct that could not be created; the release and the close below run
    // either way.
    bool ok = png && info && WriteRows(png, info, file, width, height, channels, pixels, compression);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a full disk may show up only here and must
    // count as a failed write.
    if (std::fclose(file) != 0) ok = false;
    if (!ok && error) *error = "cannot write " + path;
    return ok;
}
