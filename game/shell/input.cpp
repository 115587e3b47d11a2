// Keyboard and mouse: keys are recorded as held flags for the world step and
// the end screen to read; only the viewpoint keys and Escape act at once.
// The mouse is forwarded by the window procedure but plays no part.
#include "game/shell/game_app.h"

int GameApp::OnKeyDown(int code) {
    // A code beyond the table names no key the game knows; it still asks for
    // a repaint like any other key.
    if (code < 0 || code >= kKeyCount) return 1;
    keys[code] = 1;
    if (code >= VK_CODE_1 && code <= VK_CODE_6) viewIndex = code - VK_CODE_1;
    if (code == VK_CODE_ESCAPE) gameOver = 1;
    return 1;
}

void GameApp::OnKeyUp(int code) {
    if (code < 0 || code >= kKeyCount) return;
    keys[code] = 0;
}

int GameApp::OnMouseMove(int, int) { return 1; }

void GameApp::OnMouseButton(int, int, int) {}
