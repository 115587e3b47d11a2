// kd_desktop_icons: the game's icon for the desktop's menus, as PNG files in
// the layout of an icon theme (<folder>/<N>x<N>/apps/<name>.png). Each size
// is drawn by the asset generator's icon code at that size, so the small
// ones are as sharp as the launcher's own 32 x 32 and none is a scaled copy.
//
//   kd_desktop_icons <theme folder> <icon name> <size>...
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace {

// libpng reports errors by longjmp, so nothing with a destructor may live here.
bool WriteRows(png_structp png, png_infop info, FILE* file, int size, const uint8_t* rgba) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, rgba + static_cast<size_t>(y) * static_cast<size_t>(size) * 4);
    png_write_end(png, nullptr);
    return true;
}

bool WriteIconPng(const std::string& path, int size) {
    const std::vector<uint8_t> rgba = MakeIcon(size).ToBytes(true);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && WriteRows(png, info, file, size, rgba.data());
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

// Icon themes go up to 512; anything else is a typing error.
bool ParseSize(const char* text, int* size) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 8 || value > 512) return false;
    *size = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kd_desktop_icons <theme folder> <icon name> <size>...\n");
        return 2;
    }
    const std::string theme = argv[1], name = argv[2];
    for (int i = 3; i < argc; ++i) {
        int size = 0;
        if (!ParseSize(argv[i], &size)) {
            std::fprintf(stderr, "kd_desktop_icons: \"%s\" is not an icon size (8 to 512)\n", argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::string folder = theme + "/" + side + "x" + side + "/apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = folder + "/" + name + ".png";
        if (error || !WriteIconPng(path, size)) {
            std::fprintf(stderr, "kd_desktop_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
