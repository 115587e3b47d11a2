// One viewpoint of the scene: a rotation about x (degrees), applied after a
// shift of (dx, dy, dz) from the player's bottle. The game holds six and the
// player picks one with the keys 1 to 6; the scene is drawn from the one
// picked (game/render/scene_renderer.cpp).
#pragma once

struct CameraView {
    float pitch;
    float dx;
    float dy;
    float dz;
};
