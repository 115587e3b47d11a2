// The OpenGL 1.1 layer over WebGL, compiled natively against a recording
// WebGL side: what the game's fixed-function calls become (triangles, draws
// with their state and matrix, instances, uploads once) before any browser
// sees them.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/gl/gl_bridge.h"

namespace {

// The first eight fields stand in the order of a command's first eight ints, because kd_gl_draw
// fills them by position; moving one would record values under the wrong name.
struct Draw {
    int32_t firstIndex, indexCount, texture, blend, srcFactor, dstFactor, depthTest, instances, depthWrite, cullFace;
    std::vector<float> matrices;  // 16 a instance
};

// What the recorder has seen since the last reset. SetUp replaces it whole, while the table tests
// empty only draws between their rows.
struct WebGlSide {
    int opens = 0;
    int uploadedIndices = 0;
    int uploads = 0;
    std::vector<Draw> draws;
    std::vector<int> images;  // texture names given a picture
};

WebGlSide side;

}  // namespace

// The WebGL side of the layer, recorded.
extern "C" {
// The comma counts the call first and then yields 1, whatever the count.
int kd_gl_open(int, int) { return ++side.opens, 1; }
void kd_gl_close() {}
void kd_gl_texture_image(int name, int, int, const void*, int, int) { side.images.push_back(name); }
void kd_gl_texture_params(int, int, int, int, int) {}
void kd_gl_clear(int, float, float, float, float, float) {}
void kd_gl_viewport(int, int, int, int) {}
void kd_gl_upload(int, const void*, int, int, const uint16_t*, int indexCount) {
    ++side.uploads;
    side.uploadedIndices += indexCount;
}
// Commands lie packed, kGlCommandInts ints each, but the matrices have no fixed stride: a command
// takes 16 floats for each of its instances. One with 3 instances moves the matrix pointer on by
// 48, and a wrong step would give all later draws another draw's matrices.
void kd_gl_draw(const int32_t* commands, int commandCount, const float* matrices) {
    for (int i = 0; i < commandCount; ++i, commands += kGlCommandInts) {
        Draw d{commands[0], commands[1], commands[2], commands[3], commands[4], commands[5], commands[6], commands[7],
               commands[kGlCommandDepthWrite], commands[kGlCommandCullFace], {}};
        // Copied, so the tests can still read the matrices after the call has returned.
        d.matrices.assign(matrices, matrices + 16 * d.instances);
        matrices += 16 * d.instances;
        side.draws.push_back(d);
    }
}
}

