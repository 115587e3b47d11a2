// The fixed GL state and the scene of a running frame: the world as the
// frame's step has left it, from the chosen viewpoint. The step, the sounds
// and the end screen's keys are the frame's (game/shell/frame_driver.cpp).
#include <GL/gl.h>

#include "game/render/renderer.h"

namespace {

// The camera rides with the player's bottle: shift by the view's offset from
// the bottle, then pitch about x.
void ApplyView(const CameraView& view, const Bottle& player) {
    glRotatef(view.pitch, 1.0f, 0.0f, 0.0f);
    glTranslatef(view.dx - player.X(), view.dy - player.Y(), view.dz - player.Z());
}

// One picture stretched over a horizontal quad; the corner (x0, z0) gets
// texture coordinate (0, 0) and the last corner given is (x0, z1) at (0, 1).
void DrawHorizontalQuad(float x0, float x1, float y, float z0, float z1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x0, y, z0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x1, y, z0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x1, y, z1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x0, y, z1);
    glEnd();
}

void DrawTanks(const FrameInputs& in) {
    const World& world = in.world;
    for (int i = 0; i < world.tankCount; ++i) {
        const WaterTank& tank = world.tanks[i];
        if (tank.IsActive()) in.meshDrawer.DrawWaterTank(tank.X(), tank.Y(), tank.Z(), in.effects);
    }
}

// Each kind of bottle wears its own picture.
Texture SkinOf(const GameTextures& textures, int kind) {
    if (kind == FlatBottle) return textures[BottleSkin1];
    if (kind == RoundBottle) return textures[BottleSkin2];
    return Texture{};
}

// Every bottle after every tank, in table order, unsorted: with depth writes
// on even when blended, the draw order decides what hides what.
void DrawBottles(const FrameInputs& in) {
    const World& world = in.world;
    for (int i = 0; i < world.bottleCount; ++i) {
        const Bottle& bottle = world.bottles[i];
        in.meshDrawer.DrawBottle(SkinOf(in.textures, bottle.Kind()), bottle.Kind(), bottle.X(), bottle.Y(),
                                 bottle.Z(), bottle.Vx(), bottle.Vz(), in.effects);
    }
}

}  // namespace

void SetFixedGlState() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
}

void DrawScene(const FrameInputs& in) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ApplyView(in.view, in.world.bottles[0]);

    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The ground is off centre: it reaches further towards +x and +z.
    glBindTexture(GL_TEXTURE_2D, in.textures[Ground].glName);
    DrawHorizontalQuad(-7500.0f, 10500.0f, 0.0f, -6000.0f, 12000.0f);
    // The cloud texture and the corner (0, 1) stay current for the tanks.
    glBindTexture(GL_TEXTURE_2D, in.textures[Clouds].glName);
    DrawHorizontalQuad(-9000.0f, 9000.0f, 8000.0f, -9000.0f, 9000.0f);
    DrawTanks(in);
    DrawBottles(in);
    if (in.ghost)
        in.meshDrawer.DrawGhostBottle(SkinOf(in.textures, in.ghost->Kind()), in.ghost->Kind(), in.ghost->X(),
                                      in.ghost->Y(), in.ghost->Z(), in.ghost->Vx(), in.ghost->Vz());
    glPopMatrix();

    glColor4f(0.2f, 0.2f, 0.5f, 0.8f);
    DrawScoreDigits(in.textures.fontTexture, in.effects, 1.3f, -1.1f, in.world.bottles[0].TanksCollected());
    glFlush();
}
