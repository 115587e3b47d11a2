// The sound choice: which file plays for a sound event of the world step
// (game/sim/sound_events.h) with the game's sound setting. Nothing is
// preloaded; each request names its file afresh for the platform's
// asynchronous player, and a new sound cuts off the one still playing.
#pragma once

#include <cstdint>

#include "game/sim/sound_events.h"

// The knock variants, indices 0 to 5: opponents' knocks, then the player's.
constexpr const char* kKnockFiles[6] = {
    "tuk01.wav", "tuk02.wav", "tuk03.wav", "tukm01.wav", "tukm02.wav", "tukm03.wav",
};
constexpr const char* kSplashFile = "zblunk.wav";

// The file to play, or nullptr when nothing plays: sound off (sound 0), a
// knock without a draw, or a request the game does not know.
const char* SoundFileFor(SoundEvent event, int32_t sound);
