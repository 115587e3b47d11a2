// The sound choice; see sound_effects.h.
#include "game/assets/sound_effects.h"

namespace {

constexpr int kKnockVariants = 3;
constexpr int kPlayerKnocks = 3;  // the player's knocks follow the opponents' in kKnockFiles

}  // namespace

const char* SoundFileFor(SoundEvent event, int32_t sound) {
    // With sound off nothing plays; the world made no draw for the knocks.
    if (sound == 0) return nullptr;
    switch (event.request) {
        case PlayerCollision:
        case OpponentCollision: {
            // A knock the world stepped with sound off carries no draw to choose by.
            if (event.draw < 0) return nullptr;
            const int first = event.request == PlayerCollision ? kPlayerKnocks : 0;
            return kKnockFiles[first + event.draw % kKnockVariants];
        }
        case TankPickup:
            return kSplashFile;
        default:
            return nullptr;
    }
}
