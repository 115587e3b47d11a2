// StepWorld with 1, 4, 32 and 64 bottles, as time per step over whole falls
// at 60 frames a second, with sound on (the knocks draw). Every operator new
// made while steps run is counted: the step must allocate nothing, and the
// program fails when it does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "game/sim/world.h"

namespace {

// True only around the StepWorld call, so allocations by the benchmark library or by StartFall are
// not held against the step.
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    // A size of 0 becomes 1, since malloc(0) may return null while operator new must not.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxStepsPerFall = 6000;  // a fall takes about 3200 frames

void StartFall(World& world, int bottles, uint32_t seed) {
    world.rng.Seed(seed);
    world.SetupWorld(bottles, kTankCount);
}

void BM_StepWorld(benchmark::State& state) {
    const int bottles = static_cast<int>(state.range(0));
    static World world;
    world.soundOn = 1;
    const SteeringKeys none{};
    uint32_t seed = 1;
    StartFall(world, bottles, seed);
    int steps = 0;
    // The count runs on across all benchmarks, so each run reports the difference from here.
    const long before = allocations;
    for (auto _ : state) {
        // A new fall starts on landing or after 6000 steps (100 s of game time), with the timer
        // paused so that set-up is not measured.
        if (world.landed || steps == kMaxStepsPerFall) {
            state.PauseTiming();
            StartFall(world, bottles, ++seed);
            steps = 0;
            state.ResumeTiming();
        }
        counting = true;
        benchmark::DoNotOptimize(world.StepWorld(kFrameSeconds, none));
        counting = false;
        ++steps;
    }
    const long made = allocations - before;
    state.counters["allocs"] = static_cast<double>(made);
    // The seed starts at 1 and rises by one per restart, so it equals the number of falls begun.
    state.counters["falls"] = static_cast<double>(seed);
    if (made != 0) state.SkipWithError("StepWorld allocated memory");
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms report failure by returning null, so they count for themselves instead of
// going through Allocate, which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
// The replaced operator new takes its memory from malloc, so each delete form must give it back
// with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK(BM_StepWorld)->Arg(1)->Arg(4)->Arg(32)->Arg(64);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // SkipWithError only marks a run in the report; this check turns an allocation into a failing
    // exit code.
    if (allocations != 0) {
        std::fprintf(stderr, "kd_bench_sim: StepWorld allocated memory %ld times\n", allocations);
        return 1;
    }
    std::printf("kd_bench_sim: no allocation in any step\n");
    return 0;
}
