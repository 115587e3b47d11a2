// The Win32 backend of the platform layer on the real system (under Wine on
// the Xorg dummy server): the real window messages reaching the window
// procedure with platform.h's values, the loop's paints, the GL context, the
// registry's display settings and real mode changes, the counter, and
// message boxes whose Czech texts arrive intact.
#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/utf16.h"

namespace {

// ---------------------------------------------------------------------------
// Texts.

TEST(Utf16Text, CzechTextsBecomeTheirUtf16AndBrokenBytesTheReplacementCharacter) {
    // The wide column spells the Czech letters as escapes, so the expected values do not depend on
    // the encoding the source is read in. The last row ends in a lead byte with no continuation
    // byte after it: "a" survives and the broken byte becomes one U+FFFD.
    const struct {
        std::string utf8;
        std::wstring utf16;
    } rows[] = {
        {"Chyba", L"Chyba"},
        {"Chybné parametry programu - spusťte KDSetup.exe",
         L"Chybn\u00e9 parametry programu - spus\u0165te KDSetup.exe"},
        {"Nelze změnit nastavení obrazovky!", L"Nelze zm\u011bnit nastaven\u00ed obrazovky!"},
        {"Příliš žluťoučký kůň", L"P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148"},
        {"", L""},
        {"a\xC3", L"a\uFFFD"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Utf16(row.utf8), row.utf16) << row.utf8;
        // The way back is checked where nothing was lost. A row with U+FFFD has no way back: that
        // character in UTF-8 is the three bytes EF BF BD, not the single broken byte it replaced.
        if (row.utf16.find(L'\uFFFD') == std::wstring::npos) {
            EXPECT_EQ(Utf8(row.utf16), row.utf8);
        }
    }
}

// What a message box of this process shows, read from its window.
struct SeenBox {
    // The watcher thread fills this and the test reads it after joining that thread, so the fields
    // need no lock.
    std::wstring caption;
    std::vector<std::wstring> texts;  // the static controls
    std::vector<std::wstring> buttons;
    bool errorIcon = false;
};

// Called by EnumChildWindows for each control of the box, with the SeenBox passed through data. It
// sorts the controls by window class and returns TRUE so that the enumeration runs to the end.
BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
    auto* seen = reinterpret_cast<SeenBox*>(data);
    wchar_t className[64] = L"";
    GetClassNameW(child, className, 64);
    wchar_t text[512] = L"";
    GetWindowTextW(child, text, 512);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (lstrcmpiW(className, L"Static") == 0) {
        // The type of a static control is a number in the low style bits, not a set of flags:
        // SS_CENTER is 1, SS_RIGHT 2 and SS_ICON 3. It therefore has to be masked out and compared
        // whole. Icons and empty statics stay out of texts, which leaves the message itself to
        // count.
        if ((style & SS_TYPEMASK) == SS_ICON) seen->errorIcon = true;
        else if (text[0]) seen->texts.push_back(text);
    }
    if (lstrcmpiW(className, L"Button") == 0) seen->buttons.push_back(text);
    return TRUE;
}

