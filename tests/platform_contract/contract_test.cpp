// The platform layer's contract, one table of tests for every backend: the
// same file is built against the recording fake, the SDL2 backend (on an X
// server that switches modes) and the Win32 backend (under Wine). What one
// backend does and another does not is a fault of one of them.
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/platform_contract/contract.h"

namespace {

struct Seen {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};

std::vector<Seen> seen;
bool refuseCreation = false;
// Set: the window switches the display to this mode when it is activated,
// as the game does, and gives the desktop's back when it loses the focus.
const DisplayMode* modeWhenActive = nullptr;
DisplayMode desktopWhenInactive{};

intptr_t ContractWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    seen.push_back({message, wparam, lparam});
    if (message == PM_ACTIVATE && modeWhenActive) {
        PlatformChangeDisplayMode((wparam & 0xFFFF) ? modeWhenActive : &desktopWhenInactive,
                                  (wparam & 0xFFFF) ? static_cast<uint32_t>(CDS_FLAG_FULLSCREEN) : 0u);
    }
    if (message == PM_CREATE) return refuseCreation ? -1 : 0;
    if (message == PM_DESTROY) {
        PlatformPostQuitMessage(0);
        return 0;
    }
    return PlatformDefWindowProc(window, message, wparam, lparam);
}

bool Saw(uint32_t message) {
    for (const Seen& s : seen) {
        if (s.message == message) return true;
    }
    return false;
}

PixelFormatDescriptor GameLikePixelFormat() {
    PixelFormatDescriptor pfd{};
    pfd.size = sizeof pfd;
    pfd.version = 1;
    pfd.flags = PFD_FLAG_DRAW_TO_WINDOW | PFD_FLAG_SUPPORT_OPENGL | PFD_FLAG_DOUBLEBUFFER;
    pfd.pixelType = PFD_PIXEL_TYPE_RGBA;
    pfd.colorBits = 32;
    pfd.depthBits = 16;
    pfd.layerType = PFD_LAYER_MAIN_PLANE;
    return pfd;
}

class PlatformContract : public ::testing::Test {
protected:
    void SetUp() override {
        ContractSetUp();
        seen.clear();
        refuseCreation = false;
        modeWhenActive = nullptr;
        // A class of its own for each test: a system keeps a class for the
        // whole run and would refuse a second one of the same name.
        className = "ContractClass" + std::to_string(++classes);
        ASSERT_TRUE(PlatformRegisterWindowClass(className.c_str(), ContractWindowProc));
    }
    void TearDown() override {
        if (window) CloseAndDrain();
    }

    PlatformWindow* Create() {
        window = PlatformCreateWindow(className.c_str(), "Contract", 10, 10, 800, 600);
        return window;
    }
    // Runs the loop until the quit message; false when it does not come.
    bool RunToQuit(PlatformMessage* last, std::vector<PlatformMessage>* fetched = nullptr) {
        for (int i = 0; i < 100000; ++i) {
            if (!PlatformGetMessage(last)) return true;
            if (fetched && last->message != PM_PAINT) fetched->push_back(*last);
            PlatformTranslateMessage(last);
            PlatformDispatchMessage(last);
        }
        return false;
    }
    void CloseAndDrain() {
        PlatformPostMessage(window, PM_CLOSE, 0, 0);
        PlatformMessage last{};
        EXPECT_TRUE(RunToQuit(&last)) << "closing the window did not end the loop";
        EXPECT_TRUE(Saw(PM_DESTROY));
        window = nullptr;
    }

    static int classes;
    std::string className;
    PlatformWindow* window = nullptr;
};

int PlatformContract::classes = 0;

TEST_F(PlatformContract, TheCounterRunsForwardAtItsFrequency) {
    const int64_t frequency = PlatformCounterFrequency();
    ASSERT_GT(frequency, 0);
    const int64_t before = PlatformCounter();
    ContractLetTimePass(0.05);
    const int64_t after = PlatformCounter();
    EXPECT_GE(after - before, frequency / 25) << "0.05 s passed";
    if (ContractRealClock()) {
        EXPECT_LT(after - before, frequency * 5);
    }
}

TEST_F(PlatformContract, TheWallClockIsTheMachines) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(PlatformTimeSeconds()), static_cast<double>(now), 2.0);
}

