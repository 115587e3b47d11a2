// The stroke font; see glyphs.h. Glyphs are drawn in a unit box, x to the
// right and y downwards (0 at the top of a capital, 1 on the baseline);
// angles of arcs are in degrees, counter-clockwise as seen, 90 at the top.
#include "tools/assetgen/glyphs.h"

#include <cmath>

namespace {

// One polyline in unit coordinates.
class Path {
public:
    // Returns the path itself so that a glyph can be written as one chain; each point is joined to
    // the one before it by a straight line.
    Path& P(float x, float y) {
        xy.push_back(x);
        xy.push_back(y);
        return *this;
    }
    // An elliptic arc from angle a0 to a1 (either direction).
    Path& A(float cx, float cy, float rx, float ry, float a0, float a1) {
        // One step covers at most 7.5 degrees, so a full turn takes 48 steps and 49 points. The
        // floor of two keeps a very short arc from losing its middle point.
        int steps = static_cast<int>(std::ceil(std::fabs(a1 - a0) / 7.5f));
        if (steps < 2) steps = 2;
        for (int i = 0; i <= steps; ++i) {
            float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) *
                      3.14159265f / 180.0f;
            // The sine is subtracted because y runs downwards: at 90 degrees the point is cy - ry,
            // the top. An arc added to a path that already has points is joined to it by a
            // straight line.
            P(cx + rx * std::cos(a), cy - ry * std::sin(a));
        }
        return *this;
    }
    std::vector<float> xy;
};

using Paths = std::vector<Path>;

// The arc comes back to its starting point, which is what closes the ring; strokes are not closed
// on their own.
Paths Ellipse(float cx, float cy, float rx, float ry) { return {Path().A(cx, cy, rx, ry, 0, 360)}; }

Paths Digit(char32_t c) {
    switch (c) {
        case '0': return Ellipse(0.5f, 0.5f, 0.4f, 0.5f);
        case '1': return {Path().P(0.18f, 0.24f).P(0.56f, 0.0f).P(0.56f, 1.0f),
                          Path().P(0.22f, 1.0f).P(0.88f, 1.0f)};
        // The falling angles run clockwise from the left over the top to the lower right; the next
        // point then draws the diagonal to the baseline.
        case '2': return {Path().A(0.5f, 0.29f, 0.38f, 0.29f, 165, -32).P(0.1f, 1.0f).P(0.92f, 1.0f)};
        // The bowls meet at the waist: the upper one ends at (0.48, 0.52) and the lower one starts
        // at (0.5, 0.48), close enough for the stroke's thickness to join them.
        case '3': return {Path().A(0.48f, 0.26f, 0.36f, 0.26f, 155, -90),
                          Path().A(0.5f, 0.74f, 0.41f, 0.26f, 90, -155)};
        case '4': return {Path().P(0.7f, 1.0f).P(0.7f, 0.0f).P(0.06f, 0.7f).P(0.96f, 0.7f)};
        case '5': return {Path().P(0.86f, 0.0f).P(0.22f, 0.0f).P(0.16f, 0.45f).A(0.5f, 0.68f, 0.4f, 0.32f, 135, -150)};
        case '6': return {Path().A(0.52f, 0.52f, 0.4f, 0.52f, 62, 195),
                          Path().A(0.5f, 0.69f, 0.39f, 0.31f, 0, 360)};
        case '7': return {Path().P(0.08f, 0.0f).P(0.92f, 0.0f).P(0.36f, 1.0f)};
        case '8': return {Path().A(0.5f, 0.25f, 0.32f, 0.25f, 0, 360),
                          Path().A(0.5f, 0.73f, 0.4f, 0.27f, 0, 360)};
        case '9': return {Path().A(0.5f, 0.31f, 0.39f, 0.31f, 0, 360),
                          Path().A(0.48f, 0.48f, 0.4f, 0.52f, 5, -118)};
        default: return {};
    }
}

