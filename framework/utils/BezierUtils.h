#pragma once
// Quadratic curve through one control point, as missile paths fly.
#include <glm/vec3.hpp>

namespace MorvaneUtils {

class BezierUtils {
public:
    // t in 0..1. `direction` is the curve's derivative, not normalised.
    static void MissileBezierCurve(const glm::vec3& startPoint, const glm::vec3& controlPoint1, const glm::vec3& endPoint,
                                   float t, glm::vec3& point, glm::vec3& direction) {
        const float u = 1.0f - t;
        point = u * u * startPoint + 2.0f * u * t * controlPoint1 + t * t * endPoint;
        direction = 2.0f * u * (controlPoint1 - startPoint) + 2.0f * t * (endPoint - controlPoint1);
    }
};

}  // namespace MorvaneUtils
