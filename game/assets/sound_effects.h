// The files behind the sound requests of the world step (game/sim/sound_events.h).
#pragma once

#include "game/sim/sound_events.h"

// The knock variants, indices 0 to 5: opponents' knocks, then the player's.
constexpr const char* kKnockFiles[6] = {
    "tuk01.wav", "tuk02.wav", "tuk03.wav", "tukm01.wav", "tukm02.wav", "tukm03.wav",
};
constexpr const char* kSplashFile = "zblunk.wav";
