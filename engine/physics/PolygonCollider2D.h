#pragma once
// A 2D polygon hit shape in its object's x-y plane (points in the object's own space, closed from
// the last point back to the first). It takes no part in the 3D queries; it answers point tests,
// which UI hit areas shaped by a polygon use.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class PolygonCollider2D : public Component {
public:
    std::vector<glm::vec2> points;

    // Whether the world point, seen in the object's plane, lies inside the polygon (even-odd rule;
    // fewer than three points hold nothing). False while disabled or inactive.
    bool OverlapPoint(glm::vec2 worldPoint) const;
};

}  // namespace engine
