// Fuzz target: a kept fall from outside, as a file, as a body and as a link.
//
// Whatever the bytes, the readers return; a refusal leaves the record as it
// was; an accepted fall is one the game can play: its counts inside the
// world's tables, every step time finite and not negative, every step's
// arrows among the four keys, as many arrows as times. It is written again
// and must read back the same, and it is watched to its end on the game's
// own watcher (the recording fake underneath), which must come back.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "falls/fall_link.h"
#include "falls/fall_pack.h"
#include "fuzz_support.h"
#include "game/shell/game_app.h"
#include "platform/fake/platform_fake.h"

namespace {

// Enough steps to cross every rule of the world, few enough to stay fast.
constexpr size_t kMaxWatchedSteps = 20000;

void CheckPlayable(const FallRecord& fall) {
    const FallHeader& h = fall.header;
    KD_FUZZ_CHECK(h.bottles >= 1 && h.bottles <= kFallMaxBottles, "bottles %d", h.bottles);
    KD_FUZZ_CHECK(h.tanks >= 0 && h.tanks <= kFallMaxTanks, "tanks %d", h.tanks);
    KD_FUZZ_CHECK(h.tanksCollected >= 0 && h.tanksCollected <= h.tanks, "collected %d", h.tanksCollected);
    KD_FUZZ_CHECK(fall.dt.size() == fall.arrows.size(), "%zu times, %zu arrows", fall.dt.size(),
                  fall.arrows.size());
    for (size_t i = 0; i < fall.dt.size(); ++i) {
        KD_FUZZ_CHECK(std::isfinite(fall.dt[i]) && !std::signbit(fall.dt[i]), "step %zu time %g", i,
                      static_cast<double>(fall.dt[i]));
        KD_FUZZ_CHECK(fall.arrows[i] <= kArrowMask, "step %zu arrows %d", i, fall.arrows[i]);
    }
}

bool Same(const FallRecord& a, const FallRecord& b) {
    return a.header.rules == b.header.rules && a.header.seed == b.header.seed &&
           a.header.bottles == b.header.bottles && a.header.tanks == b.header.tanks &&
           a.header.sound == b.header.sound && a.header.escaped == b.header.escaped &&
           a.header.tanksCollected == b.header.tanksCollected && a.header.date == b.header.date &&
           a.arrows == b.arrows && a.dt.size() == b.dt.size() &&
           (a.dt.empty() || std::memcmp(a.dt.data(), b.dt.data(), a.dt.size() * sizeof(float)) == 0);
}

void CheckAccepted(const FallRecord& fall) {
    CheckPlayable(fall);
    const std::vector<uint8_t> again = PackFall(fall);
    FallRecord reread;
    KD_FUZZ_CHECK(UnpackFall(again.data(), again.size(), &reread) == FallError::None, "written again, refused");
    KD_FUZZ_CHECK(Same(fall, reread), "written again, read back otherwise");
    if (fall.dt.size() > kMaxWatchedSteps) return;
    static GameApp app;
    FakeReset();
    app = GameApp();
    app.BeginWatching(fall);
    app.SetUpWatchedWorld();
    app.watch.told = 1;  // no box: the fake would only record it
    app.SeekWatch(app.watch.Length(), false);
    KD_FUZZ_CHECK(app.watch.stepsPlayed == app.watch.Steps() || !std::isfinite(app.watch.Length()),
                  "watched %d of %d steps", app.watch.stepsPlayed, app.watch.Steps());
    KD_FUZZ_CHECK(app.watch.outcome != WatchOutcome::Playing || !std::isfinite(app.watch.Length()),
                  "the end was reached without an outcome");
}

// A refusal must leave the record exactly as it was.
void Read(FallError (*reader)(const uint8_t*, size_t, FallRecord*), const uint8_t* data, size_t size) {
    FallRecord fall;
    fall.header.seed = 77;
    fall.dt = {0.5f};
    fall.arrows = {3};
    if (reader(data, size, &fall) == FallError::None) {
        CheckAccepted(fall);
    } else {
        KD_FUZZ_CHECK(fall.header.seed == 77 && fall.dt.size() == 1 && fall.arrows.size() == 1,
                      "a refused fall changed the record");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Read(UnpackFall, data, size);
    Read(ReadFallBody, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> bytes = {9};
    if (FallBytesFromLink(text, &bytes) == FallError::None) Read(UnpackFall, bytes.data(), bytes.size());
    else KD_FUZZ_CHECK(bytes.size() == 1 && bytes[0] == 9, "a refused link changed the bytes");
    return 0;
}