TEST_F(PlatformContract, AWindowIsMadeThroughItsCreationMessage) {
    ASSERT_NE(nullptr, Create());
    EXPECT_TRUE(Saw(PM_CREATE)) << "the window was made without its creation message";
    EXPECT_FALSE(Saw(PM_PAINT)) << "a window not yet shown was painted";
}

TEST_F(PlatformContract, AWindowRefusedAtItsCreationIsNotMade) {
    refuseCreation = true;
    EXPECT_EQ(nullptr, Create());
    EXPECT_TRUE(Saw(PM_CREATE));
}

TEST_F(PlatformContract, PostedMessagesComeInOrderAndTheQuitCarriesItsCode) {
    ASSERT_NE(nullptr, Create());
    PlatformPostMessage(window, PM_KEYDOWN, 37, 0);
    PlatformPostMessage(window, PM_KEYUP, 37, 0);
    PlatformPostQuitMessage(3);
    PlatformMessage last{};
    std::vector<PlatformMessage> fetched;
    ASSERT_TRUE(RunToQuit(&last, &fetched));
    EXPECT_EQ(static_cast<uint32_t>(PM_QUIT), last.message);
    EXPECT_EQ(3u, last.wparam);
    std::vector<uint32_t> keys;
    for (const PlatformMessage& m : fetched) {
        if (m.message == PM_KEYDOWN || m.message == PM_KEYUP) {
            EXPECT_EQ(window, m.window);
            EXPECT_EQ(37u, m.wparam);
            keys.push_back(m.message);
        }
    }
    EXPECT_EQ((std::vector<uint32_t>{PM_KEYDOWN, PM_KEYUP}), keys);
}

// The order platform.h gives: what was posted comes first, then the quit;
// a window waiting for its paint is not painted once the quit is asked for.
TEST_F(PlatformContract, PostedMessagesComeBeforeTheQuitAndNoPaintBetween) {
    ASSERT_NE(nullptr, Create());
    PlatformShowWindowMaximized(window);
    PlatformInvalidateWindow(window);
    PlatformPostMessage(window, PM_KEYDOWN, 37, 0);
    PlatformPostMessage(window, PM_KEYUP, 37, 0);
    PlatformPostQuitMessage(5);
    std::vector<uint32_t> order;
    PlatformMessage message{};
    for (int i = 0; i < 1000 && PlatformGetMessage(&message); ++i) order.push_back(message.message);
    EXPECT_EQ(static_cast<uint32_t>(PM_QUIT), message.message) << "no quit came";
    EXPECT_EQ(5u, message.wparam);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(static_cast<uint32_t>(PM_KEYDOWN), order[0]) << "a message came before the posted ones";
    EXPECT_EQ(static_cast<uint32_t>(PM_KEYUP), order[1]);
    for (uint32_t m : order) EXPECT_NE(static_cast<uint32_t>(PM_PAINT), m) << "painted with the quit waiting";
    // The loop goes on after a quit: the window is still there, invalid.
    bool painted = false;
    for (int i = 0; i < 1000 && !painted && PlatformGetMessage(&message); ++i) {
        painted = message.message == PM_PAINT;
        PlatformDispatchMessage(&message);
    }
    EXPECT_TRUE(painted) << "the paint never came after the quit";
}

TEST_F(PlatformContract, AnInvalidWindowIsPaintedWhenNothingElseWaits) {
    ASSERT_NE(nullptr, Create());
    PlatformShowWindowMaximized(window);
    PlatformInvalidateWindow(window);
    bool painted = false;
    PlatformMessage message{};
    for (int i = 0; i < 1000 && !painted && PlatformGetMessage(&message); ++i) {
        painted = message.message == PM_PAINT && message.window == window;
        PlatformDispatchMessage(&message);
    }
    EXPECT_TRUE(painted);
    EXPECT_TRUE(Saw(PM_PAINT)) << "the paint reached the window procedure";
}

