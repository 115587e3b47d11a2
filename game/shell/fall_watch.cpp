// Watching a kept fall; see fall_watch.h. The world is set up from the fall's
// seed, counts and sound flag as the game set it up, and stepped with the
// fall's own times and arrows, so it passes through the same worlds; the
// clock only decides how many of them a frame shows.
#include "game/shell/game_app.h"

#include "game/assets/error_report.h"
#include "game/render/watch_bar.h"
#include "game/shell/start_up.h"
#include "game/sim/rules_fingerprint.h"

namespace {

// At most this many sounds a frame, so eight times the speed is no din.
constexpr int kMaxSoundsPerFrame = 12;

SteeringKeys KeysOf(uint8_t arrows) {
    return SteeringKeys{(arrows & kArrowLeft) != 0, (arrows & kArrowRight) != 0, (arrows & kArrowUp) != 0,
                        (arrows & kArrowDown) != 0};
}

}  // namespace

WatchProgress CurrentWatch() {
    const FallWatch& watch = gameApp.watch;
    WatchProgress progress{};
    if (!watch.active) return progress;
    progress.outcome = static_cast<int32_t>(watch.outcome);
    progress.time = watch.time;
    progress.length = watch.Length();
    progress.stepsPlayed = watch.stepsPlayed;
    progress.steps = watch.Steps();
    progress.tanksCollected = gameApp.world.bottleCount > 0 ? gameApp.world.bottles[0].TanksCollected() : 0;
    progress.recordedTanks = watch.record.header.tanksCollected;
    progress.paused = watch.paused;
    progress.speedIndex = watch.speedIndex;
    return progress;
}

void GameApp::BeginWatching(FallRecord record) {
    watch = FallWatch{};
    watch.record = std::move(record);
    const int32_t steps = watch.Steps();
    watch.startOf.resize(static_cast<size_t>(steps) + 1);
    double time = 0.0;
    for (int32_t i = 0; i < steps; ++i) {
        watch.startOf[static_cast<size_t>(i)] = time;
        time += static_cast<double>(watch.record.dt[static_cast<size_t>(i)]);
    }
    watch.startOf[static_cast<size_t>(steps)] = time;
    watch.active = 1;
}

void GameApp::SetUpWatchedWorld() {
    const FallHeader& header = watch.record.header;
    world = World{};
    world.rng.Seed(header.seed);
    world.soundOn = header.sound ? 1 : 0;
    world.SetupWorld(header.bottles, header.tanks);
    watch.stepsPlayed = 0;
    watch.time = 0.0;
    watch.kept.assign(1, world);
}

void GameApp::SeekWatch(double time, bool sounds) {
    const double length = watch.Length();
    if (time > length) time = length;
    if (time < 0.0) time = 0.0;
    if (time < watch.startOf[static_cast<size_t>(watch.stepsPlayed)]) {
        // The latest world kept at or before that moment.
        size_t k = watch.kept.size() - 1;
        while (k > 0 && watch.startOf[k * kWatchKeptEvery] > time) --k;
        world = watch.kept[k];
        watch.stepsPlayed = static_cast<int32_t>(k * kWatchKeptEvery);
        sounds = false;
    }
    int heard = 0;
    const int32_t steps = watch.Steps();
    while (watch.stepsPlayed < steps && watch.startOf[static_cast<size_t>(watch.stepsPlayed) + 1] <= time) {
        const size_t i = static_cast<size_t>(watch.stepsPlayed);
        world.StepWorld(watch.record.dt[i], KeysOf(watch.record.arrows[i]));
        ++watch.stepsPlayed;
        if (watch.stepsPlayed % kWatchKeptEvery == 0 &&
            watch.kept.size() == static_cast<size_t>(watch.stepsPlayed / kWatchKeptEvery))
            watch.kept.push_back(world);
        for (int k = 0; sounds && k < world.eventCount && heard < kMaxSoundsPerFrame; ++k, ++heard)
            PlaySoundEffect(world.events[k]);
        // A landing before the fall's last step is already an ending of its own.
        if (world.landed && watch.stepsPlayed < steps && watch.outcome == WatchOutcome::Playing)
            watch.outcome = WatchOutcome::Differs;
    }
    watch.time = time;
    if (watch.stepsPlayed == steps && watch.outcome == WatchOutcome::Playing) {
        const FallHeader& header = watch.record.header;
        const bool same = world.bottles[0].TanksCollected() == header.tanksCollected &&
                          (world.landed != 0) == !header.escaped;
        watch.outcome = same ? WatchOutcome::Matched : WatchOutcome::Differs;
    }
    if (watch.outcome == WatchOutcome::Differs && !watch.told) {
        watch.told = 1;
        watch.paused = 1;
        ReportError(watch.record.header.rules != RulesFingerprint() ? TextId::WatchDiffersRules
                                                                    : TextId::WatchDiffers);
    }
}