// PlatformErrorBox keeps the test's own thread until the box is closed. A second thread has to
// find the box, read it and press its button, or the test would stand still.
TEST(ErrorBox, ShowsTheCzechTextAndCaptionWithAnIconAndOneOkButton) {
    std::atomic<bool> done{false};
    SeenBox seen;
    std::thread watcher([&] {
        // At most 500 rounds of 20 ms, about ten seconds. The flag ends the search early when the
        // box has already returned.
        for (int i = 0; i < 500 && !done; ++i) {
            // The class #32770 is the system's class for dialogs, message boxes among them.
            // FindWindowW searches the whole desktop, so the process is compared below before a
            // box is taken for this test's own.
            HWND box = FindWindowW(L"#32770", L"Chyba");
            DWORD process = 0;
            if (box) GetWindowThreadProcessId(box, &process);
            // Read it once it is whole: its button is made last.
            if (box && process == GetCurrentProcessId() && FindWindowExW(box, nullptr, L"Button", nullptr)) {
                wchar_t caption[64];
                GetWindowTextW(box, caption, 64);
                seen.caption = caption;
                EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&seen));
                // This is the command that a press of OK gives, and it lets PlatformErrorBox
                // return. It is posted rather than sent, so the watcher does not wait for the box
                // to handle it. Everything has to be read before this, as the box is gone
                // afterwards.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    PlatformErrorBox("Chybné parametry programu - spusťte KDSetup.exe", "Chyba");
    // Set before the join, so a watcher that never saw the box leaves at its next round instead of
    // using up its time.
    done = true;
    watcher.join();
    EXPECT_EQ(seen.caption, L"Chyba");
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(seen.texts[0], L"Chybn\u00e9 parametry programu - spus\u0165te KDSetup.exe");
    EXPECT_TRUE(seen.errorIcon);
    ASSERT_EQ(seen.buttons.size(), 1u);
    EXPECT_EQ(seen.buttons[0], L"OK");
}

// ---------------------------------------------------------------------------
// Sound, heard through a recording device: unit.sh points ALSA's default
// device at a file, which Wine's sound driver writes as it plays, and names
// that file in KD_SOUND_RECORDING.

std::wstring RunFolder() {
    // Built from the place of the test program, not from the current folder, which the Sound tests
    // change. For C:\b\t.exe the cut at the last separator leaves C:\b, and the macro's relative
    // path follows. The macro is pasted to a wide literal, so it has to be one too.
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer, n);
    return path.substr(0, path.find_last_of(L"\\/")) + L"\\" KD_RUN_DIR_FROM_TESTS_W;
}

std::string ReadAll(const std::wstring& path) {
    std::string bytes;
    // All three kinds of sharing are granted so that a recording can be opened while the sound
    // driver is still writing it. A file that is missing or cannot be opened gives an empty
    // string, which lets Heard simply try again.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
    CloseHandle(file);
    return bytes;
}

// The samples of one of the game's WAV files (16-bit PCM, data after byte 44).
std::string Samples(const wchar_t* name) { return ReadAll(RunFolder() + L"\\" + name).substr(44); }

// Each test starts with no recording and with the run folder as the current one, so that a bare
// name such as zblunk.wav is found.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        const wchar_t* recording = _wgetenv(L"KD_SOUND_RECORDING");
        // The skip leaves SetUp before oldFolder is filled, and TearDown takes the empty string as
        // the sign that there is no folder to go back to.
        if (!recording || !recording[0]) GTEST_SKIP() << "no recording sound device (unit.sh sets one up)";
        recordingPath = recording;
        // Heard compares the whole file, so samples left by an earlier test must not be in it.
        DeleteFileW(recordingPath.c_str());
        wchar_t folder[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, folder);
        oldFolder = folder;
        ASSERT_TRUE(SetCurrentDirectoryW(RunFolder().c_str()));
    }
    void TearDown() override {
        if (!oldFolder.empty()) SetCurrentDirectoryW(oldFolder.c_str());
    }
    // Polls for about five seconds (250 rounds of 20 ms), because the device writes while the
    // sound plays. The comparison is exact: it stays false until the last sample has arrived, and
    // one extra byte keeps it false.
    bool Heard(const std::string& samples) {
        for (int i = 0; i < 250; ++i) {
            if (ReadAll(recordingPath) == samples) return true;
            Sleep(20);
        }
        return false;
    }
    std::wstring recordingPath;
    std::wstring oldFolder;
};

