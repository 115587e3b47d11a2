// air.bmp: the ground under the fall. The picture is stretched over 18000 x
// 18000 world units, so one pixel is about 18 units and the view from 6800
// up takes in some 450 pixels across: it has to read as a landscape at that
// scale. Blocks of striped fields with hedges between them, woods, a river
// and lakes, roads and villages. The world's origin, where the bottles come
// down, lies at (0.4167, 0.6667) of the picture (the ground quad is off
// centre); two roads cross there at a village.
#include <cmath>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/gen_math.h"
#include "tools/assetgen/noise.h"

namespace {

constexpr int kSize = 1024;
constexpr float kLandingU = 7500.0f / 18000.0f;
constexpr float kLandingV = 1.0f - 6000.0f / 18000.0f;  // rows from the top

// Crops as seen from high up: mostly greens, some stubble and bare soil, now
// and then a yellow field in flower.
const Colour kCrops[] = {
    Rgb255(118, 140, 72), Rgb255(96, 126, 62),  Rgb255(132, 150, 84), Rgb255(108, 134, 66),
    Rgb255(176, 164, 108), Rgb255(160, 146, 98), Rgb255(126, 106, 80), Rgb255(104, 90, 70),
    Rgb255(142, 156, 92), Rgb255(86, 112, 58),  Rgb255(190, 176, 96),
};
constexpr int kCropCount = sizeof kCrops / sizeof kCrops[0];

float Elevation(float u, float v) { return Fractal(u, v, 3, 5, 11u); }

float WoodDensity(float u, float v, float elevation) {
    return Fractal(u, v, 8, 5, 23u) + 0.3f * (elevation - 0.5f);
}

// The eight ways a block is ploughed: angle k * 0.39 + 0.2, its cos and sin.
struct Turn {
    float cos, sin;
};
struct Ploughing {
    Turn turns[8];
    Ploughing() {
        for (int k = 0; k < 8; ++k) {
            float angle = static_cast<float>(k) * 0.39f + 0.2f;
            turns[k] = {gen_math::Cos(angle), gen_math::Sin(angle)};
        }
    }
    const Turn& operator[](uint32_t k) const { return turns[k]; }
};
const Ploughing kPloughing;

// Blocks of land between hedges and tracks; many are one field, others are
// split into a few long strips, each block ploughed its own way.
Colour FieldColour(float u, float v) {
    CellHit block = NearestCells(u, v, 15, 31u, 0.75f);
    const Turn& turn = kPloughing[block.id % 8];
    float across = u * turn.cos + v * turn.sin;
    float along = -u * turn.sin + v * turn.cos;
    uint32_t splits = (block.id >> 3) % 6;
    float stripFrequency = splits < 3 ? 0.0f : 15.0f * static_cast<float>(splits - 1);
    int32_t strip = static_cast<int32_t>(std::floor(across * stripFrequency));
    uint32_t pick = Hash3(strip, static_cast<int32_t>(block.id & 0xFFFF), 41u);
    Colour crop = kCrops[pick % kCropCount];
    // Furrows along the strip, and a little unevenness in every field.
    float furrows = 0.97f + 0.03f * gen_math::Sin(along * 2600.0f);
    float patchy = 0.9f + 0.2f * Fractal(u, v, 64, 2, 47u);
    Colour c = Scale(crop, furrows * patchy);
    // Hedges and tracks between the blocks, thin lines between the strips.
    float edge = block.second - block.nearest;
    if (edge < 0.06f) c = Mix(c, Rgb255(74, 94, 52), 0.7f * (1.0f - edge / 0.06f));
    if (stripFrequency > 0.0f) {
        float inStrip = across * stripFrequency - std::floor(across * stripFrequency);
        c = Scale(c, 0.93f + 0.07f * SmoothStep(0.0f, 0.06f, inStrip));
    }
    return c;
}

Colour WoodColour(float u, float v) {
    float crowns = Fractal(u, v, 256, 2, 53u);
    return Scale(Rgb255(46, 74, 40), 0.7f + 0.6f * crowns);
}

Colour Ground(float x, float y) {
    float u = x / kSize, v = y / kSize;
    Colour c = FieldColour(u, v);
    float e = Elevation(u, v);
    // (a mix by 0 leaves the colour as it is: no wood's noise where there is no wood)
    float wood = SmoothStep(0.585f, 0.6f, WoodDensity(u, v, e));
    if (wood > 0.0f) c = Mix(c, WoodColour(u, v), wood);
    // Lakes in the hollows, with a darker rim of reeds.
    c = Mix(c, Rgb255(60, 84, 52), SmoothStep(0.285f, 0.275f, e));
    c = Mix(c, Scale(Rgb255(52, 92, 124), 0.85f + 0.3f * e), SmoothStep(0.27f, 0.26f, e));
    // Light and the haze of 6800 units of air: not one flat colour.
    c = Scale(c, 0.88f + 0.24f * Fractal(u, v, 2, 3, 61u));
    return Mix(c, Rgb255(150, 162, 170), 0.12f);
}

// A wandering line from (u0, v0) to (u1, v1) in pixels, bent by noise.
Stroke Meander(float u0, float v0, float u1, float v1, float wander, uint32_t seed, int points = 48) {
    Stroke stroke;
    float dx = u1 - u0, dy = v1 - v0, length = gen_math::Hypot(dx, dy);
    float nx = -dy / length, ny = dx / length;
    for (int i = 0; i <= points; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(points);
        float bend = (Fractal(t, 0.5f, 3, 3, seed) - 0.5f) * wander * gen_math::Sin(t * 3.14159f);
        stroke.xy.push_back((u0 + dx * t + nx * bend) * kSize);
        stroke.xy.push_back((v0 + dy * t + ny * bend) * kSize);
    }
    return stroke;
}

// Two straight roads through the landing point, kinked a little once.
Stroke Road(float angle, float reach, float kink) {
    float cx = kLandingU, cy = kLandingV;
    float dx = gen_math::Cos(angle), dy = gen_math::Sin(angle);
    return Stroke{{(cx - dx * reach + dy * kink) * kSize, (cy - dy * reach - dx * kink) * kSize,
                   (cx - dx * 0.2f) * kSize, (cy - dy * 0.2f) * kSize, cx * kSize, cy * kSize,
                   (cx + dx * 0.25f) * kSize, (cy + dy * 0.25f) * kSize,
                   (cx + dx * reach - dy * kink) * kSize, (cy + dy * reach + dx * kink) * kSize}};
}

void PaintRoad(Canvas& canvas, const Stroke& road, float halfWidth, Colour colour) {
    PaintStroke(canvas, road, halfWidth + 0.8f, Scale(colour, 0.7f));
    PaintStroke(canvas, road, halfWidth, colour);
}

// Roofs and gardens around a point, denser towards its middle.
void PaintVillage(Canvas& canvas, float u, float v, int houses, uint32_t seed) {
    float cx = u * kSize, cy = v * kSize;
    float radius = 4.0f + static_cast<float>(houses) * 0.5f;
    canvas.Paint([&](float px, float py) { return CircleDistance(px, py, cx, cy, radius + 3.0f); },
                 Rgb255(104, 128, 70), 0.7f, cx - 40, cy - 40, cx + 40, cy + 40);
    for (int i = 0; i < houses; ++i) {
        float r = std::sqrt(Random01(i, 1, seed)) * radius;
        float a = Random01(i, 2, seed) * 6.2831853f;
        float hx = cx + r * gen_math::Cos(a), hy = cy + r * gen_math::Sin(a);
        float w = 1.3f + Random01(i, 3, seed) * 1.4f, h = 1.0f + Random01(i, 4, seed) * 1.0f;
        Colour roof = Random01(i, 5, seed) < 0.75f ? Rgb255(168, 72, 52) : Rgb255(120, 116, 112);
        canvas.Paint([&](float px, float py) { return BoxDistance(px, py, hx, hy, w, h); },
                     Scale(roof, 0.85f + 0.3f * Random01(i, 6, seed)), 1.0f, hx - 4, hy - 4, hx + 4, hy + 4);
    }
}

}  // namespace

