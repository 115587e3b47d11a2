// kd_e2e_xprobe: looks at a running X server the way a player's eyes would,
// for the test scripts.
//   find NAME [SECONDS]   waits for a window titled NAME, prints its id
//   gone NAME [SECONDS]   waits until no window is titled NAME
//   closed ID [SECONDS]   waits until the window no longer exists
//   state ID              prints the window's WM_STATE: Normal, Iconic or Withdrawn
//   painted ID [SECONDS]  waits until the window is on the screen and shows
//                         more than one colour (ready for a click)
//   drawn [SECONDS]       waits until the screen shows a drawn frame (many
//                         colours, mostly not black); prints what it saw
//   ended ID [SECONDS]    waits until the window shows the game's end screen;
//                         prints what it saw
//   watched ID [SECONDS]  waits until the bar over a watched fall says how the
//                         replay ended; prints matched or differs and what it saw
//   shot OUT.png [ID]     saves the screen, or the window's area of it, as PNG
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/wait_for.h"
#include "tests/support/x_helper.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kd_e2e_xprobe find|gone NAME [SECONDS] | closed|painted ID [SECONDS] | state ID | "
                 "drawn [SECONDS] | ended|watched ID [SECONDS] | shot OUT.png [ID]\n");
    return 2;
}

double Seconds(int argc, char** argv, int at) { return argc > at ? std::atof(argv[at]) : 10.0; }
unsigned long Id(const char* text) { return std::strtoul(text, nullptr, 0); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "kd_e2e_xprobe: no DISPLAY\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "find" && argc >= 3) {
        const unsigned long window = FindWindowByName(argv[2], Seconds(argc, argv, 3), XShown::Any);
        if (window) std::printf("0x%lx\n", window);
        return window ? 0 : 1;
    }
    if (command == "gone" && argc >= 3) return WaitUntilNoWindow(argv[2], Seconds(argc, argv, 3)) ? 0 : 1;
    if (command == "closed" && argc >= 3) {
        const unsigned long window = Id(argv[2]);
        int x = 0, y = 0, width = 0, height = 0;
        return WaitFor([&] { return !WindowGeometry(window, &x, &y, &width, &height); }, Seconds(argc, argv, 3))
                   ? 0
                   : 1;
    }
    if (command == "state" && argc >= 3) {
        std::printf("%s\n", WindowState(Id(argv[2])).c_str());
        return 0;
    }
    if (command == "painted" && argc >= 3) return WaitUntilDrawn(Id(argv[2]), Seconds(argc, argv, 3)) ? 0 : 1;
    if (command == "drawn") {
        const bool drawn = WaitFor([] { return ScreenShowsFrame(); }, Seconds(argc, argv, 2));
        std::string summary;
        ScreenShowsFrame(&summary);
        std::printf("%s\n", summary.c_str());
        return drawn ? 0 : 1;
    }
    if (command == "ended" && argc >= 3) {
        const unsigned long window = Id(argv[2]);
        const bool ended = WaitFor([&] { return WindowShowsEndScreen(window); }, Seconds(argc, argv, 3));
        std::string summary;
        WindowShowsEndScreen(window, &summary);
        std::printf("%s\n", summary.c_str());
        return ended ? 0 : 1;
    }
    if (command == "watched" && argc >= 3) {
        const unsigned long window = Id(argv[2]);
        std::string state;
        WaitFor([&] {
            state = WindowWatchBarState(window);
            return state == "matched" || state == "differs";
        }, Seconds(argc, argv, 3));
        std::string summary;
        WindowWatchBarState(window, &summary);
        std::printf("%s (%s)\n", state.empty() ? "no bar" : state.c_str(), summary.c_str());
        return state == "matched" ? 0 : 1;
    }
    if (command == "shot" && argc >= 3) {
        std::string error;
        if (!SaveWindowPng(argc >= 4 ? Id(argv[3]) : 0, argv[2], &error, true)) {
            std::fprintf(stderr, "kd_e2e_xprobe: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
