// The stroke font; see glyphs.h. Glyphs are drawn in a unit box, x to the
// right and y downwards (0 at the top of a capital, 1 on the baseline);
// angles of arcs are in degrees, counter-clockwise as seen, 90 at the top.
#include "tools/assetgen/glyphs.h"

#include <cmath>

#include "tools/assetgen/gen_math.h"

namespace {

// One polyline in unit coordinates.
class Path {
public:
    // Appends one point to the flat list, so xy holds x, y pairs and its length stays even.
    // Returning the path lets calls be chained, as Accent does.
    Path& P(float x, float y) {
        xy.push_back(x);
        xy.push_back(y);
        return *this;
    }
    // An elliptic arc from angle a0 to a1 (either direction).
    Path& A(float cx, float cy, float rx, float ry, float a0, float a1) {
        // One segment per 7.5 degrees or less: a full turn gives 48 steps, a sweep of 197 degrees
        // gives 27. The minimum of 2 also keeps a zero sweep from dividing by zero below.
        int steps = static_cast<int>(std::ceil(std::fabs(a1 - a0) / 7.5f));
        if (steps < 2) steps = 2;
        // Both end angles are included, so a full turn repeats its first point and closes the
        // ring.
        for (int i = 0; i <= steps; ++i) {
            float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) *
                      3.14159265f / 180.0f;
            // The sine is subtracted because y grows downwards: 90 degrees lands at cy - ry, the
            // top of the ellipse.
            P(cx + rx * gen_math::Cos(a), cy - ry * gen_math::Sin(a));
        }
        return *this;
    }
    std::vector<float> xy;
};

using Paths = std::vector<Path>;