TEST_F(Sound, AFileInTheWorkingFolderPlaysInTheBackgroundSampleForSample) {
    const std::string splash = Samples(L"zblunk.wav");
    // Checked first because the time limit below tells a background start from a blocking one only
    // if the sound lasts longer than the limit.
    ASSERT_GT(splash.size(), 20000u);  // over half a second at 22050 Hz
    const int64_t before = PlatformCounter();
    EXPECT_EQ(PlatformPlaySoundAsync("zblunk.wav"), 1);
    const double took = static_cast<double>(PlatformCounter() - before) /
                        static_cast<double>(PlatformCounterFrequency());
    EXPECT_LT(took, 0.3) << "the call waited for the sound";
    EXPECT_TRUE(Heard(splash)) << "the device did not get zblunk.wav's samples";
}

// Wine's ntdll exports this function and Windows' own does not. ntdll is loaded in every process,
// so its handle is there without loading anything.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

TEST_F(Sound, AMissingFilePlaysTheSystemsDefaultSound) {
    // Wine 8's PlaySound gives up on a missing file instead of playing the
    // SystemDefault sound; on Windows this runs.
    if (UnderWine()) GTEST_SKIP() << "Wine's sound player has no default sound for a missing file";
    // The unnamed value of this key names the file of the SystemDefault sound. Pointing it at
    // tuk02.wav gives the fallback known samples that Heard can compare.
    const std::wstring key = L"AppEvents\\Schemes\\Apps\\.Default\\SystemDefault\\.Current";
    const std::wstring fallback = RunFolder() + L"\\tuk02.wav";
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &handle, nullptr), ERROR_SUCCESS);
    // The size is in bytes and includes the ending null, hence one character more than the string,
    // times the size of a wide character.
    RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(fallback.c_str()),
                   static_cast<DWORD>((fallback.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    PlatformPlaySoundAsync("chybi.wav");
    EXPECT_TRUE(Heard(Samples(L"tuk02.wav"))) << "no default sound for a missing file";
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
}

// ---------------------------------------------------------------------------
// Time.

TEST(Counter, RunsForwardAtItsFrequencyAndTheClockIsTheSystems) {
    const int64_t frequency = PlatformCounterFrequency();
    // A fatal check, since the frequency is divided by below.
    ASSERT_GT(frequency, 0);
    const int64_t before = PlatformCounter();
    Sleep(100);
    const int64_t after = PlatformCounter();
    const double seconds = static_cast<double>(after - before) / static_cast<double>(frequency);
    // A sleep may end slightly before its 100 ms by this counter, and on a busy machine long after
    // it, so both bounds are wide of the nominal 0.1.
    EXPECT_GE(seconds, 0.09);
    EXPECT_LT(seconds, 2.0);
    EXPECT_LE(PlatformCounter() - PlatformCounter(), 0);
    // The two clocks are read one after the other and count whole seconds, so a second may turn
    // between them. A difference of 1 is therefore accepted.
    EXPECT_NEAR(static_cast<double>(PlatformTimeSeconds()), static_cast<double>(std::time(nullptr)), 1.0);
}

// ---------------------------------------------------------------------------
// The window, its messages and the loop.

struct Received {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};
// The window procedure is a plain function with no place for a test's own data, so its record and
// its answer to the create message are globals. SetUp resets both before each test.
std::vector<Received> received;
intptr_t createResult = 0;

// The message is recorded before it is answered, so even a creation that is refused leaves its
// PM_CREATE in the list. Destroying a window posts a quit message with code 7, whichever test does
// it.
intptr_t RecordingProc(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    received.push_back({message, wparam, lparam});
    if (message == PM_CREATE) return createResult;
    if (message == PM_PAINT) return 0;  // never validated, as the game does
    if (message == PM_DESTROY) {
        PlatformPostQuitMessage(7);
        return 0;
    }
    return PlatformDefWindowProc(window, message, wparam, lparam);
}

bool ReceivedMessage(uint32_t message) {
    for (const Received& r : received) {
        if (r.message == message) return true;
    }
    return false;
}

class Win32Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Done once for the whole suite, as Windows refuses to register the same class name twice
        // in one process. The procedure is therefore shared by all the tests of this fixture.
        ASSERT_TRUE(PlatformRegisterWindowClass("MainWndClass", RecordingProc));
    }
    void SetUp() override {
        received.clear();
        createResult = 0;
    }
    void TearDown() override {
        // A test may have destroyed its window already, so the handle is checked first.
        if (window && IsWindow(reinterpret_cast<HWND>(window))) DestroyWindow(reinterpret_cast<HWND>(window));
        // With a null mode the system returns to the settings in the registry, so a test that
        // stopped halfway does not leave its screen size to the next one.
        ChangeDisplaySettingsW(nullptr, 0);
        MSG m;
        // Destroying a window has posted a quit message, and left in the queue it would end the
        // next test's loop at once. The window has to go before this: an invalid window brings a
        // new paint at each look, and the draining would not end.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    PlatformWindow* window = nullptr;
};

