// A lap timer on the platform's high-resolution counter. Lap returns the
// seconds since the previous reading and takes a new reading; it has no upper
// bound, so a stall comes back whole as one lap.
#pragma once

#include <cstdint>

#include "platform/platform.h"

class LapTimer {
public:
    LapTimer() : frequency(PlatformCounterFrequency()), lastReading(0) {}

    void Start() { lastReading = PlatformCounter(); }

    float Lap() {
        int64_t now = PlatformCounter();
        float seconds = static_cast<float>(static_cast<double>(now - lastReading) /
                                           static_cast<double>(frequency));
        // The time between the two readings belongs to no lap.
        lastReading = PlatformCounter();
        return seconds;
    }

private:
    int64_t frequency;
    int64_t lastReading;
};