namespace {

class GlLayer : public ::testing::Test {
protected:
    void SetUp() override {
        // Emptied before the layer opens, so that the opening is counted too.
        // EachPrimitiveBecomesTriangles also calls SetUp for each of its rows, so it has to work
        // more than once in a test.
        side = WebGlSide{};
        ASSERT_TRUE(WebGlOpen());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
    }
    // A primitive of `count` vertices on a small circle inside the view.
    static void Primitive(GLenum mode, int count, float z = 0.0f) {
        static const float kCorner[][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        glBegin(mode);
        // Past the fourth vertex the corners come round again with x stretched by the whole number
        // 1 + i / 4, so a second quad does not fall on the first: vertex 5 is corner 1 at x = 0.5
        // * 2 = 1, y = -0.5.
        for (int i = 0; i < count; ++i) glVertex3f(kCorner[i % 4][0] * (1 + i / 4), kCorner[i % 4][1], z);
        glEnd();
    }
    static void Quad() { Primitive(GL_QUADS, 4); }
};

// The expected counts are three indices a triangle: 7 loose vertices hold 2 whole triangles, so 6;
// a quad strip of 6 vertices is 2 quads, so 12; a triangle strip of 5 is 3 triangles, so 9. Lines
// give no triangles at all.
TEST_F(GlLayer, EachPrimitiveBecomesTriangles) {
    const struct {
        GLenum mode;
        int vertices;
        int indices;
    } rows[] = {
        {GL_TRIANGLES, 6, 6},      {GL_TRIANGLES, 7, 6},  // the odd vertex is left out
        {GL_QUADS, 8, 12},         {GL_QUAD_STRIP, 6, 12}, {GL_TRIANGLE_STRIP, 5, 9},
        {GL_TRIANGLE_FAN, 5, 9},   {GL_POLYGON, 4, 6},     {GL_LINES, 4, 0},
    };
    for (const auto& row : rows) {
        SetUp();
        Primitive(row.mode, row.vertices);
        WebGlFlush();
        int drawn = 0;
        // Summed over the draws, so a row does not depend on how many there are; with none the sum
        // is 0, as the lines expect.
        for (const Draw& d : side.draws) drawn += d.indexCount;
        EXPECT_EQ(row.indices, drawn) << "mode 0x" << std::hex << row.mode << std::dec << ", " << row.vertices
                                      << " vertices";
    }
}

TEST_F(GlLayer, AFrameDrawnAgainUploadsNothing) {
    for (int frame = 0; frame < 2; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        Quad();
        glTranslatef(0.1f, 0, 0);
        Primitive(GL_TRIANGLE_FAN, 6);
        // Takes back the fan's translation; otherwise the second frame would start 0.1 further
        // right and its matrices would differ from the first's.
        glLoadIdentity();
        WebGlFlush();
    }
    EXPECT_EQ(2, side.uploads) << "the quad and the fan, once each";
    ASSERT_EQ(4u, side.draws.size());
    // Draws 0 and 1 are the first frame's quad and fan, 2 and 3 the second's.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(side.draws[i].firstIndex, side.draws[i + 2].firstIndex);
        EXPECT_EQ(side.draws[i].matrices, side.draws[i + 2].matrices);
    }
}

TEST_F(GlLayer, OneMeshUnderManyMatricesIsOneDrawOfInstances) {
    // One more than a draw can hold, so the copies must split into a full draw and a draw of one.
    const int copies = kGlMaxInstances + 1;
    for (int i = 0; i < copies; ++i) {
        glPushMatrix();
        // The push and pop keep the steps from adding up, so copy i lies at exactly 0.01 * i. The
        // step is small because a quad wholly outside the view is not drawn: the left edge, -0.5 +
        // 0.01 * i, reaches the view's edge at i = 150.
        glTranslatef(0.01f * i, 0, 0);
        Quad();
        glPopMatrix();
    }
    WebGlFlush();
    ASSERT_EQ(2u, side.draws.size()) << "at most kGlMaxInstances a draw";
    EXPECT_EQ(kGlMaxInstances, side.draws[0].instances);
    EXPECT_EQ(1, side.draws[1].instances);
    EXPECT_EQ(side.draws[0].firstIndex, side.draws[1].firstIndex);
    // Each instance carries its own translation (column-major: element 12 is x).
    EXPECT_FLOAT_EQ(0.0f, side.draws[0].matrices[12]);
    EXPECT_FLOAT_EQ(0.01f, side.draws[0].matrices[16 + 12]);
    // The second draw's only instance is the last copy, number kGlMaxInstances counted from 0.
    EXPECT_FLOAT_EQ(0.01f * kGlMaxInstances, side.draws[1].matrices[12]);
}

TEST_F(GlLayer, ADrawCarriesTheStateItWasMadeIn) {
    const uint8_t pixel[3 * 4] = {};
    // Texture 7 gets its base level alone and 9 a full set of mipmaps; both keep OpenGL's default
    // minifying filter, which needs mipmaps.
    glBindTexture(GL_TEXTURE_2D, 7);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    glBindTexture(GL_TEXTURE_2D, 9);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    // The rows build on each other: each changes only what its set function names and inherits the
    // rest, so their order matters. "Depth writes off" expects blending and depth testing still on
    // from the row before. A texture of -1 stands for a draw without one.
    const struct {
        const char* what;
        void (*set)();
        int texture, blend, depthTest, depthWrite, cullFace;
    } rows[] = {
        {"nothing enabled", [] {}, -1, 0, 0, 1, 0},
        {"a picture without mipmaps and the mipmapping filter: incomplete, the colour alone",
         [] { glEnable(GL_TEXTURE_2D); glBindTexture(GL_TEXTURE_2D, 7); }, -1, 0, 0, 1, 0},
        {"the same picture with a plain filter",
         [] { glEnable(GL_TEXTURE_2D); glBindTexture(GL_TEXTURE_2D, 7);
              // The filter belongs to the bound texture, 7, so the row with texture 9 still tests
              // the default one.
              glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); }, 7, 0, 0, 1, 0},
        {"mipmaps built", [] { glEnable(GL_TEXTURE_2D); glBindTexture(GL_TEXTURE_2D, 9); }, 9, 0, 0, 1, 0},
        {"a name never given a picture", [] { glEnable(GL_TEXTURE_2D); glBindTexture(GL_TEXTURE_2D, 3); }, -1, 0, 0, 1, 0},
        {"texturing off again", [] { glDisable(GL_TEXTURE_2D); }, -1, 0, 0, 1, 0},
        {"blending and depth", [] { glEnable(GL_BLEND); glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                                    glEnable(GL_DEPTH_TEST); }, -1, 1, 1, 1, 0},
        // (a see-through drawn over the rest, its near side alone, leaving
        // the depth as it was: the ghost)
        {"depth writes off", [] { glDepthMask(GL_FALSE); }, -1, 1, 1, 0, 0},
        {"culling, the back faces by default", [] { glEnable(GL_CULL_FACE); }, -1, 1, 1, 0, GL_BACK},
        {"culling the front faces", [] { glCullFace(GL_FRONT); }, -1, 1, 1, 0, GL_FRONT},
        {"culling and depth writes as they were", [] { glDisable(GL_CULL_FACE); glDepthMask(GL_TRUE); },
         -1, 1, 1, 1, 0},
    };
    for (const auto& row : rows) {
        side.draws.clear();
        row.set();
        Quad();
        WebGlFlush();
        ASSERT_EQ(1u, side.draws.size()) << row.what;
        EXPECT_EQ(row.texture, side.draws[0].texture) << row.what;
        EXPECT_EQ(row.blend, side.draws[0].blend) << row.what;
        EXPECT_EQ(row.depthTest, side.draws[0].depthTest) << row.what;
        EXPECT_EQ(row.depthWrite, side.draws[0].depthWrite) << row.what;
        EXPECT_EQ(row.cullFace, side.draws[0].cullFace) << row.what;
    }
    // The draw left from the last row still carries the factors set in "blending and depth", as no
    // later row changes them.
    EXPECT_EQ(GL_SRC_ALPHA, side.draws[0].srcFactor);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, side.draws[0].dstFactor);
}