Canvas MakeGround() { return MakeGroundBand(0, 1); }

Canvas MakeGroundBand(int part, int parts) {
    Canvas canvas(kSize, kSize);
    canvas.KeepToRows(kSize * part / parts, kSize * (part + 1) / parts);
    canvas.Fill(Ground);

    // The river comes in at the top, passes west of the landing point and
    // leaves at the bottom; a brook joins it.
    Stroke river = Meander(0.18f, -0.02f, 0.3f, 1.02f, 0.22f, 71u, 96);
    PaintStroke(canvas, river, 3.6f, Rgb255(66, 92, 58));
    PaintStroke(canvas, river, 2.6f, Rgb255(56, 98, 132));
    Stroke brook = Meander(0.7f, 0.15f, 0.23f, 0.45f, 0.15f, 73u, 64);
    PaintStroke(canvas, brook, 1.3f, Rgb255(58, 100, 130));

    const Colour asphalt = Rgb255(150, 148, 142);
    const Colour track = Rgb255(160, 140, 108);
    for (uint32_t i = 0; i < 9; ++i) {
        float u0 = Random01(static_cast<int32_t>(i), 1, 81u), v0 = Random01(static_cast<int32_t>(i), 2, 81u);
        float u1 = Random01(static_cast<int32_t>(i), 3, 81u), v1 = Random01(static_cast<int32_t>(i), 4, 81u);
        PaintRoad(canvas, Meander(u0, v0, u1, v1, 0.08f, 83u + i, 24), 0.7f, track);
    }
    PaintRoad(canvas, Road(0.12f, 0.9f, 0.03f), 1.5f, asphalt);
    PaintRoad(canvas, Road(1.62f, 0.9f, -0.04f), 1.5f, asphalt);
    PaintRoad(canvas, Meander(-0.02f, 0.2f, 1.02f, 0.3f, 0.1f, 89u, 40), 1.2f, asphalt);

    PaintVillage(canvas, kLandingU + 0.006f, kLandingV - 0.004f, 40, 101u);
    const float villages[][2] = {{0.12f, 0.18f}, {0.72f, 0.2f}, {0.8f, 0.62f}, {0.55f, 0.9f},
                                 {0.25f, 0.85f}, {0.62f, 0.45f}, {0.92f, 0.9f}, {0.4f, 0.27f}};
    uint32_t seed = 103u;
    for (const auto& village : villages) {
        PaintVillage(canvas, village[0], village[1], 14 + static_cast<int>(seed % 17), seed);
        ++seed;
    }
    return canvas;
}
