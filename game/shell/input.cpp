// Keyboard and mouse: keys are recorded as held flags for the world step and
// the end screen to read; only the viewpoint keys and Escape act at once.
// The mouse plays no part in a fall; watching one, it moves the bar.
#include "game/shell/game_app.h"

int GameApp::OnKeyDown(int code) {
    // A code beyond the table names no key the game knows; it still asks for
    // a repaint like any other key.
    if (code < 0 || code >= kKeyCount) return 1;
    keys[code] = 1;
    if (watch.active) return OnWatchKey(code);
    if (code >= VK_CODE_1 && code <= VK_CODE_6) viewIndex = code - VK_CODE_1;
    if (code == VK_CODE_ESCAPE) gameOver = 1;
    return 1;
}

void GameApp::OnKeyUp(int code) {
    if (code < 0 || code >= kKeyCount) return;
    keys[code] = 0;
}

int GameApp::OnMouseMove(int x, int y) {
    if (watch.active && watch.dragging) OnWatchMouse(0, x, y);
    return 1;
}

void GameApp::OnMouseButton(int button, int x, int y) {
    if (watch.active) OnWatchMouse(button, x, y);
}
