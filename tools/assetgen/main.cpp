// kd_assetgen: makes the game's fourteen asset files and the launcher's icon
// header from code alone. The build runs it; the same program gives the same
// bytes on every run.
//
//   kd_assetgen <asset folder> <icon header path>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/assetgen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kd_assetgen <asset folder> <icon header path>\n");
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(argv[1], error)) {
        std::fprintf(stderr, "kd_assetgen: %s is not a folder\n", argv[1]);
        return 1;
    }
    std::string folder = std::string(argv[1]) + "/";
    bool ok = true;
    for (const char* name : kAssetFileNames) {
        std::vector<uint8_t> bytes;
        ok = MakeAssetFile(name, bytes) && WriteFile(folder + name, bytes) && ok;
    }
    ok = WriteIconHeader(argv[2], MakeIcon(32)) && ok;
    return ok ? 0 : 1;
}
