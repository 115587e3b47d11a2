// The launcher's reading of a kd.ini file, printed as the setup page's
// program gives it to the page ([resolution item, opponents, effects,
// sound]): the web tests hold the page, fed the same bytes from
// localStorage, to what KDSetup reads from the file.
//   kd_ini_choices <kd.ini>
#include <cstdio>

#include "launcher/setup_choices.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_ini_choices <kd.ini>\n");
        return 2;
    }
    SettingsFile ini(argv[1]);
    const SetupChoices c = ReadChoices(ini);
    std::printf("[%d,%d,%s,%s]\n", c.resolutionItem, c.opponents, c.effects ? "true" : "false",
                c.sound ? "true" : "false");
    return 0;
}
