#pragma once
// The mesh a graphic fills for drawing: vertex records and triangle indices. Mesh effects get it after
// the graphic has filled it and change it in place.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    glm::u8vec4 color{255, 255, 255, 255};
    glm::vec4 uv0{0.0f};
    glm::vec4 uv1{0.0f};
    glm::vec4 uv2{0.0f};
    glm::vec4 uv3{0.0f};

    // Each channel clamped to 0..1, times 255, rounded to the nearest integer (halves to even).
    static glm::u8vec4 ToColor32(glm::vec4 color);
    static glm::vec4 FromColor32(glm::u8vec4 color) { return glm::vec4(color) / 255.0f; }
};

class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(glm::vec3 position, glm::u8vec4 color, glm::vec4 uv0);
    void AddTriangle(int a, int b, int c);
    // Four corners in order; two triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Three vertices per triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);

    void PopulateUIVertex(UIVertex& v, int index) const { v = vertices_.at(static_cast<std::size_t>(index)); }
    void SetUIVertex(const UIVertex& v, int index) { vertices_.at(static_cast<std::size_t>(index)) = v; }
    // One vertex per index, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

// Implemented by components that change a graphic's mesh after it is filled.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

}  // namespace engine
