// kd_screenshot: what the renderer draws, as PNG files. Plays a seeded fall
// offscreen (OSMesa) with the game's own pictures, frame by frame on the
// recording fake's clock, then draws that moment from each of the six
// viewpoints and draws the end screen, at 800 x 600 and 1280 x 1024.
//
// The player steers towards the column of tanks with the arrow keys, as a
// player would, and the pictures are taken at the first moment after the
// given seconds when a tank floats just below the player's bottle, so they
// show the bottle among the tanks.
//
// With --steer 0 no key is held, with --hold K the key of virtual-key code K; with --frames N the pictures are taken after
// exactly N frames, without waiting for a tank (the browser tests replay such
// a fall frame for frame).
//
// With --ghost K the fall races a ghost: the same seeded fall played first
// with the key of virtual-key code K held throughout (0: steered towards the
// tanks), and the pictures are
// named race_...; with --day D it is the day's fall of day D (days since
// 1970), its end screen showing the day's best as if this fall were the
// day's only one, named day_...
//
//   kd_screenshot [--assets DIR] [--out DIR] [--seed N] [--bottles N]
//                 [--seconds S] [--effects 0|1] [--steer 0|1] [--frames N]
//                 [--hold K] [--ghost K] [--day D] [--sizes all|800x600]
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "game/shell/game_app.h"
#include "game/sim/rules_fingerprint.h"
#include "platform/fake/platform_fake.h"
#include "tools/screenshot/offscreen_gl.h"

namespace {

struct Options {
    std::string assets = KD_RUN_DIR;
    std::string out = "screenshots";
    int seed = 2024;
    int bottles = 8;
    double seconds = 10.0;
    int effects = 1;
    int steer = 1;
    int hold = 0;  // a virtual-key code held every frame instead of steering
    int frames = -1;  // -1: by the seconds and the tank below
    int ghost = -1;   // the key the ghost's fall held, or -1: no ghost
    long day = -1;    // the day of a day's fall, or -1
    bool onlySmall = false;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (!std::strcmp(name, "--assets")) options->assets = value;
        else if (!std::strcmp(name, "--out")) options->out = value;
        else if (!std::strcmp(name, "--seed")) options->seed = std::atoi(value);
        else if (!std::strcmp(name, "--bottles")) options->bottles = std::atoi(value);
        else if (!std::strcmp(name, "--seconds")) options->seconds = std::atof(value);
        else if (!std::strcmp(name, "--effects")) options->effects = std::atoi(value);
        else if (!std::strcmp(name, "--steer")) options->steer = std::atoi(value);
        else if (!std::strcmp(name, "--hold")) options->hold = std::atoi(value);
        else if (!std::strcmp(name, "--frames")) options->frames = std::atoi(value);
        else if (!std::strcmp(name, "--ghost")) options->ghost = std::atoi(value);
        else if (!std::strcmp(name, "--day")) options->day = std::atol(value);
        else if (!std::strcmp(name, "--sizes")) options->onlySmall = !std::strcmp(value, "800x600");
        else return false;
    }
    return options->bottles >= 1 && options->bottles <= kMaxBottles && options->seconds >= 0.0;
}

bool Save(const OffscreenGl& gl, const Options& options, const std::string& name) {
    const char* kind = options.ghost >= 0 ? "race_" : options.day >= 0 ? "day_" : "";
    std::string path = options.out + "/kelvadro_" + kind + std::to_string(gl.Width()) + "x" +
                       std::to_string(gl.Height()) + "_" + name + ".png";
    std::vector<uint8_t> rgb = gl.ReadRgb();
    if (!WritePng(path.c_str(), gl.Width(), gl.Height(), rgb.data())) return false;
    std::printf("%s\n", path.c_str());
    return true;
}

void SteerTowardsTheTanks(GameApp& app);

// The ghost's fall: the same seeded world, the key held for the frames
// the pictures wait for at most, at 60 frames a second.
FallRecord GhostFall(const Options& options) {
    FakeReset();
    Fake().timeSeconds = options.seed;
    auto app = std::make_unique<GameApp>();
    app->settings = LaunchParams{0, 84, options.effects, options.bottles, 0};
    app->SetUpPlayedWorld();
    app->worldClock.Start();
    const int frames = options.frames >= 0 ? options.frames : static_cast<int>((options.seconds + 60.0) * 60.0);
    for (int i = 0; i < frames && !app->gameOver; ++i) {
        if (options.ghost > 0 && options.ghost < kKeyCount) app->keys[options.ghost] = 1;
        else SteerTowardsTheTanks(*app);
        FakeAdvanceSeconds(1.0 / 60.0);
        app->AdvanceWorld();
    }
    FallRecord fall;
    fall.header.rules = RulesFingerprint();
    fall.header.seed = app->tape.seed;
    fall.header.bottles = app->world.bottleCount;
    fall.header.tanks = app->world.tankCount;
    fall.header.tanksCollected = app->world.bottles[0].TanksCollected();
    fall.dt = app->tape.dt;
    fall.arrows = app->tape.arrows;
    return fall;
}

