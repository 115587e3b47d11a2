// Canvas and shape distances; see canvas.h.
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/gen_math.h"

// Turns shapes into pixels and pixels into bytes. Paint and PaintShaded ask a distance function
// about each pixel centre, turn the answer into a cover between 0 and 1, and pass it to Cover,
// which does the blending and keeps the alpha plane in step; PaintStroke reaches Cover by its own
// faster route. Fill writes colours outright and leaves alpha alone. The row limits set by
// KeepToRows hold for later drawing, so they must be set first. Colours stay unclamped floats
// until ToBytes rounds them.
Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

Colour Rgb255(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f};
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The edges may be given in falling order, which turns the ramp round: with edges 0.12 and 0, x =
// 0.03 gives t = 0.75 and a result of about 0.84. Equal edges would divide by zero.
float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Canvas::Canvas(int w, int h, Colour fill)
    : width(w),
      height(h),
      pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill),
      alpha(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f) {}

// A second call replaces the first band and does not narrow it. Row numbers remain those of the
// whole picture, and begin >= end draws nothing.
void Canvas::KeepToRows(int begin, int end) {
    rowBegin = std::max(0, begin);
    rowEnd = std::min(height, end);
}

void Canvas::Fill(const std::function<Colour(float, float)>& shader) {
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = 0; x < width; ++x)
            pixels[Index(x, y)] = shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

void Canvas::Paint(const std::function<float(float, float)>& distance, Colour colour, float opacity,
                   float x0, float y0, float x1, float y1) {
    PaintShaded(distance, [colour](float, float) { return colour; }, opacity, x0, y0, x1, y1);
}

void Canvas::PaintShaded(const std::function<float(float, float)>& distance,
                         const std::function<Colour(float, float)>& shader, float opacity,
                         float x0, float y0, float x1, float y1) {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond the shape. Clamping to the canvas and the kept rows keeps every index in range.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(rowBegin, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(rowEnd, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // A centre right on the edge gets half cover, one 0.5 inside gets full cover and one
            // 0.5 outside none; at distance 0.25 with opacity 0.8 the cover is 0.2.
            float cover = Clamp01(0.5f - distance(px, py)) * opacity;
            if (cover > 0.0f) Cover(x, y, shader(px, py), cover);
        }
    }
}

// Rows outside the band are dropped here, but x is not checked: the caller must keep it within the
// width, or Index lands on another row's pixel.
void Canvas::Cover(int x, int y, Colour colour, float cover) {
    if (cover <= 0.0f || y < rowBegin || y >= rowEnd) return;
    size_t i = Index(x, y);
    pixels[i] = Mix(pixels[i], colour, cover);
    // Cover builds up without passing 1: two layers of 0.5 give 0.75.
    alpha[i] = alpha[i] + (1.0f - alpha[i]) * cover;
}

std::vector<uint8_t> Canvas::ToBytes(bool withAlpha) const {
    size_t channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> bytes(pixels.size() * channels);
    // Clamping comes first because a colour may have left [0, 1], and the cast to a byte needs a
    // value that fits.
    auto quantise = [](float v) {
        return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
    };
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Shapes were blended over black; with alpha the colour is stored
        // straight, so the edges do not darken when the picture is composited.
        Colour c = pixels[i];
        // White painted once at cover 0.25 over black is stored as 0.25 with alpha 0.25, and the
        // division brings back 1.0. This only works out on a canvas that started black.
        if (withAlpha && alpha[i] > 0.0f) c = Scale(c, 1.0f / alpha[i]);
        bytes[i * channels] = quantise(c.r);
        bytes[i * channels + 1] = quantise(c.g);
        bytes[i * channels + 2] = quantise(c.b);
        if (withAlpha) bytes[i * channels + 3] = quantise(alpha[i]);
    }
    return bytes;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float lengthSquared = dx * dx + dy * dy;
    // Clamping t makes the nearest point an end of the segment when the foot of the perpendicular
    // falls beyond it. A segment of no length counts as the point a.
    float t = lengthSquared > 0.0f ? Clamp01(((px - ax) * dx + (py - ay) * dy) / lengthSquared) : 0.0f;
    float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

float CircleDistance(float px, float py, float cx, float cy, float radius) {
    return gen_math::Hypot(px - cx, py - cy) - radius;
}

float BoxDistance(float px, float py, float cx, float cy, float halfWidth, float halfHeight) {
    float qx = std::fabs(px - cx) - halfWidth, qy = std::fabs(py - cy) - halfHeight;
    float outside = gen_math::Hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // For half sizes 10 and 5, a point 13 across and 9 down from the centre is 5 away (3 and 4
    // beyond the sides); one 8 across and 0 down gives -2, the nearest side.
    return outside + std::min(std::max(qx, qy), 0.0f);
}

