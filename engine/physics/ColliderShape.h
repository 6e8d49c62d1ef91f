#pragma once
// Shapes in world space, the one form every pair test works on: a collider's authored shape once its
// object's world matrix has been applied, or the shape a query sweeps. Internal to the physics module.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box axes; a capsule's segment lies along rotation * +y
    glm::vec3 halfExtents{0.0f};                 // box
    float radius = 0.0f;                         // sphere and capsule
    float halfHeight = 0.0f;                     // capsule: half the distance between its two sphere centres

    glm::vec3 axis() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
};

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

Aabb ComputeAabb(const WorldShape& shape);

// Collider shapes under a local-to-world matrix. Scale stretches boxes per axis; a sphere takes the
// largest scale, a capsule the scale along its axis for its height and the larger of the other two
// for its radius. Negative scale mirrors the centre; the shapes themselves are symmetric.
WorldShape BoxFromCollider(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size);
WorldShape SphereFromCollider(const glm::mat4& localToWorld, glm::vec3 center, float radius);
WorldShape CapsuleFromCollider(const glm::mat4& localToWorld, glm::vec3 center, float radius, float height,
                               int direction);

// Query shapes, given in world space.
WorldShape QueryBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation);
WorldShape QuerySphere(glm::vec3 center, float radius);
WorldShape QueryCapsule(glm::vec3 point0, glm::vec3 point1, float radius);

}  // namespace engine::physics_detail
