// The web GL layer's geometry cache, natively: a mesh sent again is drawn
// from where it already lies; any differing byte makes it a new mesh; a full
// arena empties and says so; indices are uploaded counted from the start of
// the vertex buffer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/web/gl/gl_cache.h"

namespace {

struct Mesh {
    std::vector<GlVertex> vertices;
    std::vector<uint16_t> indices;
};

// A fan of n triangles around the origin, in colour c.
Mesh Fan(int n, uint32_t c) {
    Mesh mesh;
    mesh.vertices.push_back(GlVertex{0, 0, 0, 0.5f, 0.5f, c});
    for (int i = 0; i <= n; ++i)
        mesh.vertices.push_back(GlVertex{static_cast<float>(i), 1, 0, 0, 1, c});
    for (int i = 1; i <= n; ++i) {
        mesh.indices.push_back(0);
        mesh.indices.push_back(static_cast<uint16_t>(i));
        mesh.indices.push_back(static_cast<uint16_t>(i + 1));
    }
    return mesh;
}

GeometryCache::Placement Place(GeometryCache& cache, const Mesh& mesh) {
    return cache.Place(mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), mesh.indices.size());
}

TEST(GeometryCache, FindsAMeshByItsBytesAndUploadsOnlyWhatIsNew) {
    GeometryCache cache(100, 300);
    const Mesh red = Fan(4, 0xFF0000FFu), blue = Fan(4, 0xFFFF0000u);

    const auto first = Place(cache, red);
    ASSERT_TRUE(first.placed && first.upload);
    EXPECT_FALSE(first.emptied);
    EXPECT_EQ(first.firstIndex, 0u);
    EXPECT_EQ(first.indexCount, 12u);
    EXPECT_EQ(first.vertexCount, 6u);

    const auto again = Place(cache, red);
    EXPECT_TRUE(again.placed);
    EXPECT_FALSE(again.upload);
    EXPECT_EQ(again.firstIndex, 0u);
    EXPECT_EQ(again.indexCount, 12u);

    // Same shape, other colour: a mesh of its own after the first, its
    // indices counted from the start of the vertex buffer.
    const auto other = Place(cache, blue);
    ASSERT_TRUE(other.upload);
    EXPECT_EQ(other.vertexOffset, 6u);
    EXPECT_EQ(other.firstIndex, 12u);
    EXPECT_EQ(std::vector<uint16_t>(other.indices, other.indices + 3), (std::vector<uint16_t>{6, 7, 8}));
    EXPECT_EQ(other.vertices[0].color, 0xFFFF0000u);
    EXPECT_EQ(cache.MeshCount(), 2u);

    // One texture coordinate changed is another mesh too.
    Mesh moved = red;
    moved.vertices[3].t = 0.25f;
    EXPECT_TRUE(Place(cache, moved).upload);
    EXPECT_FALSE(Place(cache, red).upload);
}

TEST(GeometryCache, EmptiesAFullArenaAndRefusesWhatCannotFit) {
    GeometryCache cache(16, 300);
    const Mesh a = Fan(5, 1), b = Fan(5, 2), c = Fan(5, 3);  // 7 vertices each
    EXPECT_TRUE(Place(cache, a).upload);
    EXPECT_TRUE(Place(cache, b).upload);

    const auto third = Place(cache, c);
    ASSERT_TRUE(third.placed && third.upload);
    EXPECT_TRUE(third.emptied);
    EXPECT_EQ(third.vertexOffset, 0u);
    EXPECT_EQ(third.firstIndex, 0u);
    EXPECT_EQ(cache.MeshCount(), 1u);

    // What was there before has to come again.
    const auto back = Place(cache, a);
    EXPECT_TRUE(back.upload);
    EXPECT_EQ(back.vertexOffset, 7u);

    EXPECT_FALSE(Place(cache, Fan(20, 4)).placed);  // 22 vertices: never fits
    EXPECT_EQ(cache.MeshCount(), 2u);
}

}  // namespace
