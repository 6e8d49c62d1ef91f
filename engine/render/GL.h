#pragma once
// Low-level immediate drawing: a projection and a model-view matrix with a stack, and vertices
// given one by one between Begin and End, drawn with the pass last set by Material::SetPass into
// the current render target. Misuse (End without Begin, a pop of an empty stack) is logged and
// ignored.
#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

class GL {
public:
    static constexpr int kLines = 1;
    static constexpr int kLineStrip = 2;
    static constexpr int kTriangles = 4;
    static constexpr int kTriangleStrip = 5;
    static constexpr int kQuads = 7;

    // Both matrices.
    static void PushMatrix();
    static void PopMatrix();
    // Projection onto (0, 0)..(1, 1), the bottom-left to the top-right of the target; identity
    // model-view.
    static void LoadOrtho();
    static void LoadIdentity();
    static void LoadProjectionMatrix(const glm::mat4& m);
    static void MultMatrix(const glm::mat4& m);
    static glm::mat4 modelview();
    static glm::mat4 projection();

    static void Begin(int mode);
    static void Vertex3(float x, float y, float z) { Vertex({x, y, z}); }
    static void Vertex(glm::vec3 v);
    static void End();

    static void Clear(bool clearDepth, bool clearColor, Color background);
    static void Flush();

    static void ResetForTests();
};

}  // namespace engine