Paths Letter(char32_t c) {
    switch (c) {
        case 'A': return {Path().P(0.0f, 1.0f).P(0.5f, 0.0f).P(1.0f, 1.0f), Path().P(0.22f, 0.64f).P(0.78f, 0.64f)};
        // The upper bowl's arc ends at (0.5, 0.5), on the middle bar where this stroke began, so
        // the bowl is closed.
        case 'B': return {Path().P(0.55f, 0.5f).P(0.1f, 0.5f).P(0.1f, 0.0f).P(0.5f, 0.0f).A(0.5f, 0.25f, 0.32f, 0.25f, 90, -90),
                          Path().P(0.1f, 0.5f).P(0.1f, 1.0f).P(0.55f, 1.0f).A(0.55f, 0.75f, 0.35f, 0.25f, -90, 90)};
        case 'C': return {Path().A(0.56f, 0.5f, 0.46f, 0.5f, 48, 312)};
        case 'D': return {Path().P(0.42f, 0.0f).P(0.1f, 0.0f).P(0.1f, 1.0f).P(0.42f, 1.0f),
                          Path().A(0.42f, 0.5f, 0.5f, 0.5f, 90, -90)};
        case 'E': return {Path().P(0.88f, 0.0f).P(0.1f, 0.0f).P(0.1f, 1.0f).P(0.88f, 1.0f), Path().P(0.1f, 0.5f).P(0.74f, 0.5f)};
        case 'G': return {Path().A(0.56f, 0.5f, 0.46f, 0.5f, 44, 318).P(0.92f, 0.56f).P(0.6f, 0.56f)};
        case 'H': return {Path().P(0.1f, 0.0f).P(0.1f, 1.0f), Path().P(0.9f, 0.0f).P(0.9f, 1.0f), Path().P(0.1f, 0.5f).P(0.9f, 0.5f)};
        case 'K': return {Path().P(0.1f, 0.0f).P(0.1f, 1.0f), Path().P(0.9f, 0.0f).P(0.1f, 0.62f), Path().P(0.36f, 0.45f).P(0.92f, 1.0f)};
        case 'L': return {Path().P(0.12f, 0.0f).P(0.12f, 1.0f).P(0.88f, 1.0f)};
        case 'M': return {Path().P(0.08f, 1.0f).P(0.08f, 0.0f).P(0.5f, 0.64f).P(0.92f, 0.0f).P(0.92f, 1.0f)};
        case 'N': return {Path().P(0.1f, 1.0f).P(0.1f, 0.0f).P(0.9f, 1.0f).P(0.9f, 0.0f)};
        case 'O': return Ellipse(0.5f, 0.5f, 0.46f, 0.5f);
        case 'R': return {Path().P(0.1f, 1.0f).P(0.1f, 0.0f).P(0.52f, 0.0f).A(0.52f, 0.26f, 0.34f, 0.26f, 90, -90).P(0.1f, 0.52f),
                          Path().P(0.46f, 0.52f).P(0.92f, 1.0f)};
        // The first arc runs counter-clockwise to its bottom and the second clockwise from its
        // top; the change of direction makes the S bend, and a short line links the two.
        case 'S': return {Path().A(0.5f, 0.26f, 0.38f, 0.26f, 25, 270).A(0.5f, 0.74f, 0.4f, 0.26f, 90, -152)};
        case 'T': return {Path().P(0.0f, 0.0f).P(1.0f, 0.0f), Path().P(0.5f, 0.0f).P(0.5f, 1.0f)};
        case 'V': return {Path().P(0.0f, 0.0f).P(0.5f, 1.0f).P(1.0f, 0.0f)};
        case 'Y': return {Path().P(0.0f, 0.0f).P(0.5f, 0.52f).P(1.0f, 0.0f), Path().P(0.5f, 0.52f).P(0.5f, 1.0f)};
        case 'Z': return {Path().P(0.1f, 0.0f).P(0.9f, 0.0f).P(0.1f, 1.0f).P(0.92f, 1.0f)};
        // Each path holds one point, which StrokeDistance draws as a round dot as wide as the
        // stroke.
        case ':': return {Path().P(0.5f, 0.3f), Path().P(0.5f, 0.95f)};
        case 0x2192: return {Path().P(0.0f, 0.5f).P(1.0f, 0.5f), Path().P(0.62f, 0.18f).P(1.0f, 0.5f).P(0.62f, 0.82f)};
        case 0x2198: return {Path().P(0.0f, 0.0f).P(1.0f, 1.0f), Path().P(1.0f, 0.45f).P(1.0f, 1.0f).P(0.55f, 1.0f)};
        // A character with no case here gives no strokes, yet DrawText still moves on by its
        // width. That suits the space, but a text using a new letter needs a case for it.
        default: return {};
    }
}

