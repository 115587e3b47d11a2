// The fixed-function layer's geometry cache: what immediate mode sends
// between glBegin and glEnd, in model space, kept in one vertex buffer and one
// index buffer on the graphics side, so a mesh the game sends again (every
// bottle of a kind, every tank, the ground, frame after frame) is drawn from
// there with its matrix instead of being transformed and sent again.
//
// The buffers are an arena: meshes are appended until one no longer fits,
// then the arena starts empty again and every mesh is placed anew as it comes.
// A mesh is found by its bytes (a hash, then an exact comparison), never by
// who sent it. Plain C++, tested natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// One vertex as the shader reads it: model-space position, texture
// coordinate, colour as RGBA bytes.
struct GlVertex {
    float x, y, z;
    float s, t;
    uint32_t color;
};
static_assert(sizeof(GlVertex) == 24, "the vertex layout the shader reads");

class GeometryCache {
public:
    // Capacities in vertices and indices; indices are 16 bits, so at most
    // 65536 vertices.
    GeometryCache(size_t vertexCapacity, size_t indexCapacity);

    struct Placement {
        bool placed = false;     // false: the mesh is larger than the arena
        bool emptied = false;    // the arena was emptied to make room: what
                                 // was drawn from it must reach the graphics
                                 // side before this mesh's upload
        bool upload = false;     // new in the arena: send the bytes below
        uint32_t firstIndex = 0; // where its indices lie in the index buffer
        uint32_t indexCount = 0;
        // For an upload: the vertices at vertexOffset, the indices (already
        // counted from the start of the vertex buffer) at firstIndex.
        uint32_t vertexOffset = 0;
        const GlVertex* vertices = nullptr;
        uint32_t vertexCount = 0;
        const uint16_t* indices = nullptr;
    };

    // The mesh's place in the arena; indices count from the mesh's first
    // vertex. The pointers of an upload stay valid until the next Place.
    Placement Place(const GlVertex* vertices, size_t vertexCount, const uint16_t* indices,
                    size_t indexCount);

    size_t MeshCount() const { return meshes.size(); }
    size_t VerticesUsed() const { return verticesUsed; }

private:
    struct Mesh {
        uint32_t vertexOffset, vertexCount;
        uint32_t firstIndex, indexCount;
        std::vector<GlVertex> vertices;
        std::vector<uint16_t> indices;  // as the caller sent them
    };

    // The mesh with these very bytes, or nullptr.
    const Mesh* Find(uint64_t hash, const GlVertex* vertices, size_t vertexCount, const uint16_t* indices,
                     size_t indexCount) const;
    bool Fits(size_t vertexCount, size_t indexCount) const;
    const Mesh& Append(uint64_t hash, const GlVertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount);
    void Empty();

    size_t vertexCapacity, indexCapacity;
    size_t verticesUsed = 0, indicesUsed = 0;
    std::vector<Mesh> meshes;
    std::unordered_multimap<uint64_t, size_t> byHash;
    std::vector<uint16_t> uploadIndices;
};
