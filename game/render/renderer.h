// Drawing as free functions over what is drawn: the world as a step has left
// it, the viewpoint, the game's pictures and the effects setting. They read
// their inputs and change none of them; GameApp's InitGlState, RenderFrame,
// DrawScore and DrawEndScreen are short calls of these.
//
// Fixed-function OpenGL 1.1 in immediate mode, unlit, with texturing always
// on and every texture modulated by the current colour; each function needs
// the game's context current.
#pragma once

#include <cstdint>

#include "game/assets/texture.h"
#include "game/render/camera_view.h"
#include "game/render/mesh_drawer.h"
#include "game/sim/world.h"

// What a frame is drawn from.
struct FrameInputs {
    const World& world;
    const CameraView& view;
    const GameTextures& textures;
    const MeshDrawer& meshDrawer;
    int32_t effects;  // 1: blended tanks, bottles and score digits
    // A raced fall's ghost: its bottle where the kept fall had it now, drawn
    // after every other see-through; null when no ghost races.
    const Bottle* ghost = nullptr;
    // On the end screen: the ghost's tanks beside the player's, and the best
    // of the day after a day's fall; -1 for none.
    int32_t ghostTanks = -1;
    int32_t todayBest = -1;
};

// The state every frame relies on, set once the context is current.
void SetFixedGlState();
// A running frame: ground, clouds, the tanks still in play and every bottle
// from the view, then the score in the lower right corner.
void DrawScene(const FrameInputs& in);
// Two score digits (7 shows as 07) at depth 2 in eye space, lower left
// corner of the pair's second digit at (x, y), in the current colour.
void DrawScoreDigits(const Texture& font, int32_t effects, float x, float y, int n);
// The end screen: the end picture and the player's tanks collected; after a
// race the ghost's tanks at the lower left beside a small ghost bottle, and
// after a day's fall the day's best at the upper right, in gold.
void DrawEndScene(const FrameInputs& in);