// Accented capitals borrow the shape and width of their plain letter. A new one needs an entry
// here and its mark in Accent.
char32_t BaseLetter(char32_t c) {
    switch (c) {
        case 0xC1: return 'A';  // Á
        case 0xC9: return 'E';  // É
        case 0x17D: return 'Z'; // Ž
        default: return c;
    }
}

Paths Accent(char32_t c) {
    // Negative y puts the mark above the capital, outside the text's height: at a height of 30 it
    // reaches 9 pixels above top, plus half the stroke's width.
    if (c == 0xC1 || c == 0xC9) return {Path().P(0.42f, -0.1f).P(0.66f, -0.3f)};
    if (c == 0x17D) return {Path().P(0.28f, -0.3f).P(0.5f, -0.12f).P(0.72f, -0.3f)};
    return {};
}

}  // namespace

// The result is a width as a share of the height, before any stretch. Digits all share the last
// value, so numbers keep equal columns.
float GlyphAspect(char32_t character) {
    char32_t c = BaseLetter(character);
    if (c == ' ') return 0.42f;
    if (c == ':') return 0.2f;
    if (c == 'A' || c == 'T' || c == 'V' || c == 'Y') return 0.72f;
    if (c == 'M') return 0.78f;
    if (c == 0x2192 || c == 0x2198) return 0.8f;
    return 0.62f;
}

std::vector<Stroke> GlyphStrokes(char32_t character, float left, float top, float width,
                                 float height) {
    char32_t base = BaseLetter(character);
    Paths paths = (base >= '0' && base <= '9') ? Digit(base) : Letter(base);
    // Accents go through the same mapping as the letter, so they scale and stretch with it.
    for (Path& accent : Accent(character)) paths.push_back(accent);
    std::vector<Stroke> strokes;
    for (const Path& path : paths) {
        Stroke stroke;
        for (size_t i = 0; i + 1 < path.xy.size(); i += 2) {
            // The unit box is laid on the given rectangle: with left 100 and width 20, an x of 0.5
            // lands at 110. Only positions are scaled; the thickness is chosen when painting.
            stroke.xy.push_back(left + path.xy[i] * width);
            stroke.xy.push_back(top + path.xy[i + 1] * height);
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

std::vector<char32_t> DecodeUtf8(const char* utf8) {
    std::vector<char32_t> out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        if (*p < 0x80) {
            out.push_back(*p++);
        } else if ((*p & 0xE0) == 0xC0 && p[1]) {
            // Five bits of the first byte and six of the second: C5 BD gives 0x140 + 0x3D = 0x17D,
            // the code BaseLetter knows. Testing p[1] first keeps p from stepping over the closing
            // zero of a cut-off text.
            out.push_back(static_cast<char32_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else if ((*p & 0xF0) == 0xE0 && p[1] && p[2]) {
            out.push_back(static_cast<char32_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
            p += 3;
        } else {
            // Bytes that fit no form above are dropped one at a time, so a four-byte character
            // vanishes whole and reading picks up at the next one.
            ++p;
        }
    }
    return out;
}

float TextWidth(const char* utf8, const TextStyle& style) {
    float width = 0.0f;
    std::vector<char32_t> text = DecodeUtf8(utf8);
    for (size_t i = 0; i < text.size(); ++i) {
        width += GlyphAspect(text[i]) * style.height * style.stretch;
        // Spacing goes between characters only, so a centred text is not pushed to the left. "KV"
        // at height 30, spacing 0.16 and stretch 1.35 measures 54.27 + 6.48 = 60.75.
        if (i + 1 < text.size()) width += style.spacing * style.height * style.stretch;
    }
    return width;
}

void DrawText(Canvas& canvas, const char* utf8, float left, float top, const TextStyle& style,
              Colour colour, float opacity) {
    float x = left;
    for (char32_t c : DecodeUtf8(utf8)) {
        // This advance must match the sum in TextWidth, or centred text drifts. Stretch widens the
        // letters and gaps but not the height or the stroke's thickness.
        float width = GlyphAspect(c) * style.height * style.stretch;
        for (const Stroke& stroke : GlyphStrokes(c, x, top, width, style.height))
            PaintStroke(canvas, stroke, style.halfWidth, colour, opacity);
        x += width + style.spacing * style.height * style.stretch;
    }
}
