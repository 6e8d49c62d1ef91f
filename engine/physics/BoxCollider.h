#pragma once
// A box collider: centre and size in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderType::Box) {}

    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center) {
        center_ = center;
        ShapeChanged();
    }
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size) {
        size_ = size;
        ShapeChanged();
    }

private:
    physics_detail::WorldShape ComputeWorldShape(const glm::mat4& localToWorld) const override;

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
