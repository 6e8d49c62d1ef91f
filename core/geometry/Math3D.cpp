/*
 * Projects a point onto a line and grows an axis-aligned box around points. A box is filled in
 * order: ResetBounds, the points, then Finish before the centre and size are read. Without the
 * reset the zero-initialised fields would pull the origin into the box.
 */
#include "core/geometry/Math3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

void FiniteOrZero(float& value) {
    if (std::isinf(value)) value = 0.0f;
}
}  // namespace

glm::vec3 Math3D::GetClosestPointOnLine(glm::vec3 linePoint, glm::vec3 lineDirection, glm::vec3 point) {
    const float length = glm::length(lineDirection);
    // A direction too short to normalise becomes zero, so the result is linePoint instead of a
    // division by zero.
    const glm::vec3 d = length > 0.00001f ? lineDirection / length : glm::vec3(0.0f);
    return linePoint + d * glm::dot(point - linePoint, d);
}

void Math3D::BoundsCalculator::ResetBounds() {
    BoundsMinX = BoundsMinY = BoundsMinZ = kInf;
    BoundsMaxX = BoundsMaxY = BoundsMaxZ = -kInf;
}

void Math3D::BoundsCalculator::AddPoint(glm::vec3 point) {
    BoundsMinX = std::min(BoundsMinX, point.x);
    BoundsMaxX = std::max(BoundsMaxX, point.x);
    BoundsMinY = std::min(BoundsMinY, point.y);
    BoundsMaxY = std::max(BoundsMaxY, point.y);
    BoundsMinZ = std::min(BoundsMinZ, point.z);
    BoundsMaxZ = std::max(BoundsMaxZ, point.z);
}

void Math3D::BoundsCalculator::AddPointsFromBounds(const glm::mat4& matrix, const engine::Bounds& bounds) {
    const glm::vec3 half = bounds.extents;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick the sign on x, y and z: corner 5 is (+, -, +). A rotation can make
        // any corner the extreme one, so all eight are added.
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        AddPoint(glm::vec3(matrix * glm::vec4(bounds.center + half * sign, 1.0f)));
    }
}

void Math3D::BoundsCalculator::Finish() {
    // Left infinite, an empty box would have a NaN centre, since +infinity plus -infinity is NaN.
    for (float* f : {&BoundsMinX, &BoundsMaxX, &BoundsMinY, &BoundsMaxY, &BoundsMinZ, &BoundsMaxZ}) FiniteOrZero(*f);
}

glm::vec3 Math3D::BoundsCalculator::GetCenter() const {
    return {(BoundsMinX + BoundsMaxX) * 0.5f, (BoundsMinY + BoundsMaxY) * 0.5f, (BoundsMinZ + BoundsMaxZ) * 0.5f};
}

glm::vec3 Math3D::BoundsCalculator::GetSize() const {
    return {BoundsMaxX - BoundsMinX, BoundsMaxY - BoundsMinY, BoundsMaxZ - BoundsMinZ};
}
