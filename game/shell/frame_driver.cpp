// One frame per paint event. While the fall runs: one lap of worldClock, one
// world step of that lap with the arrow keys held (both on the fall's tape),
// the sounds the step asked for, then the scene. Once it is over: the fall
// kept, then the end screen, its time on the same clock and its closing keys.
// A watched fall's frame is its own (fall_watch.cpp). Then the buffer swap. There is no cap and
// no wait for the vertical blank; the world follows real time at whatever
// rate the machine draws. GameApp's drawing and its sounds are here too, as
// short calls of the renderer and the sound choice with its own members.
#include "game/shell/game_app.h"

#include "game/assets/error_report.h"
#include "game/assets/sound_effects.h"
#include "game/render/renderer.h"
#include "game/sim/rules_fingerprint.h"
#include "falls/fall_keeping.h"

namespace {

// The end screen stays up at least this long before a key can close it.
constexpr float kEndScreenDelay = 1.6f;

bool ClosingKeyHeld(const int32_t* keys) {
    return keys[VK_CODE_SPACE] || keys[VK_CODE_ESCAPE] || keys[VK_CODE_RETURN];
}

SteeringKeys HeldArrows(const int32_t* keys) {
    return SteeringKeys{keys[VK_CODE_LEFT] != 0, keys[VK_CODE_RIGHT] != 0, keys[VK_CODE_UP] != 0,
                        keys[VK_CODE_DOWN] != 0};
}

// What the game's frame is drawn from: its world, its chosen view, its pictures.
FrameInputs DrawnFrom(const GameApp& app) {
    FrameInputs in{app.world, app.views[app.viewIndex], app.textures, app.meshDrawer, app.settings.effects};
    const FallRace& race = app.race;
    // A ghost that ended its fall by Escape leaves with it.
    const bool ghostGone = race.ghostSteps == race.Steps() && race.record.header.escaped;
    if (race.active && !ghostGone) in.ghost = &race.Ghost();
    if (race.active) in.ghostTanks = race.record.header.tanksCollected;
    in.todayBest = app.todayBest;
    return in;
}

}  // namespace

void GameApp::InitGlState() { SetFixedGlState(); }

void GameApp::RenderFrame() const { DrawScene(DrawnFrom(*this)); }

void GameApp::DrawScore(float x, float y, int n) const {
    DrawScoreDigits(textures.fontTexture, settings.effects, x, y, n);
}

void GameApp::DrawEndScreen() const {
    FrameInputs in = DrawnFrom(*this);
    // The end screen shows the ghost's result beside the player's wherever
    // the ghost was left.
    if (race.active) in.ghost = &race.Ghost();
    DrawEndScene(in);
}

int GameApp::PlaySoundEffect(SoundEvent event) {
    const char* file = SoundFileFor(event, settings.sound);
    return file ? PlatformPlaySoundAsync(file) : 0;
}

void GameApp::AdvanceWorld() {
    // With no bottle in play there is nothing to step, and the clock is left
    // alone: its next lap still covers the time from its start.
    if (world.bottleCount <= 0) return;
    const float dt = worldClock.Lap();
    const SteeringKeys arrows = HeldArrows(keys);
    tape.Record(dt, arrows);
    world.StepWorld(dt, arrows);
    if (race.active) race.Follow(dt);
    for (int k = 0; k < world.eventCount; ++k) PlaySoundEffect(world.events[k]);
    if (world.landed) gameOver = 1;
}

void GameApp::AdvanceEndScreen() {
    const float before = endScreenTime;
    endScreenTime += worldClock.Lap();
    // Once, as the delay runs out: a page over the game says how to go on.
    if (before <= kEndScreenDelay && endScreenTime > kEndScreenDelay)
        PlatformEndScreenClosable(window, PlayerText(TextId::EndGoOn, GameLanguage()));
    // Held keys count, not presses: the Escape that ended the fall closes
    // the game once the delay is over. The request goes out once.
    if (!quitting && endScreenTime > kEndScreenDelay && ClosingKeyHeld(keys)) {
        quitting = 1;
        PlatformPostMessage(window, PM_CLOSE, 0, 0);
    }
}

void GameApp::KeepFall() {
    fallKept = 1;
    if (world.bottleCount <= 0) return;
    FallHeader header;
    header.rules = RulesFingerprint();
    header.seed = tape.seed;
    header.bottles = world.bottleCount;
    header.tanks = world.tankCount;
    header.sound = world.soundOn != 0;
    header.escaped = world.landed == 0;
    header.tanksCollected = world.bottles[0].TanksCollected();
    header.date = PlatformTimeSeconds();
    header.today = dayFall != 0;
    header.day = dayFall ? fallDay : 0;
    if (KeepPlayedFall(header, tape.dt.data(), tape.arrows.data(), tape.Steps()) != 0)
        ReportError(TextId::FallNotKept);
    if (dayFall) {
        const int kept = BestKeptOfDay(fallDay);
        todayBest = kept < 0 ? -1 : (kept > header.tanksCollected ? kept : header.tanksCollected);
    }
}

void GameApp::Paint() {
    if (watch.active) {
        AdvanceWatch();
        RenderFrame();
        DrawWatchOverlay();
        PlatformSwapBuffers(dc);
        return;
    }
    // The frame in which the player's bottle lands is still drawn as a
    // running frame; the end screen follows from the next one.
    if (gameOver) {
        if (!fallKept) KeepFall();
        DrawEndScreen();
        AdvanceEndScreen();
    } else {
        AdvanceWorld();
        RenderFrame();
    }
    PlatformSwapBuffers(dc);
}