TEST_F(Win32Window, CreationDeliversTheCreateMessageAndMinusOneRefusesTheWindow) {
    window = PlatformCreateWindow("MainWndClass", "Kelvadro", 10, 10, 800, 600);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ReceivedMessage(PM_CREATE));
    HWND hwnd = reinterpret_cast<HWND>(window);
    // Under this mask, equality asks for the popup style and for the absence of a caption and of
    // visibility: the window is created hidden.
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_VISIBLE), WS_POPUP);
    wchar_t title[32];
    GetWindowTextW(hwnd, title, 32);
    EXPECT_STREQ(title, L"Kelvadro");
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 600);
    wchar_t className[32];
    GetClassNameW(hwnd, className, 32);
    EXPECT_STREQ(className, L"MainWndClass");

    // An answer of -1 to the create message makes the system destroy the window and return null to
    // the caller.
    createResult = -1;
    EXPECT_EQ(PlatformCreateWindow("MainWndClass", "Kelvadro", 10, 10, 800, 600), nullptr);
    createResult = 13;  // what a failed Init returns: the window is still made
    PlatformWindow* kept = PlatformCreateWindow("MainWndClass", "Kelvadro", 10, 10, 800, 600);
    EXPECT_NE(kept, nullptr);
    // TearDown knows the window held in the member and not this second one, so it is destroyed
    // here.
    DestroyWindow(reinterpret_cast<HWND>(kept));
}

TEST_F(Win32Window, ShowingMaximisedActivatesAndSizesToTheScreen) {
    window = PlatformCreateWindow("MainWndClass", "Kelvadro", 10, 10, 800, 600);
    ASSERT_NE(window, nullptr);
    // Dropped so that messages from the creation cannot satisfy the checks below.
    received.clear();
    PlatformRaiseWindow(window);
    PlatformShowWindowMaximized(window);
    bool activated = false, sized = false;
    // The size message packs the client width into the low word and the height into the high word.
    // At 1024 x 768 that is 0x03000400.
    const LPARAM screen = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    for (const Received& r : received) {
        // The low word says how the window was activated, while the high word tells whether it is
        // minimised and is masked off.
        if (r.message == PM_ACTIVATE && (r.wparam & 0xFFFF) == PA_ACTIVE) activated = true;
        if (r.message == PM_SIZE && r.lparam == screen) sized = true;
    }
    EXPECT_TRUE(activated);
    EXPECT_TRUE(sized);
    EXPECT_TRUE(IsZoomed(reinterpret_cast<HWND>(window)));

    received.clear();
    PlatformMinimizeWindow(window);
    EXPECT_TRUE(IsIconic(reinterpret_cast<HWND>(window)));
}

