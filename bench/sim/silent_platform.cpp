// A platform backend for the step benchmark: a counter that the benchmark
// moves by hand and a sound player that plays nothing and keeps no log, so a
// measured step costs only the game's own work. It backs the few calls the
// simulation makes (time and sound); anything else would fail to link.
#include <cstdint>

#include "platform/platform.h"

namespace {
int64_t counter = 0;
}

// Moves the counter on by the given ticks (nanoseconds).
void SilentAdvance(int64_t ticks) { counter += ticks; }

int64_t PlatformCounterFrequency() { return 1000000000; }
int64_t PlatformCounter() { return counter; }
int64_t PlatformTimeSeconds() { return 0; }
int PlatformPlaySoundAsync(const char*) { return 1; }