// Start-up as the game does it, with the pictures read from the asset folder.
std::unique_ptr<GameApp> StartGame(const Options& options) {
    FallRecord ghost;
    if (options.ghost >= 0) ghost = GhostFall(options);
    FakeReset();
    Fake().timeSeconds = options.seed;  // the constructor seeds from the clock
    auto app = std::make_unique<GameApp>();
    app->settings = LaunchParams{0, 84, options.effects, options.bottles, 0};
    app->InitGlState();
    std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(options.assets);
    app->LoadTextures();
    std::filesystem::current_path(here);
    for (const FakeErrorBox& box : Fake().errorBoxes) std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
    if (options.ghost >= 0) app->race.Begin(ghost);
    if (options.day >= 0) {
        app->dayFall = 1;
        app->fallDay = options.day;
    }
    app->SetUpPlayedWorld();
    // The pictures keep nothing in the player's folder of falls.
    app->fallKept = 1;
    app->worldClock.Start();
    return app;
}

// A tank 20 to 70 units below the player's bottle, within the column.
bool TankJustBelow(const World& world) {
    const Bottle& player = world.bottles[0];
    for (int i = 0; i < world.tankCount; ++i) {
        const WaterTank& tank = world.tanks[i];
        float below = player.Y() - tank.Y();
        if (tank.IsActive() && below > 20.0f && below < 70.0f &&
            std::fabs(tank.X() - player.X()) < 25.0f && std::fabs(tank.Z() - player.Z()) < 25.0f)
            return true;
    }
    return false;
}

// Holds the arrow key that points from the player's bottle to the axis.
void SteerTowardsTheTanks(GameApp& app) {
    const Bottle& player = app.world.bottles[0];
    app.keys[VK_CODE_LEFT] = player.X() > 3.0f;
    app.keys[VK_CODE_RIGHT] = player.X() < -3.0f;
    app.keys[VK_CODE_UP] = player.Z() > 3.0f;
    app.keys[VK_CODE_DOWN] = player.Z() < -3.0f;
}

bool ShootAt(int width, int height, const Options& options) {
    OffscreenGl gl;
    if (!gl.Open(width, height)) {
        std::fprintf(stderr, "kd_screenshot: %s\n", gl.Error().c_str());
        return false;
    }
    std::unique_ptr<GameApp> app = StartGame(options);
    app->Resize(width, height);
    // The fall at 60 frames a second of fake time, frame by frame as the game
    // plays it (the swap goes to the fake).
    const bool exact = options.frames >= 0;
    int frames = exact ? options.frames : static_cast<int>(options.seconds * 60.0);
    int lastFrame = exact ? frames : frames + 60 * 60;
    for (int i = 0; i < lastFrame && !app->gameOver && (i < frames || (!exact && !TankJustBelow(app->world)));
         ++i) {
        if (options.hold > 0 && options.hold < kKeyCount) app->keys[options.hold] = 1;
        else if (options.steer) SteerTowardsTheTanks(*app);
        FakeAdvanceSeconds(1.0 / 60.0);
        app->Paint();
    }
    // Every picture shows the same moment, each from a whole frame of its
    // own: the clock stands still, so each frame's world step is one of no
    // time.
    GameApp moment = *app;
    std::printf("%dx%d: the player's bottle at height %.0f with %d tanks\n", width, height,
                moment.world.bottles[0].Y(), moment.world.bottles[0].TanksCollected());
    if (moment.race.active) {
        const Bottle& ghost = moment.race.Ghost();
        std::printf("the ghost %.0f units away, at height %.0f\n",
                    std::hypot(ghost.X() - moment.world.bottles[0].X(), ghost.Z() - moment.world.bottles[0].Z()),
                    ghost.Y());
    }
    bool ok = true;
    for (int view = 0; view < kViewCount; ++view) {
        *app = moment;
        app->viewIndex = view;
        app->Paint();
        ok = Save(gl, options, "view" + std::to_string(view + 1)) && ok;
    }
    *app = moment;
    app->gameOver = 1;
    if (app->dayFall) app->todayBest = app->world.bottles[0].TanksCollected();
    app->Paint();
    ok = Save(gl, options, "end") && ok;
    app->ReleaseTextures();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: kd_screenshot [--assets DIR] [--out DIR] [--seed N] [--bottles 1-64]\n"
                     "                     [--seconds S] [--effects 0|1] [--steer 0|1] [--frames N]\n"
                     "                     [--hold K] [--ghost K] [--day D] [--sizes all|800x600]\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    options.out = std::filesystem::absolute(options.out).string();
    options.assets = std::filesystem::absolute(options.assets).string();
    bool ok = ShootAt(800, 600, options);
    if (!options.onlySmall) ok = ShootAt(1280, 1024, options) && ok;
    return ok ? 0 : 1;
}
