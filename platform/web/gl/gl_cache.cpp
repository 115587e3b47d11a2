// The fixed-function layer's geometry cache; see gl_cache.h.
#include "platform/web/gl/gl_cache.h"

#include <cstring>

namespace {

// FNV-1a over the mesh's bytes, four at a time (vertices and index pairs
// are whole multiples of four bytes; an odd index is taken alone).
uint64_t Hash(const void* data, size_t size, uint64_t hash) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        uint32_t word;
        // Copied out instead of read through a cast pointer, so the data need not be aligned for a
        // 32-bit read.
        std::memcpy(&word, p + i, 4);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

}  // namespace

// A larger vertex capacity is cut to 65536, as the highest index that Append can store in 16 bits
// is 65535.
GeometryCache::GeometryCache(size_t vertexCapacity, size_t indexCapacity)
    : vertexCapacity(vertexCapacity > 65536 ? 65536 : vertexCapacity), indexCapacity(indexCapacity) {}

// The list and the hash map go together, since the map holds positions in the list. Nothing is
// sent to the graphics side: later uploads overwrite it from offset 0.
void GeometryCache::Empty() {
    meshes.clear();
    byHash.clear();
    verticesUsed = 0;
    indicesUsed = 0;
}

GeometryCache::Placement GeometryCache::Place(const GlVertex* vertices, size_t vertexCount,
                                              const uint16_t* indices, size_t indexCount) {
    Placement placement;
    // Tested against the whole arena before anything changes, so an oversized mesh does not cost
    // the cached ones, and any mesh that passes fits once the arena is empty.
    if (vertexCount > vertexCapacity || indexCount > indexCapacity) return placement;
    placement.placed = true;
    // The vertices' hash seeds that of the indices, so one value covers both.
    const uint64_t hash = Hash(indices, indexCount * sizeof(uint16_t),
                               Hash(vertices, vertexCount * sizeof(GlVertex), 14695981039346656037ull));
    const Mesh* mesh = Find(hash, vertices, vertexCount, indices, indexCount);
    if (!mesh) {
        // One full buffer is enough: with 65000 of 65536 vertices used, a mesh of 1000 empties the
        // arena and lands at offset 0.
        placement.emptied = !Fits(vertexCount, indexCount);
        if (placement.emptied) Empty();
        mesh = &Append(hash, vertices, vertexCount, indices, indexCount);
        placement.upload = true;
        placement.vertexOffset = mesh->vertexOffset;
        placement.vertices = mesh->vertices.data();
        placement.vertexCount = mesh->vertexCount;
        placement.indices = uploadIndices.data();
    }
    // A mesh found again needs only this range, because its uploaded indices already include its
    // vertex offset.
    placement.firstIndex = mesh->firstIndex;
    placement.indexCount = mesh->indexCount;
    return placement;
}

const GeometryCache::Mesh* GeometryCache::Find(uint64_t hash, const GlVertex* vertices, size_t vertexCount,
                                               const uint16_t* indices, size_t indexCount) const {
    auto range = byHash.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
        const Mesh& mesh = meshes[it->second];
        // Counts come first, so the byte comparisons stay within both meshes.
        if (mesh.vertexCount == vertexCount && mesh.indexCount == indexCount &&
            std::memcmp(mesh.vertices.data(), vertices, vertexCount * sizeof(GlVertex)) == 0 &&
            std::memcmp(mesh.indices.data(), indices, indexCount * sizeof(uint16_t)) == 0)
            return &mesh;
    }
    return nullptr;
}

bool GeometryCache::Fits(size_t vertexCount, size_t indexCount) const {
    return verticesUsed + vertexCount <= vertexCapacity && indicesUsed + indexCount <= indexCapacity;
}

// Puts the mesh at the end of the arena, and its indices, counted from the
// start of the vertex buffer, into uploadIndices.
const GeometryCache::Mesh& GeometryCache::Append(uint64_t hash, const GlVertex* vertices, size_t vertexCount,
                                                 const uint16_t* indices, size_t indexCount) {
    Mesh mesh{static_cast<uint32_t>(verticesUsed), static_cast<uint32_t>(vertexCount),
              static_cast<uint32_t>(indicesUsed), static_cast<uint32_t>(indexCount),
              std::vector<GlVertex>(vertices, vertices + vertexCount),
              std::vector<uint16_t>(indices, indices + indexCount)};
    verticesUsed += vertexCount;
    indicesUsed += indexCount;
    uploadIndices.resize(indexCount);
    // Index 2 of a mesh placed at vertex 100 is sent as 102; the mesh keeps the 2, which Find
    // compares with what callers send.
    for (size_t i = 0; i < indexCount; ++i)
        uploadIndices[i] = static_cast<uint16_t>(indices[i] + mesh.vertexOffset);
    // Taken before the push, the size is the new mesh's position; a position stays right when the
    // vector moves its elements.
    byHash.emplace(hash, meshes.size());
    meshes.push_back(std::move(mesh));
    return meshes.back();
}