// The glyphs as data: each a run of polylines, each polyline a run of
// points (P x y) and elliptic arcs (A cx cy rx ry a0 a1), ended by E; kept as
// a table rather than code, so that the browser's generator stays small.
constexpr float P = 1e4f, A = 2e4f, E = 3e4f;
// The count is in floats, markers included, not in operations or points.
struct GlyphShape {
    char32_t character;
    const float* ops;
    int count;
};
constexpr float kShape0[] = {A, 0.5f, 0.5f, 0.4f, 0.5f, 0, 360, E};
constexpr float kShape1[] = {P, 0.18f, 0.24f, P, 0.56f, 0.0f, P, 0.56f, 1.0f, E, P, 0.22f, 1.0f, P, 0.88f, 1.0f, E};
// With no E between the arc and the points, the bowl runs straight on from its end, near (0.82,
// 0.44), to the foot of the diagonal.
constexpr float kShape2[] = {A, 0.5f, 0.29f, 0.38f, 0.29f, 165, -32, P, 0.1f, 1.0f, P, 0.92f, 1.0f, E};
constexpr float kShape3[] = {A, 0.48f, 0.26f, 0.36f, 0.26f, 155, -90, E, A, 0.5f, 0.74f, 0.41f, 0.26f, 90, -155, E};
constexpr float kShape4[] = {P, 0.7f, 1.0f, P, 0.7f, 0.0f, P, 0.06f, 0.7f, P, 0.96f, 0.7f, E};
constexpr float kShape5[] = {P, 0.86f, 0.0f, P, 0.22f, 0.0f, P, 0.16f, 0.45f, A, 0.5f, 0.68f, 0.4f, 0.32f, 135, -150, E};
constexpr float kShape6[] = {A, 0.52f, 0.52f, 0.4f, 0.52f, 62, 195, E, A, 0.5f, 0.69f, 0.39f, 0.31f, 0, 360, E};
constexpr float kShape7[] = {P, 0.08f, 0.0f, P, 0.92f, 0.0f, P, 0.36f, 1.0f, E};
constexpr float kShape8[] = {A, 0.5f, 0.25f, 0.32f, 0.25f, 0, 360, E, A, 0.5f, 0.73f, 0.4f, 0.27f, 0, 360, E};
constexpr float kShape9[] = {A, 0.5f, 0.31f, 0.39f, 0.31f, 0, 360, E, A, 0.48f, 0.48f, 0.4f, 0.52f, 5, -118, E};
constexpr float kShape10[] = {P, 0.0f, 1.0f, P, 0.5f, 0.0f, P, 1.0f, 1.0f, E, P, 0.22f, 0.64f, P, 0.78f, 0.64f, E};
// The lower bowl runs from -90 to 90, the reverse of the upper one, because the pen reaches it
// along the baseline. Swapping its angles would add a stray line across the letter.
constexpr float kShape11[] = {P, 0.55f, 0.5f, P, 0.1f, 0.5f, P, 0.1f, 0.0f, P, 0.5f, 0.0f, A, 0.5f, 0.25f, 0.32f, 0.25f, 90, -90, E, P, 0.1f, 0.5f, P, 0.1f, 1.0f, P, 0.55f, 1.0f, A, 0.55f, 0.75f, 0.35f, 0.25f, -90, 90, E};
// Sweeps counter-clockwise by way of 180, the left side, which leaves a gap of 96 degrees open on
// the right.
constexpr float kShape12[] = {A, 0.56f, 0.5f, 0.46f, 0.5f, 48, 312, E};
constexpr float kShape13[] = {P, 0.42f, 0.0f, P, 0.1f, 0.0f, P, 0.1f, 1.0f, P, 0.42f, 1.0f, E, A, 0.42f, 0.5f, 0.5f, 0.5f, 90, -90, E};
constexpr float kShape14[] = {P, 0.88f, 0.0f, P, 0.1f, 0.0f, P, 0.1f, 1.0f, P, 0.88f, 1.0f, E, P, 0.1f, 0.5f, P, 0.74f, 0.5f, E};
constexpr float kShape15[] = {A, 0.56f, 0.5f, 0.46f, 0.5f, 44, 318, P, 0.92f, 0.56f, P, 0.6f, 0.56f, E};
constexpr float kShape16[] = {P, 0.1f, 0.0f, P, 0.1f, 1.0f, E, P, 0.9f, 0.0f, P, 0.9f, 1.0f, E, P, 0.1f, 0.5f, P, 0.9f, 0.5f, E};
constexpr float kShape17[] = {P, 0.1f, 0.0f, P, 0.1f, 1.0f, E, P, 0.9f, 0.0f, P, 0.1f, 0.62f, E, P, 0.36f, 0.45f, P, 0.92f, 1.0f, E};
constexpr float kShape18[] = {P, 0.12f, 0.0f, P, 0.12f, 1.0f, P, 0.88f, 1.0f, E};
constexpr float kShape19[] = {P, 0.08f, 1.0f, P, 0.08f, 0.0f, P, 0.5f, 0.64f, P, 0.92f, 0.0f, P, 0.92f, 1.0f, E};
constexpr float kShape20[] = {P, 0.1f, 1.0f, P, 0.1f, 0.0f, P, 0.9f, 1.0f, P, 0.9f, 0.0f, E};
constexpr float kShape21[] = {A, 0.5f, 0.5f, 0.46f, 0.5f, 0, 360, E};
constexpr float kShape22[] = {P, 0.1f, 1.0f, P, 0.1f, 0.0f, P, 0.52f, 0.0f, A, 0.52f, 0.26f, 0.34f, 0.26f, 90, -90, P, 0.1f, 0.52f, E, P, 0.46f, 0.52f, P, 0.92f, 1.0f, E};
// The first arc ends at (0.5, 0.52) and the second starts at (0.5, 0.48); being one polyline, they
// are joined by a short upright segment.
constexpr float kShape23[] = {A, 0.5f, 0.26f, 0.38f, 0.26f, 25, 270, A, 0.5f, 0.74f, 0.4f, 0.26f, 90, -152, E};
constexpr float kShape24[] = {P, 0.0f, 0.0f, P, 1.0f, 0.0f, E, P, 0.5f, 0.0f, P, 0.5f, 1.0f, E};
constexpr float kShape25[] = {P, 0.0f, 0.0f, P, 0.5f, 1.0f, P, 1.0f, 0.0f, E};
constexpr float kShape26[] = {P, 0.0f, 0.0f, P, 0.5f, 0.52f, P, 1.0f, 0.0f, E, P, 0.5f, 0.52f, P, 0.5f, 1.0f, E};
constexpr float kShape27[] = {P, 0.1f, 0.0f, P, 0.9f, 0.0f, P, 0.1f, 1.0f, P, 0.92f, 1.0f, E};
// Each dot is a polyline of a single point, so the painter receives strokes that have no segment
// at all.
constexpr float kShape28[] = {P, 0.5f, 0.3f, E, P, 0.5f, 0.95f, E};
constexpr float kShape29[] = {P, 0.0f, 0.5f, P, 1.0f, 0.5f, E, P, 0.62f, 0.18f, P, 1.0f, 0.5f, P, 0.62f, 0.82f, E};
constexpr float kShape30[] = {P, 0.0f, 0.0f, P, 1.0f, 1.0f, E, P, 1.0f, 0.45f, P, 1.0f, 1.0f, P, 0.55f, 1.0f, E};
// Order does not matter, as Shape scans the whole table. Accented capitals need no entry, since
// BaseLetter maps them to their plain letter before the lookup.
const GlyphShape kShapes[] = {
    {'0', kShape0, sizeof kShape0 / sizeof(float)},
    {'1', kShape1, sizeof kShape1 / sizeof(float)},
    {'2', kShape2, sizeof kShape2 / sizeof(float)},
    {'3', kShape3, sizeof kShape3 / sizeof(float)},
    {'4', kShape4, sizeof kShape4 / sizeof(float)},
    {'5', kShape5, sizeof kShape5 / sizeof(float)},
    {'6', kShape6, sizeof kShape6 / sizeof(float)},
    {'7', kShape7, sizeof kShape7 / sizeof(float)},
    {'8', kShape8, sizeof kShape8 / sizeof(float)},
    {'9', kShape9, sizeof kShape9 / sizeof(float)},
    {'A', kShape10, sizeof kShape10 / sizeof(float)},
    {'B', kShape11, sizeof kShape11 / sizeof(float)},
    {'C', kShape12, sizeof kShape12 / sizeof(float)},
    {'D', kShape13, sizeof kShape13 / sizeof(float)},
    {'E', kShape14, sizeof kShape14 / sizeof(float)},
    {'G', kShape15, sizeof kShape15 / sizeof(float)},
    {'H', kShape16, sizeof kShape16 / sizeof(float)},
    {'K', kShape17, sizeof kShape17 / sizeof(float)},
    {'L', kShape18, sizeof kShape18 / sizeof(float)},
    {'M', kShape19, sizeof kShape19 / sizeof(float)},
    {'N', kShape20, sizeof kShape20 / sizeof(float)},
    {'O', kShape21, sizeof kShape21 / sizeof(float)},
    {'R', kShape22, sizeof kShape22 / sizeof(float)},
    {'S', kShape23, sizeof kShape23 / sizeof(float)},
    {'T', kShape24, sizeof kShape24 / sizeof(float)},
    {'V', kShape25, sizeof kShape25 / sizeof(float)},
    {'Y', kShape26, sizeof kShape26 / sizeof(float)},
    {'Z', kShape27, sizeof kShape27 / sizeof(float)},
    {':', kShape28, sizeof kShape28 / sizeof(float)},
    {0x2192, kShape29, sizeof kShape29 / sizeof(float)},
    {0x2198, kShape30, sizeof kShape30 / sizeof(float)},
};

