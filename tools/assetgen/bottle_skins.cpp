// lahev2.bmp and flaska.bmp: the two bottle skins, wrapped once around the
// bottle. Across (s) the picture runs once round; up it follows the mesh's
// texture heights: the cap above t = 0.95, the neck down to 0.8, the shoulder
// to 0.7, the body to 0.1 and the base below. The scene is unlit, so the
// light on the glass is painted in. One texel across is 0.12 units of the
// bottle's girth and one texel up 0.16 units of its length, so lettering is
// drawn wider than tall to look right on the bottle.
#include <cmath>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/gen_math.h"
#include "tools/assetgen/glyphs.h"
#include "tools/assetgen/noise.h"

namespace {

constexpr int kSize = 256;
constexpr float kLetterStretch = 1.35f;

struct SkinStyle {
    Colour glass;
    Colour cap;
    Colour label;
    Colour band;
    Colour ink;
    const char* front;  // large, on one side
    const char* back;   // small, on the other
};

const SkinStyle kStyles[2] = {
    // Kind 1, lahev2.bmp: the player's amber bottle with a cream label.
    {Rgb255(170, 98, 36), Rgb255(190, 40, 36), Rgb255(242, 232, 204), Rgb255(196, 44, 40),
     Rgb255(150, 28, 30), "KV", "KELVADRO"},
    // Kind 2, flaska.bmp: green glass, white label with blue bands.
    {Rgb255(46, 140, 76), Rgb255(214, 176, 64), Rgb255(246, 248, 250), Rgb255(40, 96, 190),
     Rgb255(30, 70, 160), "VODA", "KELVADRO"},
};

float RowToT(float y) { return 1.0f - y / kSize; }
float TToRow(float t) { return (1.0f - t) * kSize; }

// Glass lit from one side, with a narrow highlight that runs the length.
Colour Glass(const SkinStyle& style, float s, float t) {
    float light = 0.72f + 0.28f * gen_math::Cos(6.2831853f * (s - 0.12f));
    Colour c = Scale(style.glass, light);
    float across = (s - 0.1f) / 0.018f;
    float highlight = gen_math::Exp(-across * across);
    c = Mix(c, Rgb255(255, 250, 240), 0.55f * highlight);
    // The glass is thicker at the shoulder and the base, so darker.
    if (t > 0.7f && t < 0.8f) c = Scale(c, 0.85f);
    if (t < 0.1f) c = Scale(c, 0.7f + 3.0f * t);
    return c;
}

Colour Skin(const SkinStyle& style, float x, float y) {
    float s = x / kSize, t = RowToT(y);
    if (t > 0.95f) {  // the cap, with ridges round its rim
        float ridges = 0.85f + 0.15f * gen_math::Sin(s * 6.2831853f * 24.0f);
        return Scale(style.cap, ridges * (0.8f + 0.2f * gen_math::Cos(6.2831853f * (s - 0.12f))));
    }
    Colour c = Glass(style, s, t);
    if (t > 0.845f && t < 0.915f) c = Mix(c, style.band, 0.9f);  // a foil band on the neck
    return c;
}

void PaintLabel(Canvas& canvas, const SkinStyle& style) {
    float top = TToRow(0.6f), bottom = TToRow(0.22f);
    canvas.Paint([&](float, float py) { return std::fmax(top - py, py - bottom); }, style.label, 1.0f,
                 0, top, kSize, bottom);
    for (float edge : {top + 5.0f, bottom - 5.0f})
        canvas.Paint([&](float, float py) { return std::fabs(py - edge) - 3.0f; }, style.band, 1.0f,
                     0, edge - 4, kSize, edge + 4);
}

void CentredText(Canvas& canvas, const char* text, float centreS, float centreY, float height,
                 float halfWidth, Colour ink) {
    TextStyle style{height, halfWidth, 0.16f, kLetterStretch};
    float width = TextWidth(text, style);
    DrawText(canvas, text, centreS * kSize - width / 2.0f, centreY - height / 2.0f, style, ink);
}

// A water drop: the sign of what the game is about.
void PaintDrop(Canvas& canvas, float cx, float cy, float size, Colour colour) {
    std::vector<float> tip = {cx, cy - size * 1.6f, cx - size * 0.72f * kLetterStretch, cy - size * 0.2f,
                              cx + size * 0.72f * kLetterStretch, cy - size * 0.2f};
    auto distance = [&](float px, float py) {
        float round = gen_math::Hypot((px - cx) / kLetterStretch, py - cy) - size;
        return std::fmin(round, PolygonDistance(px, py, tip));
    };
    canvas.Paint(distance, colour, 1.0f, cx - 2 * size * kLetterStretch, cy - 2 * size,
                 cx + 2 * size * kLetterStretch, cy + 2 * size);
}

// The label curves away from the light with the glass under it.
void ShadeLabel(Canvas& canvas, float top, float bottom) {
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y)
        for (int x = 0; x < kSize; ++x) {
            float s = (static_cast<float>(x) + 0.5f) / kSize;
            canvas.Set(x, y, Scale(canvas.At(x, y), 0.8f + 0.2f * gen_math::Cos(6.2831853f * (s - 0.12f))));
        }
}

}  // namespace

Canvas MakeBottleSkin(int kind) {
    const SkinStyle& style = kStyles[kind == 2 ? 1 : 0];
    Canvas canvas(kSize, kSize);
    canvas.Fill([&style](float x, float y) { return Skin(style, x, y); });
    PaintLabel(canvas, style);

    float middle = (TToRow(0.6f) + TToRow(0.22f)) / 2.0f;
    // The front, centred where the highlight is, and the back half a turn away.
    if (kind == 2) {
        CentredText(canvas, style.front, 0.25f, middle, 26.0f, 3.0f, style.ink);
        PaintDrop(canvas, 0.75f * kSize, middle - 12.0f, 11.0f, style.band);
        CentredText(canvas, style.back, 0.75f, middle + 20.0f, 12.0f, 1.5f, style.ink);
    } else {
        canvas.Paint([&](float px, float py) {
            return std::fabs(gen_math::Hypot((px - 0.25f * kSize) / kLetterStretch, (py - middle) * 0.8f) - 26.0f) - 2.0f;
        }, style.band, 1.0f, 0.25f * kSize - 50, middle - 40, 0.25f * kSize + 50, middle + 40);
        CentredText(canvas, style.front, 0.25f, middle, 30.0f, 3.4f, style.ink);
        CentredText(canvas, style.back, 0.75f, middle - 6.0f, 14.0f, 1.7f, style.ink);
        PaintDrop(canvas, 0.75f * kSize, middle + 22.0f, 6.0f, Rgb255(60, 110, 200));
    }
    ShadeLabel(canvas, TToRow(0.6f) - 1.0f, TToRow(0.22f) + 1.0f);
    return canvas;
}
