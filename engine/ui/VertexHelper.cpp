/*
 * Appends vertices and triangles to a graphic's mesh. The bulk methods note the vertex count first
 * and offset their indices by it, so new geometry can follow old.
 */
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

glm::u8vec4 UIVertex::ToColor32(glm::vec4 color) {
    glm::u8vec4 out;
    // Clamping comes first because converting an out-of-range float to an 8-bit integer is
    // undefined. 0.5 gives 127.5, which rounds to 128.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(std::nearbyint(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

void VertexHelper::AddVert(glm::vec3 position, glm::u8vec4 color, glm::vec4 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    vertices_.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    // All three indices are checked before any is stored, so a throw leaves indices_ unchanged.
    // Vertices must therefore be added before their triangles.
    const int n = currentVertCount();
    for (int i : {a, b, c})
        if (i < 0 || i >= n)
            throw std::out_of_range("VertexHelper::AddTriangle: index " + std::to_string(i) + " outside 0.." +
                                    std::to_string(n - 1));
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = currentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    // With 4 vertices already present, the triangles are 4-5-6 and 6-7-4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = currentVertCount();
    for (const UIVertex& v : stream) vertices_.push_back(v);
    // Seven vertices give two triangles; the seventh is stored but unused.
    for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3) AddTriangle(start + i, start + i + 1, start + i + 2);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    const int start = currentVertCount();
    for (const UIVertex& v : vertices) vertices_.push_back(v);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        AddTriangle(start + indices[i], start + indices[i + 1], start + indices[i + 2]);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    // Shared vertices are repeated: a quad's 4 become 6.
    for (int i : indices_) stream.push_back(vertices_[static_cast<std::size_t>(i)]);
}

}  // namespace engine
