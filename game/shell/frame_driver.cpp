// One frame per paint event: the scene (which steps the world on worldClock's
// lap) and a buffer swap. There is no cap and no wait for the vertical blank;
// the world follows real time at whatever rate the machine draws.
#include "game/shell/game_app.h"

void GameApp::Paint() {
    RenderFrame();
    PlatformSwapBuffers(dc);
}
