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
#include "tests/support/temp_folder.h"
#include "tools/screenshot/offscreen_gl.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeReset();
        gameApp = GameApp();
        launchParams = LaunchParams{};
        ASSERT_TRUE(gl.Open(1280, 1024)) << gl.Error();
        ASSERT_TRUE(folder.Made() && inFolder.Entered());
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
    TempFolder folder{"shell-test"};
    ScopedChdir inFolder{folder.Path()};
};
