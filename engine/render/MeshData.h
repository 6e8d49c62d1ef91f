#pragma once
// The plain contents of a mesh: vertex channels, index lists per submesh and bounds. A value type
// with no engine objects in it, so a worker thread may build, read or combine copies; the main
// thread puts the result into a Mesh and uploads it.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/Color.h"

namespace engine {

struct MeshData {
    static constexpr int kUvChannels = 5;

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;
    std::vector<Color32> colors;
    std::vector<glm::vec2> uv[kUvChannels];  // uv1 .. uv5
    std::vector<std::vector<std::int32_t>> submeshes;  // triangle lists
    Bounds bounds;

    std::size_t vertexCount() const { return vertices.size(); }
    // Every channel empty or one entry per vertex, every index list a multiple of 3 and in range.
    // Empty when sound, else what is wrong.
    std::string Validate() const;
    // The box around the vertices; centre and size zero without vertices.
    Bounds ComputeBounds() const;
    // Area-weighted vertex normals from the triangles (clockwise winding faces the viewer, as with
    // the engine's left-handed axes); zero for a vertex no triangle uses.
    std::vector<glm::vec3> ComputeNormals() const;
};

}  // namespace engine
