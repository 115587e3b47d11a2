// GameApp: the one object that owns all of the game's state (window and GL
// context, display modes, textures, keys, viewpoints, start settings, the
// world of the fall and the clock that times it). The program holds exactly
// one, the global `gameApp`, which the window procedure drives; the shell's
// tests reset that one between runs, and the tests of the frame, the input,
// the sounds and the scene, like the tools, make their own beside it. Its
// methods are the shell's: start-up, window events, display mode, frames and
// input. Drawing, the pictures and the sound choice are free functions of
// render and assets over what they need (game/render/renderer.h,
// game/assets/texture.h, game/assets/sound_effects.h); GameApp's methods of
// those names hand them its members. The rules of the fall are the world's
// own (game/sim/world.h); the frame steps it.
//
// Every member starts at zero except what the constructor sets, as for a
// zero-filled global; the tables are fixed, nothing is allocated for them,
// except the tape of the fall (fall_tape.h) and a watched fall's steps.
#pragma once

#include <cstdint>

#include "game/assets/texture.h"
#include "game/render/camera_view.h"
#include "game/render/mesh_drawer.h"
#include "game/shell/fall_race.h"
#include "game/shell/fall_tape.h"
#include "game/shell/fall_watch.h"
#include "game/shell/lap_timer.h"
#include "parameters/parameter_string.h"
#include "game/sim/world.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"

constexpr int kViewCount = 6;
constexpr int kKeyCount = 256;

class GameApp {
public:
    GameApp() {
        gameOver = 0;
        tape.seed = static_cast<uint32_t>(PlatformTimeSeconds());
        world.rng.Seed(tape.seed);
        static const CameraView kDefaultViews[kViewCount] = {
            {90, 0, -50, 10}, {150, 0, -15, 30}, {92, 5, -150, 5},
            {90, 0, -50, 0},  {-90, 0, 50, 10},  {115, 0, -40, 20},
        };
        for (int i = 0; i < kViewCount; ++i) views[i] = kDefaultViews[i];
        viewIndex = 0;
        world.bottleCount = 0;
        quitting = 0;
    }

    // Shell: life of the window (game/shell/game_app.cpp).
    int Init(PlatformWindow* window, LaunchParams params);
    void Shutdown();
    void Resize(int width, int height);

    // Shell: display mode and GL context (game/shell/display_mode.cpp).
    int SetupPixelFormat();
    void SetDisplayMode(int width, int height);
    void EnterGameMode();
    void LeaveGameMode();

    // Shell: frames (game/shell/frame_driver.cpp) and input (game/shell/input.cpp).
    void Paint();
    // The running frame's work before drawing: one lap of worldClock, one
    // world step with it and the held arrow keys, the step's sounds, and
    // gameOver once the player's bottle has landed.
    void AdvanceWorld();
    // The end-screen frame's work after drawing: its time on worldClock, and
    // the close request, posted once, when the delay is over and a closing
    // key is held.
    void AdvanceEndScreen();
    // Once the fall is over, before its end screen: the fall on the tape
    // kept where the platform keeps falls; a failure is said once, in a box.
    void KeepFall();
    // The world of the fall to play, before its first step: the
    // ParameterString's bottles and the clock's seed; a raced fall's seed,
    // bottles and tanks; a day's seed and bottles, its knocks drawing.
    void SetUpPlayedWorld();

    // Watching a kept fall (game/shell/fall_watch.cpp), in place of a fall
    // played: BeginWatching before Init hands it the fall; each frame plays
    // the fall's own steps for the time gone by at the chosen speed.
    void BeginWatching(FallRecord record);
    void SetUpWatchedWorld();
    void AdvanceWatch();
    // The fall at that moment of its time (clamped to the fall): forward by
    // its steps, sounds heard when asked; backward from a new set-up, in silence.
    void SeekWatch(double time, bool sounds);
    int OnWatchKey(int code);
    void OnWatchMouse(int button, int x, int y);
    void DrawWatchOverlay() const;
    int OnKeyDown(int code);
    void OnKeyUp(int code);
    int OnMouseMove(int x, int y);
    void OnMouseButton(int button, int x, int y);

    // Drawing (game/shell/frame_driver.cpp, over game/render/renderer.h):
    // they draw the state as it is and change none.
    void InitGlState();
    void RenderFrame() const;
    void DrawScore(float x, float y, int n) const;
    void DrawEndScreen() const;

    // Pictures (game/shell/game_app.cpp) and sounds (game/shell/frame_driver.cpp),
    // over game/assets.
    bool LoadTextures();
    void ReleaseTextures();
    // The file SoundFileFor chooses, played; 0 when none is chosen, else
    // what the platform's player returns.
    int PlaySoundEffect(SoundEvent event);

    int32_t quitting{};  // set once the game has asked its own window to close
    PixelFormatDescriptor pixelFormat{};
    PlatformDC* dc{};
    PlatformGLContext* glContext{};
    DisplayMode desktopMode{};
    DisplayMode gameMode{};
    PlatformWindow* window{};
    GameTextures textures{};  // the five scene pictures by TextureSlot, and fontTexture
    MeshDrawer meshDrawer{};
    int32_t keys[kKeyCount]{};  // 1 while the key with that virtual-key code is held
    int32_t viewIndex{};
    CameraView views[kViewCount]{};
    LaunchParams settings{};
    int32_t gameOver{};  // set by the landing or Escape; never cleared
    // The bottles, the tanks, the game's random generator (its state lives
    // here rather than in a process-wide runtime, so that every GameApp plays
    // its own reproducible sequence) and the landing.
    World world{};
    LapTimer worldClock;    // started by Init right after the world's setup; lapped once a frame
    float endScreenTime{};  // seconds the end screen has been up; never reset
    // The fall as played, step by step, and whether it has been kept.
    FallTape tape;
    int32_t fallKept{};
    FallWatch watch;  // active while the program watches a kept fall
    FallRace race;    // active while the fall races a kept fall's ghost
    // The fall is the day's fall of fallDay (falls/fall_today.h): set before
    // Init by --today, or by racing a day's fall.
    int32_t dayFall{};
    int64_t fallDay{};
    int32_t todayBest{-1};  // after a day's fall is kept: the day's best, else -1
    int32_t clientWidth{};
    int32_t clientHeight{};
};

// The one game object of the program (defined in game/shell).
extern GameApp gameApp;
