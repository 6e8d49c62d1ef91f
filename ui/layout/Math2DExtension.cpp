#include "ui/layout/Math2DExtension.h"

#include <cmath>

namespace MorvaneUI {

glm::vec2 Math2DExtension::IntersectionWithRayFromCenter(const engine::Rect& rect, glm::vec2 pointOnRay) {
    const glm::vec2 c = rect.center();
    const glm::vec2 m = Max(rect);
    const glm::vec2 v = pointOnRay - c;
    if (v.x == 0.0f && v.y == 0.0f) return c;
    // Half sizes over the ray's components; a zero component gives infinity, which picks the
    // other side.
    const float a = (m.x - c.x) / std::abs(v.x);
    const float b = (m.y - c.y) / std::abs(v.y);
    if (a < b) return {v.x > 0.0f ? m.x : rect.xMin(), v.y * a + c.y};
    return {v.x * b + c.x, v.y > 0.0f ? m.y : rect.yMin()};
}

}  // namespace MorvaneUI
