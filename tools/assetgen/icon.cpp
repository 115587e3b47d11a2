// The launcher's icon: a green bottle, tilted as if falling, and a drop of
// water. Drawn from shapes in a unit square, so any size (the 32 x 32 the
// launcher builds in, or the 16 to 256 of a desktop icon theme) is drawn
// sharp rather than scaled.
#include <cmath>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/gen_math.h"

namespace {

constexpr float kTilt = 0.5f;  // radians, clockwise as seen

// The bottle standing upright in the unit square, as a closed outline.
std::vector<float> BottleOutline() {
    return {0.455f, 0.06f, 0.545f, 0.06f, 0.545f, 0.24f, 0.6f, 0.32f, 0.64f, 0.4f, 0.64f, 0.9f,
            0.61f,  0.94f, 0.39f,  0.94f, 0.36f,  0.9f,  0.36f, 0.4f, 0.4f,  0.32f, 0.455f, 0.24f};
}

std::vector<float> Rotated(const std::vector<float>& xy, float size) {
    std::vector<float> out(xy.size());
    float c = gen_math::Cos(kTilt), s = gen_math::Sin(kTilt);
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        float x = xy[i] - 0.5f, y = xy[i + 1] - 0.52f;
        out[i] = (0.47f + x * c - y * s) * size;
        out[i + 1] = (0.52f + x * s + y * c) * size;
    }
    return out;
}

}  // namespace

Canvas MakeIcon(int size) {
    Canvas canvas(size, size);
    float n = static_cast<float>(size);
    std::vector<float> bottle = Rotated(BottleOutline(), n);
    canvas.PaintShaded([&](float px, float py) { return PolygonDistance(px, py, bottle); },
                       [n](float px, float py) {
                           // Lit from the upper left.
                           float light = 1.15f - 0.5f * (px + py) / (2.0f * n);
                           return Scale(Rgb255(40, 150, 80), light);
                       },
                       1.0f, 0, 0, n, n);
    std::vector<float> cap = Rotated({0.445f, 0.04f, 0.555f, 0.04f, 0.555f, 0.11f, 0.445f, 0.11f}, n);
    canvas.Paint([&](float px, float py) { return PolygonDistance(px, py, cap); }, Rgb255(214, 176, 64),
                 1.0f, 0, 0, n, n);
    std::vector<float> label = Rotated({0.36f, 0.52f, 0.64f, 0.52f, 0.64f, 0.74f, 0.36f, 0.74f}, n);
    canvas.Paint([&](float px, float py) { return PolygonDistance(px, py, label); }, Rgb255(246, 246, 240),
                 1.0f, 0, 0, n, n);
    Stroke shine{Rotated({0.41f, 0.42f, 0.41f, 0.86f}, n)};
    PaintStroke(canvas, shine, std::fmax(0.5f, n * 0.025f), Rgb255(190, 240, 200), 0.8f);

    // The drop, upper right.
    float cx = 0.8f * n, cy = 0.3f * n, r = 0.11f * n;
    std::vector<float> tip = {cx, cy - r * 1.9f, cx - r * 0.8f, cy - r * 0.5f, cx + r * 0.8f, cy - r * 0.5f};
    canvas.PaintShaded(
        [&](float px, float py) {
            return std::fmin(CircleDistance(px, py, cx, cy, r), PolygonDistance(px, py, tip));
        },
        [&](float px, float py) { return Mix(Rgb255(120, 190, 255), Rgb255(30, 90, 210), Clamp01((px - cx + py - cy) / (2 * r) + 0.5f)); },
        1.0f, 0, 0, n, n);
    return canvas;
}
