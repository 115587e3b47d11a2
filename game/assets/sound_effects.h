// Sound effect requests raised by the collisions and pick-ups of the world step.
#pragma once

enum SoundRequest : int {
    PlayerCollision = 1,
    OpponentCollision = 2,
    TankPickup = 3,
};

// The knock variants, indices 0 to 5: opponents' knocks, then the player's.
constexpr const char* kKnockFiles[6] = {
    "tuk01.wav", "tuk02.wav", "tuk03.wav", "tukm01.wav", "tukm02.wav", "tukm03.wav",
};
constexpr const char* kSplashFile = "zblunk.wav";