TEST_F(Win32Window, TheLoopPaintsAnInvalidWindowWhenIdleAndEndsWithTheQuitCode) {
    window = PlatformCreateWindow("MainWndClass", "Kelvadro", 10, 10, 800, 600);
    ASSERT_NE(window, nullptr);
    PlatformShowWindowMaximized(window);
    PlatformUpdateWindow(window);
    received.clear();
    PlatformInvalidateWindow(window);
    // The last argument is laid out as a real key message has it: a repeat count of 1 in the low
    // word and the scan code 0x1E above it. It must come out of the loop unchanged.
    PlatformPostMessage(window, PM_KEYDOWN, 'A', 0x001E0001);
    PlatformMessage msg{};
    // The posted key comes first; with the queue empty the invalid window
    // brings paint after paint, since nothing validates it.
    ASSERT_TRUE(PlatformGetMessage(&msg));
    EXPECT_EQ(msg.message, static_cast<uint32_t>(PM_KEYDOWN));
    EXPECT_EQ(msg.wparam, static_cast<uintptr_t>('A'));
    EXPECT_EQ(msg.lparam, 0x001E0001);
    EXPECT_EQ(msg.window, window);
    // The character message goes into the queue and is not dispatched here, so it turns up in one
    // of the five rounds below.
    PlatformTranslateMessage(&msg);  // makes the character message
    PlatformDispatchMessage(&msg);
    int paints = 0, characters = 0;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(PlatformGetMessage(&msg));
        PlatformDispatchMessage(&msg);
        // The comparison adds 0 or 1. Of the five rounds one must be the character and at least
        // three paints, which leaves room for one other message.
        paints += msg.message == PM_PAINT;
        characters += msg.message == WM_CHAR;
    }
    EXPECT_EQ(characters, 1);
    EXPECT_GE(paints, 3);

    PlatformPostMessage(window, PM_CLOSE, 0, 0);  // the default procedure destroys the window
    while (PlatformGetMessage(&msg)) PlatformDispatchMessage(&msg);
    EXPECT_EQ(msg.message, static_cast<uint32_t>(PM_QUIT));
    // The code that RecordingProc posts when the window is destroyed.
    EXPECT_EQ(msg.wparam, 7u);
    EXPECT_TRUE(ReceivedMessage(PM_DESTROY));
    // The close has destroyed the window, and the system may give an old handle value to a new
    // window, so TearDown must not look at it.
    window = nullptr;
}

// ---------------------------------------------------------------------------
// Pixel format and GL context, with the game's own request.

TEST_F(Win32Window, TheGamesPixelFormatGivesACurrentDoubleBufferedContext) {
    window = PlatformCreateWindow("MainWndClass", "Kelvadro", 10, 10, 800, 600);
    ASSERT_NE(window, nullptr);
    PlatformDC* dc = PlatformGetDC(window);
    ASSERT_NE(dc, nullptr);
    PixelFormatDescriptor pfd{};
    // The 40 bytes of the system's PIXELFORMATDESCRIPTOR, the record this one is later compared
    // with.
    pfd.size = 40;
    pfd.version = 1;
    pfd.flags = PFD_FLAG_DRAW_TO_WINDOW | PFD_FLAG_SUPPORT_OPENGL | PFD_FLAG_DOUBLEBUFFER;
    pfd.colorBits = 32;
    pfd.depthBits = 32;
    const int format = PlatformChoosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    // The format has to be set before a context is made for the window, and Windows lets a
    // window's format be set just once.
    EXPECT_TRUE(PlatformSetPixelFormat(dc, format, &pfd));
    PIXELFORMATDESCRIPTOR chosen{};
    DescribePixelFormat(reinterpret_cast<HDC>(dc), format, sizeof chosen, &chosen);
    // 0x25 is 0x01 (double buffer), 0x04 (draw to window) and 0x20 (OpenGL support), the three
    // flags asked for. The choice is the nearest format, not an exact match, so the depth may be
    // less than the 32 bits requested and is checked only for being there.
    EXPECT_EQ(chosen.dwFlags & 0x25u, 0x25u);
    EXPECT_GT(chosen.cDepthBits, 0);

    PlatformGLContext* context = PlatformCreateGLContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(PlatformMakeCurrent(dc, context));
    // Without a current context this returns null, so a string shows that the context really
    // works.
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    PlatformSwapBuffers(dc);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The context is released from the thread before it is deleted, and the device context is
    // given back last.
    EXPECT_TRUE(PlatformMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    PlatformDeleteGLContext(context);
    PlatformReleaseDC(window, dc);
}

// ---------------------------------------------------------------------------
// Display settings: the registry's mode and real changes of the test server.

DisplayMode CurrentMode() {
    // Asks the system directly for the mode in force, not the registry's, so the platform calls
    // are checked against an independent reading. dmSize has to be filled in before the call.
    DEVMODEW current{};
    current.dmSize = sizeof current;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &current);
    return DisplayMode{148, 0, current.dmFields, current.dmBitsPerPel, current.dmPelsWidth,
                       current.dmPelsHeight, current.dmDisplayFrequency};
}

TEST_F(Win32Window, TheDesktopModeIsReadInTheShortRecordAndEveryGameModeSwitchesAndComesBack) {
    DisplayMode desktop{};
    ASSERT_TRUE(PlatformReadDesktopMode(&desktop));
    EXPECT_EQ(desktop.size, 148);
    EXPECT_EQ(desktop.driverExtra, 0);
    // The fields member is a set of bits telling which values count. These three must be there and
    // others may be.
    const uint32_t needed = DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT;
    EXPECT_EQ(desktop.fields & needed, needed);
    const DisplayMode before = CurrentMode();
    EXPECT_EQ(desktop.pelsWidth, before.pelsWidth);
    EXPECT_EQ(desktop.pelsHeight, before.pelsHeight);
    EXPECT_EQ(desktop.bitsPerPel, before.bitsPerPel);

    const struct {
        uint32_t width, height;
    } sizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}};
    for (const auto& size : sizes) {
        // The refresh rate is 0 and its bit is not among the fields, so the rate is left to the
        // system.
        const DisplayMode game{148, 0, needed, desktop.bitsPerPel, size.width, size.height, 0};
        ASSERT_EQ(PlatformChangeDisplayMode(&game, CDS_FLAG_FULLSCREEN), DISP_CHANGE_OK)
            << size.width << "x" << size.height;
        EXPECT_EQ(CurrentMode().pelsWidth, size.width);
        EXPECT_EQ(CurrentMode().pelsHeight, size.height);
        // The full-screen change is temporary: the registry keeps the desktop.
        DisplayMode stored{};
        ASSERT_TRUE(PlatformReadDesktopMode(&stored));
        EXPECT_EQ(stored.pelsWidth, desktop.pelsWidth);
        // Going back after each size lets every change start from the desktop's mode, and checks
        // the return five times.
        ASSERT_EQ(PlatformChangeDisplayMode(&desktop, 0), DISP_CHANGE_OK);
        EXPECT_EQ(CurrentMode().pelsWidth, desktop.pelsWidth);
        EXPECT_EQ(CurrentMode().pelsHeight, desktop.pelsHeight);
    }
}

TEST_F(Win32Window, AModeTheDisplayLacksIsRefusedAndNothingChanges) {
    DisplayMode desktop{};
    ASSERT_TRUE(PlatformReadDesktopMode(&desktop));
    // The colour depth is the desktop's own, so the size of 1000 x 700 is what the display has to
    // refuse.
    const DisplayMode odd{148, 0, DM_FIELD_BITSPERPEL | DM_FIELD_PELSWIDTH | DM_FIELD_PELSHEIGHT,
                          desktop.bitsPerPel, 1000, 700, 0};
    EXPECT_NE(PlatformChangeDisplayMode(&odd, CDS_FLAG_FULLSCREEN), DISP_CHANGE_OK);
    // The refusal must also leave the mode in force as it was, which the return code alone would
    // not show.
    EXPECT_EQ(CurrentMode().pelsWidth, desktop.pelsWidth);
    EXPECT_EQ(CurrentMode().pelsHeight, desktop.pelsHeight);
}

}  // namespace
