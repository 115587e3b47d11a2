// The bottle and tank meshes as OpenGL receives them, captured in feedback
// mode on a real Mesa context: how many triangles, where their corners lie,
// which texture coordinates and colours they carry, and how a bottle leans.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/render/mesh_drawer.h"
#include "tools/screenshot/offscreen_gl.h"

namespace {

struct FedVertex {
    float x, y, z;     // model space (the projection below maps it back)
    float r, g, b, a;
    float s, t;
};

using Triangle = std::vector<FedVertex>;

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Open(100, 100)) << gl.Error();
        // Window coordinates equal model coordinates + 50 on x and y; depth
        // maps z back through the orthographic box.
        glViewport(0, 0, 100, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-50, 50, -50, 50, -50, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
    }

    template <typename Draw>
    std::vector<Triangle> Capture(Draw draw) {
        std::vector<GLfloat> buffer(200000);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        GLint used = glRenderMode(GL_RENDER);
        std::vector<Triangle> triangles;
        for (GLint i = 0; i < used;) {
            EXPECT_EQ(buffer[i], static_cast<GLfloat>(GL_POLYGON_TOKEN));
            int count = static_cast<int>(buffer[i + 1]);
            i += 2;
            Triangle triangle;
            for (int v = 0; v < count; ++v, i += 11) {
                const GLfloat* f = &buffer[static_cast<size_t>(i)];
                triangle.push_back({f[0] - 50.0f, f[1] - 50.0f, 50.0f * (1.0f - 2.0f * f[2]), f[3], f[4],
                                    f[5], f[6], f[7], f[8]});
            }
            triangles.push_back(triangle);
        }
        return triangles;
    }

    static FedVertex Centroid(const std::vector<Triangle>& triangles, size_t first, size_t count) {
        FedVertex c{};
        float n = 0;
        for (size_t i = first; i < first + count; ++i)
            for (const FedVertex& v : triangles[i]) {
                c.x += v.x;
                c.y += v.y;
                c.z += v.z;
                ++n;
            }
        return {c.x / n, c.y / n, c.z / n, 0, 0, 0, 0, 0, 0};
    }

    OffscreenGl gl;
    MeshDrawer drawer;
};

// Neck disc, neck, shoulder, body and bottom: 30 + 60 + 60 + 60 + 30
// triangles from 31 points per ring; 33 long, 10 wide, the wide parts
// flattened by the depth scale, the neck always round.
TEST_F(MeshTest, BottleMeshHasItsProfileAndWrapsTheSkinOnce) {
    for (float depthScale : {0.7f, 1.0f}) {
        SCOPED_TRACE("depth scale " + std::to_string(depthScale));
        glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
        std::vector<Triangle> triangles = Capture([&] { drawer.DrawBottleMesh(30, depthScale); });
        ASSERT_EQ(triangles.size(), 240u);
        float minY = 1e9f, maxY = -1e9f, maxX = 0, maxZ = 0, minS = 1e9f, maxS = -1e9f, maxT = 0;
        for (const Triangle& triangle : triangles) {
            ASSERT_EQ(triangle.size(), 3u);
            for (const FedVertex& v : triangle) {
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
                maxX = std::max(maxX, std::fabs(v.x));
                maxZ = std::max(maxZ, std::fabs(v.z));
                minS = std::min(minS, v.s);
                maxS = std::max(maxS, v.s);
                maxT = std::max(maxT, v.t);
                if (v.y < -15.6f) {
                    EXPECT_LE(std::hypot(v.x, v.z), 2.001f);  // the neck is round
                }
            }
        }
        EXPECT_NEAR(minY, -20.5f, 0.01f);  // the neck end, towards the fall
        EXPECT_NEAR(maxY, 12.5f, 0.01f);
        EXPECT_NEAR(maxX, 5.0f, 0.01f);
        // Ring points every 12 degrees: the widest along z are at 84 and 96.
        EXPECT_NEAR(maxZ, 5.0f * depthScale * std::sin(84.0f * static_cast<float>(M_PI) / 180.0f), 0.01f);
        EXPECT_NEAR(minS, 0.0f, 0.001f);
        EXPECT_NEAR(maxS, 1.0f, 0.001f);
        EXPECT_NEAR(maxT, 1.0f, 0.001f);
        // The bottom disc, drawn last, is slightly darker; alpha stays 0.7.
        EXPECT_NEAR(triangles.front()[0].r, 1.0f, 0.01f);
        EXPECT_NEAR(triangles.back()[0].r, 0.9f, 0.01f);
        EXPECT_NEAR(triangles.back()[0].a, 0.7f, 0.01f);
        // The bottom shows a small patch of the skin around (0.5, 0.05).
        for (const FedVertex& v : triangles.back()) {
            EXPECT_NEAR(v.s, 0.5f, 0.051f);
            EXPECT_NEAR(v.t, 0.05f, 0.051f);
        }
    }
}

