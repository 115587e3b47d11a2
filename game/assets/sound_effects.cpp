// PlaySoundEffect: turns a sound request of the world step into one file for
// the platform's asynchronous player. Nothing is preloaded; each request
// names its file afresh, and a new sound cuts off the one still playing.
#include "game/assets/sound_effects.h"

#include "game/shell/game_app.h"
#include "platform/platform.h"

namespace {

constexpr int kKnockVariants = 3;
constexpr int kPlayerKnocks = 3;  // the player's knocks follow the opponents' in kKnockFiles

}  // namespace

int GameApp::PlaySoundEffect(int request) {
    // With sound off no knock is chosen, so the random sequence stands still.
    if (settings.sound == 0) return 0;
    switch (request) {
        case PlayerCollision:
            return PlatformPlaySoundAsync(kKnockFiles[kPlayerKnocks + rng.Next() % kKnockVariants]);
        case OpponentCollision:
            return PlatformPlaySoundAsync(kKnockFiles[rng.Next() % kKnockVariants]);
        case TankPickup:
            return PlatformPlaySoundAsync(kSplashFile);
        default:
            return 0;
    }
}
