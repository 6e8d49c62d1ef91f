#include "engine/core/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const Bounds& local, const glm::mat4& matrix) {
    // Centre moves as a point; the extents as the absolute linear part (exact for boxes).
    const glm::vec3 c = glm::vec3(matrix * glm::vec4(local.center, 1.0f));
    glm::vec3 e{0.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::abs(matrix[col][row]) * local.extents[col];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine
