// The life of the game window: the one GameApp, the window procedure that
// turns every window event into a call on it, and Init, Shutdown and Resize,
// which frame the game's run from window creation to destruction.
#include "game/shell/game_app.h"

#include "falls/fall_today.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/shell/start_up.h"

GameApp gameApp;

namespace {

uint32_t LowWord(intptr_t value) { return static_cast<uint32_t>(value) & 0xFFFFu; }
uint32_t HighWord(intptr_t value) { return (static_cast<uint32_t>(value) >> 16) & 0xFFFFu; }

// Virtual-key codes index `keys`; anything beyond it is not a key of ours.
bool IsKeyCode(uintptr_t code) { return code < static_cast<uintptr_t>(kKeyCount); }

// Creation refuses the window when Init fails, so a game without a rendering
// context ends at once instead of running blind with an unset display mode.
intptr_t OnCreate(PlatformWindow* window) { return gameApp.Init(window, launchParams) ? 0 : -1; }

void OnActivate(uintptr_t wparam) {
    switch (LowWord(static_cast<intptr_t>(wparam))) {
    case PA_ACTIVE:
        gameApp.EnterGameMode();
        PlatformShowCursor(false);
        break;
    case PA_INACTIVE:
        PlatformShowCursor(true);
        if (!gameApp.quitting) PlatformMinimizeWindow(gameApp.window);
        gameApp.LeaveGameMode();
        break;
    default:  // activated by a click: the mode and the cursor stay as they are
        break;
    }
}

void OnMouseButton(PlatformWindow*, uint32_t message, intptr_t lparam) {
    int button = 0;
    switch (message) {
    case PM_LBUTTONDOWN: button = 1; break;
    case PM_LBUTTONUP: button = 257; break;
    case PM_RBUTTONDOWN: button = 2; break;
    default: button = 258; break;
    }
    gameApp.OnMouseButton(button, static_cast<int>(LowWord(lparam)),
                          static_cast<int>(HighWord(lparam)));
}

}  // namespace

intptr_t MainWndProc(PlatformWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
    case PM_CREATE:
        return OnCreate(window);
    case PM_DESTROY:
        gameApp.Shutdown();
        PlatformPostQuitMessage(0);
        return 0;
    case PM_SIZE:
        gameApp.Resize(static_cast<int>(LowWord(lparam)), static_cast<int>(HighWord(lparam)));
        return 0;
    case PM_ACTIVATE:
        OnActivate(wparam);
        return 0;
    case PM_PAINT:
        // Never validated: the platform keeps sending paints, one frame each.
        gameApp.Paint();
        return 0;
    case PM_KEYDOWN:
        if (!IsKeyCode(wparam)) break;
        if (gameApp.OnKeyDown(static_cast<int>(wparam))) PlatformInvalidateWindow(window);
        return 0;
    case PM_KEYUP:
        if (!IsKeyCode(wparam)) break;
        gameApp.OnKeyUp(static_cast<int>(wparam));
        return 0;
    case PM_MOUSEMOVE:
        if (gameApp.OnMouseMove(static_cast<int>(LowWord(lparam)), static_cast<int>(HighWord(lparam))))
            PlatformInvalidateWindow(window);
        return 0;
    case PM_LBUTTONDOWN:
    case PM_LBUTTONUP:
    case PM_RBUTTONDOWN:
    case PM_RBUTTONUP:
        OnMouseButton(window, message, lparam);
        return 0;
    default:
        break;
    }
    return PlatformDefWindowProc(window, message, wparam, lparam);
}

int GameApp::Init(PlatformWindow* newWindow, LaunchParams params) {
    if (!LaunchParamsFitTables(params)) return 0;
    settings = params;
    window = newWindow;
    dc = PlatformGetDC(window);
    SetupPixelFormat();
    glContext = PlatformCreateGLContext(dc);
    if (!glContext || !PlatformMakeCurrent(dc, glContext)) {
        // Nothing later in the game may run without a context: hand back what we hold.
        if (glContext) PlatformDeleteGLContext(glContext);
        PlatformReleaseDC(window, dc);
        glContext = nullptr;
        dc = nullptr;
        return 0;
    }
    const ScreenSize& screen = kResolutions[settings.resolutionIndex];
    SetDisplayMode(screen.width, screen.height);
    InitGlState();
    LoadTextures();
    if (watch.active) {
        SetUpWatchedWorld();
    } else {
        SetUpPlayedWorld();
    }
    // World time begins when the world is in place.
    worldClock.Start();
    return 1;
}

void GameApp::SetUpPlayedWorld() {
    int bottles = BottlesToPlay(settings);
    int tanks = kTankCount;
    world.soundOn = settings.sound != 0;
    if (race.active) {
        const FallHeader& kept = race.record.header;
        tape.seed = kept.seed;
        bottles = kept.bottles;
        tanks = kept.tanks;
        dayFall = kept.today ? 1 : 0;
        fallDay = kept.day;
    } else if (dayFall) {
        tape.seed = TodaySeed(fallDay);
        bottles = TodayBottles(fallDay);
    }
    // A day's knocks draw whether they are heard or not, as on every
    // player's machine that day.
    if (dayFall) world.soundOn = 1;
    if (race.active || dayFall) world.rng.Seed(tape.seed);
    world.SetupWorld(bottles, tanks);
    tape.Start(tape.seed);
}

void GameApp::Shutdown() {
    ReleaseTextures();
    PlatformMakeCurrent(nullptr, nullptr);
    if (glContext) PlatformDeleteGLContext(glContext);
    if (dc) PlatformReleaseDC(window, dc);
    glContext = nullptr;
    dc = nullptr;
}

bool GameApp::LoadTextures() { return LoadGameTextures(&textures); }

void GameApp::ReleaseTextures() { ReleaseGameTextures(&textures); }

void GameApp::Resize(int width, int height) {
    if (height == 0) height = 1;
    clientWidth = width;
    clientHeight = height;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<double>(width) / static_cast<double>(height), 1.0, 12000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
