// The price and the size of kept falls.
//
// Recording: the game's tape (game/shell/fall_tape.h) takes two stores a
// step; its cost per step, its tables growing over a whole fall at 1000
// frames a second, is timed beside the step it records (32 bottles), and
// printed as a share of a frame at 1000 frames a second (the goal: under
// 1 %).
//
// Links: four falls played at once against the real clock, each at its own
// frame rate (60, 75, 300, 1000 a second, sleeping to each frame's start as
// a display's refresh would), with the clock's laps measured as the game
// measures them, then packed as the game keeps them; the links' lengths are
// printed, against the 2,000 characters that fit a chat message.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "falls/fall_link.h"
#include "falls/fall_pack.h"
#include "game/shell/fall_tape.h"
#include "game/sim/world.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 1000.0f;
constexpr size_t kLinkLimit = 2000;
const char kSite[] = "https://kelvadro.example/";

void BM_StepOnly(benchmark::State& state) {
    static World world;
    world.soundOn = 1;
    world.rng.Seed(1);
    world.SetupWorld(32, kTankCount);
    for (auto _ : state) {
        if (world.landed) {
            state.PauseTiming();
            world.SetupWorld(32, kTankCount);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(world.StepWorld(kFrameSeconds, SteeringKeys{}));
    }
}

// A whole fall's steps at 1000 frames a second, from a tape made anew each
// fall, as the game's is.
void BM_RecordStep(benchmark::State& state) {
    FallTape tape;
    tape.Start(1);
    size_t steps = 0;
    for (auto _ : state) {
        if (steps == 60000) {
            state.PauseTiming();
            tape.Start(1);
            steps = 0;
            state.ResumeTiming();
        }
        tape.Record(kFrameSeconds, SteeringKeys{(steps & 64) != 0, false, (steps & 128) != 0, false});
        ++steps;
    }
    benchmark::DoNotOptimize(tape.dt.data());
}

BENCHMARK(BM_StepOnly);
BENCHMARK(BM_RecordStep);

// One fall against the real clock at a frame rate.
struct RealFall {
    int rate;
    FallRecord fall;
    double seconds = 0;
};

void PlayAgainstTheClock(RealFall* real) {
    using Clock = std::chrono::steady_clock;
    static constexpr int kBottles = 5;
    World* world = new World{};
    FallTape tape;
    tape.Start(static_cast<uint32_t>(real->rate));
    world->rng.Seed(tape.seed);
    world->soundOn = 1;
    world->SetupWorld(kBottles, kTankCount);
    const auto period = std::chrono::nanoseconds(1000000000LL / real->rate);
    const auto start = Clock::now();
    auto next = start;
    auto last = start;
    int frame = 0;
    while (!world->landed) {
        next += period;
        std::this_thread::sleep_until(next);
        // The lap as the game's clock takes it: nanoseconds, then single seconds.
        const auto now = Clock::now();
        const float dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = Clock::now();
        // A player's hands: a key every second or so, held for a while.
        const int phase = (frame * 1000 / real->rate) % 2400;
        const SteeringKeys keys{phase < 400, phase >= 1200 && phase < 1500, phase >= 600 && phase < 700, false};
        tape.Record(dt, keys);
        world->StepWorld(dt, keys);
        ++frame;
    }
    real->seconds = std::chrono::duration<double>(Clock::now() - start).count();
    real->fall.header.seed = tape.seed;
    real->fall.header.bottles = kBottles;
    real->fall.header.tanks = kTankCount;
    real->fall.header.sound = true;
    real->fall.header.tanksCollected = world->bottles[0].TanksCollected();
    real->fall.dt = tape.dt;
    real->fall.arrows = tape.arrows;
    delete world;
}

void PrintLinks() {
    std::vector<RealFall> falls = {{60, {}}, {75, {}}, {300, {}}, {1000, {}}};
    std::vector<std::thread> players;
    for (RealFall& fall : falls) players.emplace_back(PlayAgainstTheClock, &fall);
    for (std::thread& player : players) player.join();
    std::printf("\nLinks of real falls (5 bottles, played against the real clock side by side):\n");
    for (const RealFall& real : falls) {
        const std::vector<uint8_t> file = PackFall(real.fall);
        const size_t link = std::string(kSite).size() + 1 + FallLinkFragment(file).size();
        std::printf("  native at %4d frames a second: %6zu steps in %4.1f s, file %7zu bytes, link %7zu characters%s\n",
                    real.rate, real.fall.dt.size(), real.seconds, file.size(), link,
                    link <= kLinkLimit ? " (fits a chat message)" : " (too long for a chat: the page offers the file)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<benchmark::BenchmarkReporter::Run> runs;
    class Keep : public benchmark::ConsoleReporter {
    public:
        explicit Keep(std::vector<Run>* runs) : runs(runs) {}
        void ReportRuns(const std::vector<Run>& report) override {
            ConsoleReporter::ReportRuns(report);
            runs->insert(runs->end(), report.begin(), report.end());
        }
        std::vector<Run>* runs;
    } reporter(&runs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double step = 0, record = 0;
    for (const auto& run : runs) {
        const double ns = run.GetAdjustedRealTime();
        if (run.benchmark_name().find("BM_StepOnly") != std::string::npos) step = ns;
        if (run.benchmark_name().find("BM_RecordStep") != std::string::npos) record = ns;
    }
    const double frameNs = 1e9 / 1000.0;
    std::printf("\nRecording a step: %.1f ns beside the step's %.0f ns (32 bottles): %.4f %% of a frame at "
                "1000 frames a second (goal: under 1 %%)\n",
                record, step, 100.0 * record / frameNs);
    PrintLinks();
    const bool ok = record > 0 && record < 0.01 * frameNs;
    if (!ok) std::printf("recording costs more than 1 %% of a frame\n");
    return ok ? 0 : 1;
}
