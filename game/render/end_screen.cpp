// The two screen-fixed drawings: the two-digit score and the end screen. Both
// are drawn in eye space with the identity modelview, so they ignore the
// viewpoint. The end screen's time and keys are the frame's, not theirs.
#include <GL/gl.h>

#include "game/render/renderer.h"

namespace {

// One glyph cell of the 4 x 4 digit grid (digit d in column d mod 4, row
// d div 4 from the top), as a 0.2 x 0.3 quad at depth 2 with its lower left
// corner at (left, bottom).
void DrawDigit(int digit, float left, float bottom) {
    float s0 = static_cast<float>(digit % 4) / 4.0f;
    float s1 = static_cast<float>(digit % 4 + 1) / 4.0f;
    float t0 = 1.0f - static_cast<float>(digit / 4 + 1) / 4.0f;
    float t1 = 1.0f - static_cast<float>(digit / 4) / 4.0f;
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex3f(left, bottom, -2.0f);
    glTexCoord2f(s1, t0);
    glVertex3f(left + 0.2f, bottom, -2.0f);
    glTexCoord2f(s1, t1);
    glVertex3f(left + 0.2f, bottom + 0.3f, -2.0f);
    glTexCoord2f(s0, t1);
    glVertex3f(left, bottom + 0.3f, -2.0f);
    glEnd();
}

// A bottle a digit high, standing beside a number at (x, y) in eye space:
// side -1 on its left, 1 on its right.
constexpr float kIconScale = 0.3f / 33.0f;

void PlaceIcon(float x, float y, float side) {
    glPushMatrix();
    glTranslatef(x + side * 0.4f, y + 0.15f, -2.0f);
    glScalef(kIconScale, kIconScale, kIconScale);
}

// The ghost's tanks at the lower left, a small ghost on their right.
void DrawGhostScore(const FrameInputs& in) {
    constexpr float x = -0.9f, y = -1.1f;
    const Bottle& ghost = *in.ghost;
    PlaceIcon(x, y, 1.0f);
    in.meshDrawer.DrawGhostBottle(in.textures[ghost.Kind() == RoundBottle ? BottleSkin2 : BottleSkin1],
                                  ghost.Kind(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    glPopMatrix();
    glColor4f(0.75f, 0.9f, 1.0f, 0.7f);
    DrawScoreDigits(in.textures.fontTexture, 1, x, y, in.ghostTanks);
}

// The day's best at the upper right, in gold, the player's bottle on their left.
void DrawTodayBest(const FrameInputs& in) {
    constexpr float x = 1.3f, y = 0.58f;
    const Bottle& player = in.world.bottles[0];
    PlaceIcon(x, y, -1.0f);
    in.meshDrawer.DrawBottle(in.textures[BottleSkin1], player.Kind(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, in.effects);
    glPopMatrix();
    glColor4f(1.0f, 0.8f, 0.25f, 0.9f);
    DrawScoreDigits(in.textures.fontTexture, in.effects, x, y, in.todayBest);
}

}  // namespace

void DrawScoreDigits(const Texture& font, int32_t effects, float x, float y, int n) {
    // Additive: the black of a glyph cell leaves the picture beneath as it was.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (effects) glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, font.glName);
    // Always two digits: 7 is shown as 07.
    DrawDigit(n / 10, x - 0.2f, y);
    DrawDigit(n % 10, x, y);
}

void DrawEndScene(const FrameInputs& in) {
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, in.textures[EndScreen].glName);
    // 2 : 1, 200 wide at depth 200: the middle of a 4 : 3 screen.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-100.0f, -50.0f, -200.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(100.0f, -50.0f, -200.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(100.0f, 50.0f, -200.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-100.0f, 50.0f, -200.0f);
    glEnd();
    glColor4f(0.4f, 0.4f, 1.0f, 0.9f);
    DrawScoreDigits(in.textures.fontTexture, in.effects, 1.3f, -1.1f, in.world.bottles[0].TanksCollected());
    if (in.ghost && in.ghostTanks >= 0) DrawGhostScore(in);
    if (in.todayBest >= 0) DrawTodayBest(in);
    glFlush();
}
