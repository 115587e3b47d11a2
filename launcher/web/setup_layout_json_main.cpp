// kd_setup_layout_json: the setup dialog's layout table as JSON in every
// language, {"cs": ..., "en": ...} (launcher/web/setup_layout_json.h), natively, for
// the setup page's tests.
//   kd_setup_layout_json <output file>
#include <cstdio>

#include "launcher/web/setup_layout_json.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_setup_layout_json <output file>\n");
        return 2;
    }
    const std::string json = SetupLayoutsJson() + "\n";
    FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
