#pragma once
// A 2D line segment.
#include <glm/vec2.hpp>

namespace MorvaneUtils {

struct Line {
    glm::vec2 Start{0.0f};
    glm::vec2 End{0.0f};

    Line() = default;
    Line(glm::vec2 start, glm::vec2 end) : Start(start), End(end) {}
};

}  // namespace MorvaneUtils
