// PlaySoundEffect: turns a sound event of the world step into one file for
// the platform's asynchronous player. Nothing is preloaded; each request
// names its file afresh, and a new sound cuts off the one still playing.
#include "game/assets/sound_effects.h"

#include "game/shell/game_app.h"
#include "platform/platform.h"

namespace {

constexpr int kKnockVariants = 3;
constexpr int kPlayerKnocks = 3;  // the player's knocks follow the opponents' in kKnockFiles

}  // namespace

int GameApp::PlaySoundEffect(SoundEvent event) {
    // With sound off nothing plays; the world made no draw for the knocks.
    if (settings.sound == 0) return 0;
    switch (event.request) {
        case PlayerCollision:
        case OpponentCollision: {
            // A knock the world stepped with sound off carries no draw to choose by.
            if (event.draw < 0) return 0;
            const int first = event.request == PlayerCollision ? kPlayerKnocks : 0;
            return PlatformPlaySoundAsync(kKnockFiles[first + event.draw % kKnockVariants]);
        }
        case TankPickup:
            return PlatformPlaySoundAsync(kSplashFile);
        default:
            return 0;
    }
}
