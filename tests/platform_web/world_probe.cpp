// The test site's look into the game's world, linked into its game beside
// tests/platform_web/test_probe.js (which calls it at every frame): the
// steps on the fall's tape so far and the digest of the world they made
// (tests/sim/world_digest.h), which the browser's tests compare with the
// same world set up and stepped natively.
#include <emscripten.h>

#include <cstdio>

#include "game/shell/game_app.h"
#include "tests/sim/world_digest.h"

// "STEPS DIGEST", until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kd_test_world_digest() {
    static char text[48];
    std::snprintf(text, sizeof text, "%zu %s", gameApp.tape.Steps(), WorldDigestText(gameApp.world).c_str());
    return text;
}
