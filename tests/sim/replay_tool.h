// kelvadro-replay run as a program from the tests: its input written to a
// file, its exit code, standard output and standard error read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the tool through the shell with its streams redirected to temporary files, then hands back
// what it left there. RunReplay writes the input, waits for the command, reads both outputs
// through ReadWholeFile and deletes the files; Lines and Format help a test compare the text.
struct ReplayRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline ReplayRun RunReplay(const std::string& args, const std::string& input) {
    static int runs = 0;
    // The process id keeps parallel test processes apart, the counter successive runs within one.
    const std::string base = ::testing::TempDir() + "kd_replay_" + std::to_string(::getpid()) + "_" +
                             std::to_string(++runs);
    // The unnamed stream closes at the end of this statement, so the input is complete before the
    // command starts.
    std::ofstream(base + ".in") << input;
    const std::string command = std::string("'") + KD_REPLAY_TOOL + "' " + args + " < '" + base +
                                ".in' > '" + base + ".out' 2> '" + base + ".err'";
    const int status = std::system(command.c_str());
    ReplayRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(base + ".out"),
                  ReadWholeFile(base + ".err")};
    std::remove((base + ".in").c_str());
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

// A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string Format(const char* format, ...) {
    // Holds 511 characters and the terminator; vsnprintf cuts longer results.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}