void GameApp::AdvanceWatch() {
    const double gone = static_cast<double>(worldClock.Lap());
    if (watch.paused || watch.dragging) return;
    SeekWatch(watch.time + gone * kWatchSpeeds[watch.speedIndex], true);
}

int GameApp::OnWatchKey(int code) {
    if (code >= VK_CODE_1 && code <= VK_CODE_6) viewIndex = code - VK_CODE_1;
    switch (code) {
    case VK_CODE_ESCAPE:
        if (!quitting) {
            quitting = 1;
            PlatformPostMessage(window, PM_CLOSE, 0, 0);
        }
        break;
    case VK_CODE_SPACE:
    case VK_CODE_PAUSE:
        // At the end, playing again starts from the beginning.
        if (watch.paused && watch.time >= watch.Length()) SeekWatch(0.0, false);
        watch.paused = !watch.paused;
        break;
    case VK_CODE_UP:
    case VK_CODE_ADD:
    case VK_CODE_OEM_PLUS:
        if (watch.speedIndex < kWatchSpeedCount - 1) ++watch.speedIndex;
        break;
    case VK_CODE_DOWN:
    case VK_CODE_SUBTRACT:
    case VK_CODE_OEM_MINUS:
        if (watch.speedIndex > 0) --watch.speedIndex;
        break;
    case VK_CODE_LEFT: SeekWatch(watch.time - kWatchSeekStep, false); break;
    case VK_CODE_RIGHT: SeekWatch(watch.time + kWatchSeekStep, false); break;
    case VK_CODE_HOME: SeekWatch(0.0, false); break;
    case VK_CODE_END: SeekWatch(watch.Length(), false); break;
    default: break;
    }
    return 1;
}

void GameApp::OnWatchMouse(int button, int x, int y) {
    // The platform counts y down from the top; the bar counts it up.
    const float upY = static_cast<float>(clientHeight - y);
    const float atX = static_cast<float>(x);
    if (button == 1) {
        const WatchBarRect area = WatchClickArea(clientWidth, clientHeight);
        if (atX < area.left || atX > area.right || upY < area.bottom || upY > area.top) return;
        watch.dragging = 1;
    } else if (button == 257) {
        if (!watch.dragging) return;
        watch.dragging = 0;
        // The clock's lap covers the drag: none of it is played.
        worldClock.Lap();
    } else if (button != 0) {
        return;
    }
    const float share = WatchShareAt(WatchTrack(clientWidth, clientHeight), atX);
    SeekWatch(watch.Length() * static_cast<double>(share), false);
}

void GameApp::DrawWatchOverlay() const {
    const double length = watch.Length();
    WatchBarState state{};
    state.share = length > 0.0 ? static_cast<float>(watch.time / length) : 1.0f;
    // At the end nothing plays: the bar shows it paused.
    state.paused = watch.paused || watch.time >= length;
    state.speedIndex = watch.speedIndex;
    state.speedCount = kWatchSpeedCount;
    state.outcome = static_cast<int32_t>(watch.outcome);
    DrawWatchBar(clientWidth, clientHeight, state);
}
