#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

constexpr float kTinyLength = 1e-12f;

// Orthonormal, right-handed axes of a matrix's upper 3x3 and the length of each column. Mirrored
// (negative determinant) or skewed matrices get the nearest proper rotation; the shapes we put on
// top of it are symmetric, so a flipped axis changes nothing.
struct Basis {
    glm::mat3 axes{1.0f};
    glm::vec3 lengths{1.0f};
};

glm::vec3 AnyPerpendicular(glm::vec3 v) {
    const glm::vec3 other = std::fabs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

Basis BasisOf(const glm::mat4& m) {
    Basis b;
    glm::vec3 c[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    for (int i = 0; i < 3; ++i) b.lengths[i] = glm::length(c[i]);
    // Start from the longest column so that a zero scale on one axis still leaves a usable frame.
    int first = 0;
    for (int i = 1; i < 3; ++i)
        if (b.lengths[i] > b.lengths[first]) first = i;
    if (b.lengths[first] < kTinyLength) return b;  // everything collapsed to a point: any frame will do
    const int second = (first + 1) % 3;
    const int third = (first + 2) % 3;
    glm::vec3 u[3];
    u[first] = c[first] / b.lengths[first];
    glm::vec3 s = c[second] - glm::dot(c[second], u[first]) * u[first];
    if (glm::length(s) < kTinyLength * std::max(1.0f, b.lengths[first])) {
        s = c[third] - glm::dot(c[third], u[first]) * u[first];
        if (glm::length(s) < kTinyLength * std::max(1.0f, b.lengths[first])) s = AnyPerpendicular(u[first]);
        // s came from the third column: make it the third axis and derive the second.
        u[third] = glm::normalize(s);
        u[second] = glm::cross(u[third], u[first]);
    } else {
        u[second] = glm::normalize(s);
        u[third] = glm::cross(u[first], u[second]);
    }
    b.axes = glm::mat3(u[0], u[1], u[2]);
    return b;
}

glm::quat RotationOf(const glm::mat3& axes) { return glm::normalize(glm::quat_cast(axes)); }

// Turns +y onto +x, +y or +z, so a capsule's segment can always be kept along local +y.
glm::quat YOnto(int axis) {
    switch (axis) {
        case 0: return glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
        case 2: return glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
        default: return glm::quat(1, 0, 0, 0);
    }
}

glm::quat RotationTakingYTo(glm::vec3 dir) {
    const float d = glm::dot(glm::vec3(0, 1, 0), dir);
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
    const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
    return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), axis);
}

}  // namespace

Aabb ComputeAabb(const WorldShape& s) {
    glm::vec3 e(0.0f);
    switch (s.kind) {
        case ShapeKind::Box: {
            const glm::mat3 r = glm::mat3_cast(s.rotation);
            for (int row = 0; row < 3; ++row)
                e[row] = std::fabs(r[0][row]) * s.halfExtents.x + std::fabs(r[1][row]) * s.halfExtents.y +
                         std::fabs(r[2][row]) * s.halfExtents.z;
            break;
        }
        case ShapeKind::Sphere: e = glm::vec3(s.radius); break;
        case ShapeKind::Capsule: e = glm::abs(s.axis()) * s.halfHeight + glm::vec3(s.radius); break;
    }
    return {s.center - e, s.center + e};
}

WorldShape BoxFromCollider(const glm::mat4& m, glm::vec3 center, glm::vec3 size) {
    const Basis b = BasisOf(m);
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = glm::vec3(m * glm::vec4(center, 1.0f));
    s.rotation = RotationOf(b.axes);
    s.halfExtents = glm::abs(size) * 0.5f * b.lengths;
    return s;
}

WorldShape SphereFromCollider(const glm::mat4& m, glm::vec3 center, float radius) {
    const Basis b = BasisOf(m);
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = glm::vec3(m * glm::vec4(center, 1.0f));
    s.radius = std::fabs(radius) * std::max({b.lengths.x, b.lengths.y, b.lengths.z});
    return s;
}

WorldShape CapsuleFromCollider(const glm::mat4& m, glm::vec3 center, float radius, float height, int direction) {
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Basis b = BasisOf(m);
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = glm::vec3(m * glm::vec4(center, 1.0f));
    s.rotation = glm::normalize(RotationOf(b.axes) * YOnto(axis));
    const float across = std::max(b.lengths[(axis + 1) % 3], b.lengths[(axis + 2) % 3]);
    s.radius = std::fabs(radius) * across;
    // A capsule shorter than its two caps is a sphere.
    s.halfHeight = std::max(0.0f, std::fabs(height) * b.lengths[axis] * 0.5f - s.radius);
    return s;
}

WorldShape QueryBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.rotation = glm::normalize(orientation);
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

WorldShape QuerySphere(glm::vec3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

WorldShape QueryCapsule(glm::vec3 point0, glm::vec3 point1, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (point0 + point1) * 0.5f;
    const glm::vec3 d = point1 - point0;
    const float len = glm::length(d);
    s.halfHeight = len * 0.5f;
    s.rotation = len > kTinyLength ? RotationTakingYTo(d / len) : glm::quat(1, 0, 0, 0);
    s.radius = std::fabs(radius);
    return s;
}

}  // namespace engine::physics_detail