// Runs the operations of the matching entry and returns its polylines, or an empty list for a
// character without one. A polyline is stored only on reaching its E, so a run that lacks the last
// E loses its last polyline.
Paths Shape(char32_t c) {
    Paths paths;
    for (const GlyphShape& shape : kShapes) {
        if (shape.character != c) continue;
        Path path;
        for (const float* op = shape.ops; op < shape.ops + shape.count;) {
            // Operands are skipped by fixed strides: 3 floats for a point, 7 for an arc, 1 for E.
            // The ten floats of 'L' are thus three points and an end. The loop checks only where
            // an operation starts, so each must have all its operands.
            if (*op == P) {
                path.P(op[1], op[2]);
                op += 3;
            } else if (*op == A) {
                path.A(op[1], op[2], op[3], op[4], op[5], op[6]);
                op += 7;
            } else {
                paths.push_back(path);
                // Starts afresh, or the next polyline would be joined to this one.
                path = Path();
                op += 1;
            }
        }
    }
    return paths;
}

// Gives accented capitals the shape and width of their plain letter. Keep it in step with Accent:
// a character added only here is drawn without its mark, one added only there as a mark alone.
char32_t BaseLetter(char32_t c) {
    switch (c) {
        case 0xC1: return 'A';  // Á
        case 0xC9: return 'E';  // É
        case 0x17D: return 'Z'; // Ž
        default: return c;
    }
}

