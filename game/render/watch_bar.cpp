// The watched fall's bar; see watch_bar.h.
#include "game/render/watch_bar.h"

#include <GL/gl.h>

namespace {

void Box(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}

float Margin(int width) { return static_cast<float>(width) * 0.06f; }
// The band ends short of the lower right corner, where the score stays in sight.
float BandRight(int width) { return static_cast<float>(width) * 0.83f; }

}  // namespace

WatchBarRect WatchTrack(int width, int height) {
    (void)height;
    const float margin = Margin(width);
    return WatchBarRect{margin + 40.0f, BandRight(width) - 110.0f, 26.0f, 36.0f};
}

WatchBarRect WatchClickArea(int width, int height) {
    const WatchBarRect track = WatchTrack(width, height);
    return WatchBarRect{track.left - 12.0f, track.right + 12.0f, 0.0f, 64.0f};
}

float WatchShareAt(const WatchBarRect& track, float x) {
    if (track.right <= track.left) return 0.0f;
    const float share = (x - track.left) / (track.right - track.left);
    return share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
}

void DrawWatchBar(int width, int height, const WatchBarState& state) {
    if (width <= 0 || height <= 0) return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const WatchBarRect t = WatchTrack(width, height);
    const float margin = Margin(width);
    // The band behind it all, so the bar reads over a bright sky or the ground.
    glColor4f(0.0f, 0.0f, 0.0f, 0.55f);
    Box(margin, 12.0f, BandRight(width), 50.0f);
    // The track, the part played, and the knob.
    glColor4f(1.0f, 1.0f, 1.0f, 0.35f);
    Box(t.left, t.bottom, t.right, t.top);
    const float at = t.left + (t.right - t.left) * state.share;
    if (state.outcome == 1) glColor4f(0.35f, 0.9f, 0.35f, 0.95f);
    else if (state.outcome == 2) glColor4f(1.0f, 0.3f, 0.25f, 0.95f);
    else glColor4f(0.4f, 0.6f, 1.0f, 0.95f);
    Box(t.left, t.bottom, at, t.top);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Box(at - 4.0f, t.bottom - 6.0f, at + 4.0f, t.top + 6.0f);
    // Paused: two bars; playing: a triangle.
    const float iconLeft = margin + 12.0f;
    if (state.paused) {
        Box(iconLeft, 21.0f, iconLeft + 6.0f, 41.0f);
        Box(iconLeft + 11.0f, 21.0f, iconLeft + 17.0f, 41.0f);
    } else {
        glBegin(GL_TRIANGLES);
        glVertex2f(iconLeft, 21.0f);
        glVertex2f(iconLeft + 17.0f, 31.0f);
        glVertex2f(iconLeft, 41.0f);
        glEnd();
    }
    // The speeds as steps of rising height, the chosen one lit.
    const float speedLeft = t.right + 24.0f;
    for (int i = 0; i < state.speedCount; ++i) {
        const float left = speedLeft + static_cast<float>(i) * 12.0f;
        if (i == state.speedIndex) glColor4f(1.0f, 0.85f, 0.2f, 1.0f);
        else glColor4f(1.0f, 1.0f, 1.0f, 0.45f);
        Box(left, 20.0f, left + 8.0f, 24.0f + 3.0f * static_cast<float>(i));
    }

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
