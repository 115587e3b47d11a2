// The bottle and the water tank, generated from sines and cosines on every
// draw and sent in immediate mode. Nothing is kept between frames.
//
// Angles and heights are accumulated in single precision on purpose: the
// number of points in a ring or a coil follows from that accumulation (31 per
// bottle ring, 57 pairs per tank ribbon), so it must not be computed any other
// way.
#include "game/render/mesh_drawer.h"

#include <GL/gl.h>

#include <cmath>

#include "game/sim/bottle.h"

namespace {

constexpr float kFullTurn = 6.28318f;
constexpr float kTurnToS = 0.15915507f;  // 1 / full turn: the skin wraps once
constexpr float kCoilEnd = 43.98226f;    // seven turns
constexpr float kCoilRisePerTurn = 0.42857143f;

// Calls emit(angle) for every ring angle 0, step, ..., closing the ring.
template <typename Emit>
void ForEachRingAngle(int segments, Emit emit) {
    float step = kFullTurn / static_cast<float>(segments);
    for (float a = 0.0f; a < kFullTurn + step / 2.0f; a += step) emit(a);
}

void NeckDisc(int segments) {
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.5f, 0.95f);
    glVertex3f(0.0f, -20.5f, 0.0f);
    ForEachRingAngle(segments, [](float a) {
        glTexCoord2f(a * kTurnToS, 1.0f);
        glVertex3f(2.0f * std::cos(a), -20.5f, 2.0f * std::sin(a));
    });
    glEnd();
}

// One ring of the bottle's profile: radius along x, height, the depth scale
// of its z radius (1 for a circular ring) and the skin's t there.
struct Ring {
    float radius;
    float y;
    float depth;
    float t;
};

// A band of the bottle between two rings of its profile, as one strip.
void RingStrip(int segments, Ring first, Ring second) {
    glBegin(GL_TRIANGLE_STRIP);
    ForEachRingAngle(segments, [first, second](float a) {
        float c = std::cos(a), s = std::sin(a), texS = a * kTurnToS;
        glTexCoord2f(texS, first.t);
        glVertex3f(first.radius * c, first.y, first.radius * first.depth * s);
        glTexCoord2f(texS, second.t);
        glVertex3f(second.radius * c, second.y, second.radius * second.depth * s);
    });
    glEnd();
}

// The bottom shows a small patch of the skin around (0.5, 0.05).
void BottomDisc(int segments, float depthScale) {
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.5f, 0.05f);
    glVertex3f(0.0f, 12.5f, 0.0f);
    ForEachRingAngle(segments, [depthScale](float a) {
        float c = std::cos(a), s = std::sin(a);
        glTexCoord2f(0.5f + 0.05f * c, 0.05f * (1.0f + depthScale * s));
        glVertex3f(5.0f * c, 12.5f, 5.0f * depthScale * s);
    });
    glEnd();
}

// One ribbon of the coil: pairs (inner radius, z) and (outer radius, z + 1)
// climbing d per step for seven turns.
void CoilRibbon(int segments, float startZ, float firstRadius, float secondRadius) {
    float step = kFullTurn / static_cast<float>(segments);
    float rise = kCoilRisePerTurn / static_cast<float>(segments);
    float z = startZ;
    glBegin(GL_TRIANGLE_STRIP);
    for (float a = 0.0f; a < kCoilEnd; a += step, z += rise) {
        float c = std::cos(a), s = std::sin(a);
        glVertex3f(firstRadius * c, firstRadius * s, z);
        glVertex3f(secondRadius * c, secondRadius * s, z + 1.0f);
    }
    glEnd();
}

}  // namespace

void MeshDrawer::DrawBottle(Texture texture, int kind, float x, float y, float z, float vx,
                            float vz, int effects) const {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (effects) glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture.glName);
    glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
    glPushMatrix();
    glTranslatef(x, y, z);
    // Leans up to 10 degrees at the highest sideways speed of 60.
    glRotatef(-(vz / 60.0f * 10.0f), 1.0f, 0.0f, 0.0f);
    glRotatef(vx / 60.0f * 10.0f, 0.0f, 0.0f, 1.0f);
    if (kind == FlatBottle) DrawBottleMesh(30, 0.7f);
    if (kind == RoundBottle) DrawBottleMesh(30, 1.0f);
    glPopMatrix();
}

void MeshDrawer::DrawGhostBottle(Texture texture, int kind, float x, float y, float z, float vx,
                                 float vz) const {
    static const float kGhostTint[4] = {0.75f, 0.9f, 1.0f, 0.45f};
    static const float kGhostBottom[4] = {0.6f, 0.75f, 0.85f, 0.3f};
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Only the near side: the far one seen through it would double the
    // glow, and the cost of filling it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);  // the meshes wind their outer faces clockwise
    glBindTexture(GL_TEXTURE_2D, texture.glName);
    glColor4fv(kGhostTint);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(-(vz / 60.0f * 10.0f), 1.0f, 0.0f, 0.0f);
    glRotatef(vx / 60.0f * 10.0f, 0.0f, 0.0f, 1.0f);
    if (kind == FlatBottle) DrawBottleMesh(30, 0.7f, kGhostBottom);
    if (kind == RoundBottle) DrawBottleMesh(30, 1.0f, kGhostBottom);
    glPopMatrix();
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void MeshDrawer::DrawWaterTank(float x, float y, float z, int effects) const {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (effects) glEnable(GL_BLEND);
    // No texture of its own: the tank is tinted by whatever texture and
    // texture coordinate the scene left current (the clouds' corner).
    glColor4f(0.1f, 0.1f, 0.8f, 0.8f);
    glPushMatrix();
    glTranslatef(x, y, z);
    DrawTankMesh(8);
    glPopMatrix();
}

void MeshDrawer::DrawBottleMesh(int segments, float depthScale, const float* bottomColour) const {
    const Ring neckEnd{2.0f, -20.5f, 1.0f, 0.95f};
    const Ring neckStart{2.0f, -15.5f, 1.0f, 0.8f};
    const Ring shoulder{5.0f, -12.5f, depthScale, 0.7f};
    const Ring bottom{5.0f, 12.5f, depthScale, 0.1f};
    NeckDisc(segments);
    RingStrip(segments, neckStart, neckEnd);
    RingStrip(segments, shoulder, neckStart);
    RingStrip(segments, shoulder, bottom);
    if (bottomColour)
        glColor4fv(bottomColour);
    else
        glColor4f(0.9f, 0.9f, 0.9f, 0.7f);
    BottomDisc(segments, depthScale);
}

void MeshDrawer::DrawTankMesh(int segments) const {
    float rise = kCoilRisePerTurn / static_cast<float>(segments);
    CoilRibbon(segments, 0.0f, 3.0f, 6.0f);
    CoilRibbon(segments, 1.0f + rise, 6.0f, 3.0f);
}
