// Draws the bottles and the water tanks in immediate mode. It has no state of
// its own; the meshes are generated anew from sines and cosines every frame.
#pragma once

#include "game/assets/texture.h"

class MeshDrawer {
public:
    void DrawBottle(Texture texture, int kind, float x, float y, float z, float vx, float vz,
                    int effects) const;
    void DrawWaterTank(float x, float y, float z, int effects) const;
    void DrawBottleMesh(int segments, float depthScale) const;
    void DrawTankMesh(int segments) const;
};
