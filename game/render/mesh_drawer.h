// Draws the bottles and the water tanks in immediate mode. It has no state of
// its own; the meshes are generated anew from sines and cosines every frame.
#pragma once

#include "game/assets/texture.h"

class MeshDrawer {
public:
    void DrawBottle(Texture texture, int kind, float x, float y, float z, float vx, float vz,
                    int effects);
    void DrawWaterTank(float x, float y, float z, int effects);
    void DrawBottleMesh(int segments, float depthScale);
    void DrawTankMesh(int segments);
};
