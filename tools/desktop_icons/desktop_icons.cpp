// kd_desktop_icons: the game's icon for the desktop's menus, as PNG files in
// the layout of an icon theme (<folder>/<N>x<N>/apps/<name>.png). Each size
// is drawn by the asset generator's icon code at that size, so the small
// ones are as sharp as the launcher's own 32 x 32 and none is a scaled copy.
//
//   kd_desktop_icons <theme folder> <icon name> <size>...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"
#include "tools/png/png_file.h"

namespace {

bool WriteIconPng(const std::string& path, int size) {
    const std::vector<uint8_t> rgba = MakeIcon(size).ToBytes(true);
    return WritePngFile(path, size, size, 4, rgba.data(), nullptr, 9);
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
