#pragma once
// 2-vector and rectangle arithmetic for the UI's mesh effects.
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace MorvaneUI {

class Math2DExtension {
public:
    static glm::vec2 Abs(glm::vec2 v) { return glm::abs(v); }
    static glm::vec2 DividedBy(glm::vec2 v, glm::vec2 d) { return v / d; }
    static glm::vec2 Max(const engine::Rect& rect) { return {rect.xMax(), rect.yMax()}; }
    // Where the ray from the rectangle's centre through `pointOnRay` leaves the rectangle. A point at
    // the centre gives no direction; the answer there is the centre itself.
    static glm::vec2 IntersectionWithRayFromCenter(const engine::Rect& rect, glm::vec2 pointOnRay);
};

}  // namespace MorvaneUI
