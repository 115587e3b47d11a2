// kd_fall_check: one fall, from a file or a link, played on this platform's
// World and described as the golden check describes kept falls (kept_falls.h).
// Exit code 0 when it ended as recorded, 1 when it ended otherwise or cannot
// be read, 2 for a wrong command line. The browser's tests hand it links made
// in Chromium, so a fall recorded in the browser is checked natively.
//
//   kd_fall_check FILE-OR-LINK
#include <cstdio>
#include <string>
#include <vector>

#include "falls/fall_link.h"
#include "falls/fall_messages.h"
#include "falls/fall_pack.h"
#include "kept_falls.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_fall_check FILE-OR-LINK\n");
        return 2;
    }
    const std::string source = argv[1];
    FallRecord fall;
    std::string problem;
    bool read = false;
    if (LooksLikeFallLink(source)) {
        std::vector<uint8_t> bytes;
        FallError error = FallBytesFromLink(source, &bytes);
        if (error == FallError::None) error = UnpackFall(bytes.data(), bytes.size(), &fall);
        read = error == FallError::None;
        if (!read) problem = FallProblemMessage(error, "", Language::English);
    } else {
        read = ReadKeptFall(source, &fall, &problem);
    }
    if (!read) {
        std::printf("%s\n", problem.c_str());
        return 1;
    }
    const std::string line = KeptFallLine(fall);
    std::printf("%s\n", line.c_str());
    return line.find(": as recorded") != std::string::npos ? 0 : 1;
}