TEST_F(PlatformContract, AGlContextIsMadeOnTheWindowsPixelFormat) {
    ASSERT_NE(nullptr, Create());
    PlatformDC* dc = PlatformGetDC(window);
    ASSERT_NE(nullptr, dc);
    const PixelFormatDescriptor pfd = GameLikePixelFormat();
    const int format = PlatformChoosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    ASSERT_TRUE(PlatformSetPixelFormat(dc, format, &pfd));
    PlatformGLContext* context = PlatformCreateGLContext(dc);
    ASSERT_NE(nullptr, context);
    EXPECT_TRUE(PlatformMakeCurrent(dc, context));
    PlatformSwapBuffers(dc);
    EXPECT_TRUE(PlatformMakeCurrent(nullptr, nullptr));
    PlatformDeleteGLContext(context);
    PlatformReleaseDC(window, dc);
}

int IndexOf(uint32_t message, size_t from = 0) {
    for (size_t i = from; i < seen.size(); ++i) {
        if (seen[i].message == message) return static_cast<int>(i);
    }
    return -1;
}

// As the game does it: the display switched to the game's mode while the
// window is hidden, then the window shown. Showing hands it, before the call
// returns, the activation (which asks for the game's mode again) and then its
// size at that mode; a paint comes only after both, so the first frame is
// drawn at the game's mode and viewport.
TEST_F(PlatformContract, ShowingActivatesAndSizesTheWindowBeforeAnyPaint) {
    ASSERT_TRUE(PlatformReadDesktopMode(&desktopWhenInactive));
    const DisplayMode gameMode{148, 0, DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT,
                               desktopWhenInactive.bitsPerPel, 1024, 768, 0};
    modeWhenActive = &gameMode;
    ASSERT_NE(nullptr, Create());
    ASSERT_EQ(DISP_CHANGE_OK, PlatformChangeDisplayMode(&gameMode, CDS_FLAG_FULLSCREEN));
    seen.clear();
    PlatformShowWindowMaximized(window);
    const int activation = IndexOf(PM_ACTIVATE);
    ASSERT_GE(activation, 0) << "no activation while the window was shown";
    EXPECT_NE(0u, seen[activation].wparam & 0xFFFF) << "shown inactive";
    const int size = IndexOf(PM_SIZE, static_cast<size_t>(activation));
    ASSERT_GE(size, 0) << "no size after the activation";
    EXPECT_EQ(1024, static_cast<int>(seen[size].lparam & 0xFFFF));
    EXPECT_EQ(768, static_cast<int>((seen[size].lparam >> 16) & 0xFFFF));
    EXPECT_EQ(-1, IndexOf(PM_PAINT)) << "a paint before the show returned";
    PlatformUpdateWindow(window);
    EXPECT_GT(IndexOf(PM_PAINT), size) << "the update paints at once";
    modeWhenActive = nullptr;
    PlatformChangeDisplayMode(&desktopWhenInactive, 0);
}

// In this order: each request starts from where the one before left the display.
TEST_F(PlatformContract, TheDisplayChangesOnlyToAModeItOffers) {
    ASSERT_NE(nullptr, Create());
    PlatformShowWindowMaximized(window);
    DisplayMode desktop{};
    ASSERT_TRUE(PlatformReadDesktopMode(&desktop));
    ASSERT_GT(desktop.pelsWidth, 0u);
    ASSERT_NE(0u, desktop.fields & DM_FIELD_PELSWIDTH);
    const uint32_t sized = DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT;
    const struct {
        const char* what;
        DisplayMode mode;
        uint32_t flags;
        bool succeeds;
    } rows[] = {
        {"an offered size at the desktop's depth", {148, 0, sized, desktop.bitsPerPel, 800, 600, 0},
         CDS_FLAG_FULLSCREEN, true},
        {"the way back with the desktop's record", desktop, 0, true},
        {"a size the display does not offer", {148, 0, sized, desktop.bitsPerPel, 801, 600, 0},
         CDS_FLAG_FULLSCREEN, false},
        {"an offered size at a depth no display has", {148, 0, sized, 13, 800, 600, 0},
         CDS_FLAG_FULLSCREEN, false},
        {"another offered size", {148, 0, sized, desktop.bitsPerPel, 640, 480, 0}, CDS_FLAG_FULLSCREEN,
         true},
        {"the way back with a record that names nothing", {148, 0, 0, 0, 0, 0, 0}, 0, true},
    };
    for (const auto& row : rows) {
        const int32_t result = PlatformChangeDisplayMode(&row.mode, row.flags);
        EXPECT_EQ(row.succeeds, result == DISP_CHANGE_OK) << row.what << ": " << result;
    }
}

}  // namespace
