// Draws the bottles and the water tanks in immediate mode. It has no state of
// its own; the meshes are generated anew from sines and cosines every frame.
#pragma once

#include "game/assets/texture.h"

class MeshDrawer {
public:
    void DrawBottle(Texture texture, int kind, float x, float y, float z, float vx, float vz,
                    int effects) const;
    // A raced fall's ghost: the same bottle, always see-through and lighter
    // (its skin added to what lies behind in a pale tint), hiding nothing.
    void DrawGhostBottle(Texture texture, int kind, float x, float y, float z, float vx, float vz) const;
    void DrawWaterTank(float x, float y, float z, int effects) const;
    // The bottom disc in the colour given, else the bottles' own grey.
    void DrawBottleMesh(int segments, float depthScale, const float* bottomColour = nullptr) const;
    void DrawTankMesh(int segments) const;
};
