#pragma once
// A capsule collider in the object's local space: centre, radius, total height (caps included) and
// the axis it stands along, 0 = x, 1 = y, 2 = z. An axis outside 0..2 is kept as authored and shaped
// as y; a height below two radii gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderType::Capsule) {}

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
    float height() const { return height_; }
    void setHeight(float height) {
        height_ = height;
        ShapeChanged();
    }
    int direction() const { return direction_; }
    void setDirection(int direction) {
        direction_ = direction;
        ShapeChanged();
    }

private:
    physics_detail::WorldShape ComputeWorldShape(const glm::mat4& localToWorld) const override;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
