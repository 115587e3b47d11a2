// The X helper on a private Xvfb: windows that vanish while a test looks at
// them are answers ("not there"), never the end of the test process.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// gtest before Xlib: Xlib's macros (None, Bool, ...) break gtest's headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/x_helper.h"

namespace {

// A window of our own, titled and mapped, on a connection of our own.
Window MakeWindow(Display* display, const char* title) {
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 64, 48, 0, 0, 0);
    XStoreName(display, window, title);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

class XHelperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new XvfbServer;
        server->Start(640, 480);
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, display);
    }
    void TearDown() override {
        if (churn > 0) {
            kill(churn, SIGKILL);
            waitpid(churn, nullptr, 0);
        }
        if (display) XCloseDisplay(display);
    }

    // Another client that keeps making and destroying titled windows.
    void StartChurn() {
        churn = fork();
        if (churn != 0) return;
        Display* own = XOpenDisplay(nullptr);
        if (!own) _exit(1);
        Window windows[16];
        for (;;) {
            for (Window& w : windows) w = MakeWindow(own, "churn");
            for (Window w : windows) XDestroyWindow(own, w);
            XSync(own, False);
        }
    }

    static XvfbServer* server;
    Display* display = nullptr;
    pid_t churn = -1;
};

XvfbServer* XHelperTest::server = nullptr;

TEST_F(XHelperTest, FindsAWindowByItsTitleAndReadsIt) {
    Window window = MakeWindow(display, "Kelvadro Setup");
    EXPECT_EQ(window, FindWindowByName("Kelvadro Setup", 5));
    EXPECT_EQ("Kelvadro Setup", WindowTitle(window));
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(WindowGeometry(window, &x, &y, &w, &h));
    EXPECT_EQ(64, w);
    EXPECT_EQ(48, h);
    XUnmapWindow(display, window);
    XSync(display, False);
    EXPECT_EQ(0ul, FindWindowByName("Kelvadro Setup", 0)) << "an unmapped window is not viewable";
    EXPECT_EQ(window, FindWindowByName("Kelvadro Setup", 0, XShown::Any));
}

// Every question about a window that is gone gets "no", and the process lives.
TEST_F(XHelperTest, AWindowThatIsGoneIsAnAnswer) {
    Window window = MakeWindow(display, "gone soon");
    ASSERT_EQ(window, FindWindowByName("gone soon", 5));
    XDestroyWindow(display, window);
    XSync(display, False);

    int x = 0, y = 0, w = 0, h = 0, a = 0, b = 0;
    long hints[5];
    std::string error;
    EXPECT_EQ("", WindowTitle(window));
    EXPECT_EQ("Withdrawn", WindowState(window));
    EXPECT_FALSE(WindowGeometry(window, &x, &y, &w, &h));
    EXPECT_FALSE(WindowSizeLimits(window, &a, &b, &w, &h));
    EXPECT_FALSE(WindowMotifHints(window, hints));
    EXPECT_FALSE(WaitUntilDrawn(window, 0));
    EXPECT_FALSE(SaveWindowPng(window, "/dev/null", &error));
    EXPECT_FALSE(SaveWindowPng(window, "/dev/null", &error, true));
    EXPECT_EQ("no such window", error);
    CloseWindowLikeCloseBox(window);
    EXPECT_EQ(0ul, FindWindowByName("gone soon", 0.2));
    EXPECT_TRUE(WaitUntilNoWindow("gone soon", 1));
}

// Searches walk the tree while another client destroys windows in it: some
// vanish between the listing of a parent's children and the questions about
// each child. The searches go on and find the window that stays.
TEST_F(XHelperTest, SearchesSurviveWindowsThatVanishMidway) {
    Window stable = MakeWindow(display, "stable");
    StartChurn();
    ASSERT_GT(churn, 0);
    ASSERT_NE(0ul, FindWindowByName("churn", 10, XShown::Any)) << "the other client made no window";
    // A number of searches, not a time: a busy machine makes fewer in a second.
    for (int search = 0; search < 20; ++search) {
        ASSERT_EQ(stable, FindWindowByName("stable", 5, XShown::Any)) << "search " << search;
        FindWindowByName("churn", 0);
    }
}

}  // namespace
