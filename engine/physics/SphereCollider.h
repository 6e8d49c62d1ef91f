#pragma once
// A sphere collider: centre and radius in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderType::Sphere) {}

    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center) {
        center_ = center;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void setRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

private:
    physics_detail::WorldShape ComputeWorldShape(const glm::mat4& localToWorld) const override;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
