/*
 * Checks a mesh's lists against each other and derives its bounds and normals from them.
 * Validation stops at the first fault it meets and returns it as text. Bounds and normals come
 * back as new values and leave the mesh untouched, so the caller has to store them.
 */
#include "engine/render/MeshData.h"

namespace engine {

// With 4 vertices and 3 normals the result is "normals has 3 entries for 4 vertices"; with 0
// normals the channel passes as absent.
std::string MeshData::Validate() const {
    const std::size_t n = vertices.size();
    auto channel = [n](std::size_t size, const char* name) -> std::string {
        if (size == 0 || size == n) return {};
        return std::string(name) + " has " + std::to_string(size) + " entries for " + std::to_string(n) + " vertices";
    };
    for (auto e : {channel(normals.size(), "normals"), channel(tangents.size(), "tangents"),
                   channel(colors.size(), "colours")})
        if (!e.empty()) return e;
    for (int i = 0; i < kUvChannels; ++i) {
        const std::string name = "uv" + std::to_string(i + 1);
        if (auto e = channel(uv[i].size(), name.c_str()); !e.empty()) return e;
    }
    for (std::size_t s = 0; s < submeshes.size(); ++s) {
        const auto& tris = submeshes[s];
        if (tris.size() % 3 != 0)
            return "submesh " + std::to_string(s) + " has " + std::to_string(tris.size()) +
                   " indices, not a multiple of 3";
        // The sign is tested before the cast, since -1 as a size would turn into a huge number.
        // Without vertices every index fails.
        for (std::int32_t index : tris)
            if (index < 0 || static_cast<std::size_t>(index) >= n)
                return "submesh " + std::to_string(s) + " refers to vertex " + std::to_string(index) + " of " +
                       std::to_string(n);
    }
    return {};
}

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return {};
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

std::vector<glm::vec3> MeshData::ComputeNormals() const {
    std::vector<glm::vec3> out(vertices.size(), glm::vec3(0.0f));
    for (const auto& tris : submeshes) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
                       c = static_cast<std::size_t>(tris[i + 2]);
            // A negative index has become a huge size here, so this one test skips it as well.
            if (a >= out.size() || b >= out.size() || c >= out.size()) continue;
            // Unnormalised cross product: larger triangles weigh more.
            const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            out[a] += n;
            out[b] += n;
            out[c] += n;
        }
    }
    // The sum is near zero for an unused vertex or where faces cancel out, and normalising that
    // would divide by zero.
    for (auto& n : out) n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0.0f);
    return out;
}

}  // namespace engine