TEST_F(GlLayer, TheMatrixIsProjectionTimesModelview) {
    glMatrixMode(GL_PROJECTION);
    glOrtho(-2, 2, -1, 1, -1, 1);  // x halved
    glMatrixMode(GL_MODELVIEW);
    // The scale, called last, reaches the vertex first. In the other order x would come to (0.5 +
    // 0.5) * 2 / 2 = 1 instead of 0.75, so a swapped multiplication shows.
    glTranslatef(0.5f, 0.25f, 0);
    glScalef(2, 2, 1);
    Quad();
    WebGlFlush();
    ASSERT_EQ(1u, side.draws.size());
    // Column-major, so row 0 is m[0], m[4], m[8], m[12]; the quad has z = 0, which drops m[8] and
    // m[9] from the sums below.
    const std::vector<float>& m = side.draws[0].matrices;
    // The corner (0.5, 0.5) goes to ((0.5 * 2 + 0.5) / 2, 0.5 * 2 + 0.25) = (0.75, 1.25).
    EXPECT_FLOAT_EQ(0.75f, m[0] * 0.5f + m[4] * 0.5f + m[12]);
    EXPECT_FLOAT_EQ(1.25f, m[1] * 0.5f + m[5] * 0.5f + m[13]);
}

// With both matrices at identity the view runs from -1 to 1 on each axis. Moved by 1.2 the quad
// spans 0.7 to 1.7 and still touches it; moved by 3 it spans 2.5 to 3.5 and does not.
TEST_F(GlLayer, WhatLiesWhollyOutsideTheViewIsNotDrawn) {
    const struct {
        const char* what;
        float dx, dz;
        bool drawn;
    } rows[] = {
        {"inside", 0, 0, true},
        {"straddling the right edge", 1.2f, 0, true},
        {"beyond the right edge", 3, 0, false},
        {"beyond the far plane", 0, -5, false},
    };
    for (const auto& row : rows) {
        side.draws.clear();
        // Each row's offset counts from the origin, not from where the row before left the matrix.
        glLoadIdentity();
        glTranslatef(row.dx, 0, row.dz);
        Quad();
        WebGlFlush();
        EXPECT_EQ(row.drawn, !side.draws.empty()) << row.what;
    }
}

}  // namespace
