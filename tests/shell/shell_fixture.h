// A game started on the recording fake: the fake reset, the global GameApp
// made anew (its constructor reads the fake's clock), a Mesa context current
// for the GL calls of Init and Resize, and the working directory an empty
// folder, so the run is the same wherever the tests start.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/shell/game_app.h"
#include "game/shell/start_up.h"
#include "platform/fake/platform_fake.h"
#include "tools/screenshot/offscreen_gl.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeReset();
        gameApp = GameApp();
        launchParams = LaunchParams{};
        ASSERT_TRUE(gl.Open(1280, 1024)) << gl.Error();
        char pattern[] = "/tmp/kd-shell-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        char previous[4096];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        oldFolder = previous;
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override {
        if (!oldFolder.empty()) {
            EXPECT_EQ(chdir(oldFolder.c_str()), 0);
        }
        if (!folder.empty()) rmdir(folder.c_str());
    }

    // The platform calls whose names start with one of the prefixes, in order.
    static std::vector<std::string> CallsStartingWith(const std::vector<std::string>& prefixes) {
        std::vector<std::string> picked;
        for (const std::string& call : Fake().calls) {
            for (const std::string& prefix : prefixes) {
                if (call.compare(0, prefix.size(), prefix) == 0) {
                    picked.push_back(call);
                    break;
                }
            }
        }
        return picked;
    }
    static int CountCalls(const std::string& prefix) {
        return static_cast<int>(std::count_if(Fake().calls.begin(), Fake().calls.end(),
            [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
    }
    // Runs WinMain as far as the message loop; the fake then ends the loop at
    // once, leaving the window and the game as they are for the test to drive.
    int StartGame(const char* parameterString) { return WinMain(parameterString); }

    OffscreenGl gl;
    std::string folder;
    std::string oldFolder;
};