float PolygonDistance(float px, float py, const std::vector<float>& xy) {
    size_t n = xy.size() / 2;
    float best = 1e30f;
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        best = std::min(best, SegmentDistance(px, py, xi, yi, xj, yj));
        // Each edge crossed to the right of the point flips inside, so the winding direction does
        // not matter. The first test also rules out level edges, which keeps yj - yi from being
        // zero.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -best : best;
}

float StrokeDistance(const Stroke& stroke, float px, float py, float halfWidth) {
    float best = 1e30f;
    const std::vector<float>& p = stroke.xy;
    if (p.size() == 2) return CircleDistance(px, py, p[0], p[1], halfWidth);
    for (size_t i = 0; i + 3 < p.size(); i += 2)
        best = std::min(best, SegmentDistance(px, py, p[i], p[i + 1], p[i + 2], p[i + 3]));
    return best - halfWidth;
}

// Each pixel takes the stroke's distance from the segments whose box (grown
// by the half width and a pixel) holds it: a segment outside that box is
// more than a pixel beyond the stroke's edge there, so it can neither be the
// nearest where the pixel is covered nor cover it, and the pixel gets the
// very cover StrokeDistance gives, at a fraction of the cost for long strokes.
void PaintStroke(Canvas& canvas, const Stroke& stroke, float halfWidth, Colour colour,
                 float opacity) {
    const std::vector<float>& p = stroke.xy;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        x0 = std::min(x0, p[i]);
        x1 = std::max(x1, p[i]);
        y0 = std::min(y0, p[i + 1]);
        y1 = std::max(y1, p[i + 1]);
    }
    // A single point has no segment for the loops below, so it is painted as a dot.
    if (p.size() <= 2) {
        canvas.Paint([&](float px, float py) { return StrokeDistance(stroke, px, py, halfWidth); },
                     colour, opacity, x0 - halfWidth, y0 - halfWidth, x1 + halfWidth, y1 + halfWidth);
        return;
    }
    // The pixels Paint would visit for the stroke's box.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - halfWidth)) - 1);
    // These rows ignore the band of KeepToRows; Cover skips the ones outside it.
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - halfWidth)) - 1);
    const int ix1 = std::min(canvas.Width(), static_cast<int>(std::ceil(x1 + halfWidth)) + 1);
    const int iy1 = std::min(canvas.Height(), static_cast<int>(std::ceil(y1 + halfWidth)) + 1);
    if (ix0 >= ix1 || iy0 >= iy1) return;
    const int w = ix1 - ix0;
    std::vector<float> nearest(static_cast<size_t>(w) * static_cast<size_t>(iy1 - iy0), 1e30f);
    // Cover ends at halfWidth + 0.5 from the line, so a half width of 3 needs 3.5 and gets 4.
    const float reach = halfWidth + 1.0f;
    for (size_t i = 0; i + 3 < p.size(); i += 2) {
        const int sx0 = std::max(ix0, static_cast<int>(std::floor(std::min(p[i], p[i + 2]) - reach)));
        const int sx1 = std::min(ix1, static_cast<int>(std::ceil(std::max(p[i], p[i + 2]) + reach)) + 1);
        const int sy0 = std::max(iy0, static_cast<int>(std::floor(std::min(p[i + 1], p[i + 3]) - reach)));
        const int sy1 = std::min(iy1, static_cast<int>(std::ceil(std::max(p[i + 1], p[i + 3]) + reach)) + 1);
        for (int y = sy0; y < sy1; ++y)
            for (int x = sx0; x < sx1; ++x) {
                float& best = nearest[static_cast<size_t>(y - iy0) * static_cast<size_t>(w) +
                                      static_cast<size_t>(x - ix0)];
                best = std::min(best, SegmentDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                                      p[i], p[i + 1], p[i + 2], p[i + 3]));
            }
    }
    // Blending waits until every segment has been measured, so each pixel is covered once.
    // Blending per segment would darken the joins of a translucent stroke: 0.5 twice makes 0.75.
    // Pixels no segment reached still hold 1e30 and get no cover.
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float best = nearest[static_cast<size_t>(y - iy0) * static_cast<size_t>(w) +
                                       static_cast<size_t>(x - ix0)];
            canvas.Cover(x, y, colour, Clamp01(0.5f - (best - halfWidth)) * opacity);
        }
}