// Expects the original character, as BaseLetter has already dropped the accent. Negative y puts
// the mark above the capital: at height 20, -0.3 is 6 pixels over the top.
Paths Accent(char32_t c) {
    if (c == 0xC1 || c == 0xC9) return {Path().P(0.42f, -0.1f).P(0.66f, -0.3f)};
    if (c == 0x17D) return {Path().P(0.28f, -0.3f).P(0.5f, -0.12f).P(0.72f, -0.3f)};
    return {};
}

}  // namespace

// Characters without a shape still get a width, so a space or an unknown character leaves a gap
// when drawn.
float GlyphAspect(char32_t character) {
    char32_t c = BaseLetter(character);
    if (c == ' ') return 0.42f;
    if (c == ':') return 0.2f;
    if (c == 'A' || c == 'T' || c == 'V' || c == 'Y') return 0.72f;
    if (c == 'M') return 0.78f;
    if (c == 0x2192 || c == 0x2198) return 0.8f;
    return 0.62f;
}

// Width and height scale the unit box separately, so a glyph can be widened without growing
// taller.
std::vector<Stroke> GlyphStrokes(char32_t character, float left, float top, float width,
                                 float height) {
    char32_t base = BaseLetter(character);
    Paths paths = Shape(base);
    for (Path& accent : Accent(character)) paths.push_back(accent);
    std::vector<Stroke> strokes;
    for (const Path& path : paths) {
        Stroke stroke;
        // Writing i + 1 < size, not i < size - 1, keeps an empty path from wrapping the unsigned
        // size.
        for (size_t i = 0; i + 1 < path.xy.size(); i += 2) {
            stroke.xy.push_back(left + path.xy[i] * width);
            stroke.xy.push_back(top + path.xy[i + 1] * height);
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

// Needs a zero-terminated string. The bytes C3 81 give (3 << 6) | 1 = 0xC1, and E2 86 92 give
// 0x2000 | 0x180 | 0x12 = 0x2192.
std::vector<char32_t> DecodeUtf8(const char* utf8) {
    std::vector<char32_t> out;
    // Plain char may be signed, and bytes from 0x80 up would then pass the one-byte test as
    // negative numbers.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        if (*p < 0x80) {
            out.push_back(*p++);
        } else if ((*p & 0xE0) == 0xC0 && p[1]) {
            out.push_back(static_cast<char32_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else if ((*p & 0xF0) == 0xE0 && p[1] && p[2]) {
            // The tests of p[1] and p[2] run in that order, so a sequence cut short by the
            // terminator is never read or stepped past its end.
            out.push_back(static_cast<char32_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
            p += 3;
        } else {
            // Stray continuation bytes and longer lead bytes are dropped one at a time, so a
            // four-byte character yields nothing.
            ++p;
        }
    }
    return out;
}

// Counts gaps between glyphs but none after the last: two digits at height 20, spacing 0.1 and
// stretch 1 make 12.4 + 2 + 12.4 = 26.8. Empty text is 0 wide. The stroke's own thickness is not
// included.
float TextWidth(const char* utf8, const TextStyle& style) {
    float width = 0.0f;
    std::vector<char32_t> text = DecodeUtf8(utf8);
    for (size_t i = 0; i < text.size(); ++i) {
        width += GlyphAspect(text[i]) * style.height * style.stretch;
        if (i + 1 < text.size()) width += style.spacing * style.height * style.stretch;
    }
    return width;
}

void DrawText(Canvas& canvas, const char* utf8, float left, float top, const TextStyle& style,
              Colour colour, float opacity) {
    float x = left;
    for (char32_t c : DecodeUtf8(utf8)) {
        float width = GlyphAspect(c) * style.height * style.stretch;
        for (const Stroke& stroke : GlyphStrokes(c, x, top, width, style.height))
            PaintStroke(canvas, stroke, style.halfWidth, colour, opacity);
        // The same advance as in TextWidth; change both together, or measured and drawn text will
        // no longer agree.
        x += width + style.spacing * style.height * style.stretch;
    }
}