// Two ribbons of 57 pairs each (seven turns of eight steps, the last at
// seven full turns), between radius 3 and 6, rising from 0 to about 5.05.
TEST_F(MeshTest, TankMeshIsADoubleCoilOfSevenTurns) {
    std::vector<Triangle> triangles = Capture([&] { drawer.DrawTankMesh(8); });
    ASSERT_EQ(triangles.size(), 2u * 112u);
    float minZ = 1e9f, maxZ = -1e9f, minR = 1e9f, maxR = 0;
    for (const Triangle& triangle : triangles)
        for (const FedVertex& v : triangle) {
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
            minR = std::min(minR, std::hypot(v.x, v.y));
            maxR = std::max(maxR, std::hypot(v.x, v.y));
        }
    EXPECT_NEAR(minZ, 0.0f, 0.01f);
    EXPECT_NEAR(maxZ, 2.0f + 57.0f * 0.42857143f / 8.0f, 0.02f);
    EXPECT_NEAR(minR, 3.0f, 0.01f);
    EXPECT_NEAR(maxR, 6.0f, 0.01f);
}

// The neck end leans 10 degrees at the top sideways speed of 60: towards +x
// for vx = 60, towards -z for vz = -60; straight down at rest.
TEST_F(MeshTest, BottleLeansWithItsSidewaysSpeed) {
    struct Case {
        float vx, vz, neckX, neckZ;
    };
    float lean = 20.5f * std::sin(10.0f * static_cast<float>(M_PI) / 180.0f);
    for (Case c : {Case{0, 0, 0, 0}, Case{60, 0, lean, 0}, Case{-60, 0, -lean, 0}, Case{0, -60, 0, -lean},
                   Case{0, 30, 0, 20.5f * std::sin(5.0f * static_cast<float>(M_PI) / 180.0f)}}) {
        SCOPED_TRACE("vx " + std::to_string(c.vx) + " vz " + std::to_string(c.vz));
        std::vector<Triangle> triangles =
            Capture([&] { drawer.DrawBottle(Texture{}, 1, 0.0f, 0.0f, 0.0f, c.vx, c.vz, 0); });
        ASSERT_EQ(triangles.size(), 240u);
        FedVertex neck = Centroid(triangles, 0, 30);  // the neck-end disc comes first
        EXPECT_NEAR(neck.x, c.neckX, 0.05f);
        EXPECT_NEAR(neck.z, c.neckZ, 0.05f);
        EXPECT_LT(neck.y, -20.0f);
    }
}

TEST_F(MeshTest, DrawingPlacesTheMeshesAtTheirPositions) {
    std::vector<Triangle> bottle =
        Capture([&] { drawer.DrawBottle(Texture{}, 2, 10.0f, -5.0f, 3.0f, 0.0f, 0.0f, 0); });
    ASSERT_EQ(bottle.size(), 240u);
    FedVertex body = Centroid(bottle, 150, 60);  // the body strip, around the middle
    EXPECT_NEAR(body.x, 10.0f, 0.1f);
    EXPECT_NEAR(body.z, 3.0f, 0.1f);
    EXPECT_NEAR(bottle.back()[0].y, 7.5f, 0.01f);  // the bottom, 12.5 above the centre

    std::vector<Triangle> tank = Capture([&] { drawer.DrawWaterTank(-10.0f, 4.0f, -20.0f, 0); });
    ASSERT_EQ(tank.size(), 224u);
    FedVertex coil = Centroid(tank, 0, tank.size());
    EXPECT_NEAR(coil.x, -10.0f, 0.3f);
    EXPECT_NEAR(coil.y, 4.0f, 0.3f);
    EXPECT_GT(coil.z, -20.0f + 2.0f);
    EXPECT_LT(coil.z, -20.0f + 3.0f);
    // The tank's own colour, for the cloud texture to modulate.
    EXPECT_NEAR(tank[0][0].b, 0.8f, 0.01f);
    EXPECT_NEAR(tank[0][0].a, 0.8f, 0.01f);
}

TEST_F(MeshTest, BottleOfUnknownKindDrawsNothing) {
    EXPECT_TRUE(Capture([&] { drawer.DrawBottle(Texture{}, 3, 0, 0, 0, 0, 0, 0); }).empty());
    EXPECT_TRUE(Capture([&] { drawer.DrawBottle(Texture{}, 0, 0, 0, 0, 0, 0, 0); }).empty());
}

}  // namespace
