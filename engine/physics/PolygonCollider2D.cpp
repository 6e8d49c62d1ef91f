/*
 * Decides whether a world point lies in the polygon by moving it into local space and counting
 * edge crossings.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/scene/Transform.h"

namespace engine {

bool PolygonCollider2D::OverlapPoint(glm::vec2 worldPoint) const {
    if (!isActiveAndEnabled() || points.size() < 3) return false;
    const glm::vec3 local = transform()->InverseTransformPoint({worldPoint, transform()->position().z});
    const glm::vec2 p(local);
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[j];
        // Ends on different sides of p.y also mean b.y differs from a.y, so the division cannot
        // hit zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace engine
