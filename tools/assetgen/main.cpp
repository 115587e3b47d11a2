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
    bool ok = WriteBmp(folder + "air.bmp", MakeGround());
    ok = WriteBmp(folder + "lahev2.bmp", MakeBottleSkin(1)) && ok;
    ok = WriteBmp(folder + "flaska.bmp", MakeBottleSkin(2)) && ok;
    ok = WriteBmp(folder + "oblaka.bmp", MakeClouds()) && ok;
    for (int language = 0; language < kLanguageCount; ++language) {
        const Language l = static_cast<Language>(language);
        ok = WriteBmp(folder + PlayerText(TextId::EndPictureFile, l), MakeEndTitle(l)) && ok;
    }
    ok = WriteBmp(folder + "font.bmp", MakeDigitFont()) && ok;
    for (int variant = 0; variant < 3; ++variant) {
        std::string number = "0" + std::to_string(variant + 1);
        ok = WriteWav(folder + "tuk" + number + ".wav", MakeKnock(variant, false)) && ok;
        ok = WriteWav(folder + "tukm" + number + ".wav", MakeKnock(variant, true)) && ok;
    }
    ok = WriteWav(folder + "zblunk.wav", MakeSplash()) && ok;
    ok = WriteIconHeader(argv[2], MakeIcon(32)) && ok;
    return ok ? 0 : 1;
}
