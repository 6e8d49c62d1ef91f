#pragma once
// Base of the collider components. A collider belongs to the physics world while it is enabled on an
// active object; its world shape is rebuilt lazily, at the next query, from its fields and its
// object's world transform (see Physics.h).
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

enum class ColliderType { Box, Sphere, Capsule };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderType colliderType() const { return type_; }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // World-space box around the shape as it stands now (also while disabled).
    Bounds bounds() const;

    // A ray against this collider alone, whatever its layer or trigger flag. Misses when the collider
    // is disabled, its object inactive, or the ray starts inside it.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ColliderType type) : type_(type) {}
    // Subclasses call this whenever a field that shapes the collider changes.
    void ShapeChanged();
    virtual physics_detail::WorldShape ComputeWorldShape(const glm::mat4& localToWorld) const = 0;

private:
    friend class PhysicsWorld;

    physics_detail::WorldShape CurrentWorldShape() const;

    ColliderType type_;
    bool isTrigger_ = false;
    // Bookkeeping of the physics world while the collider is registered there.
    bool registered_ = false;
    bool shapeDirty_ = true;
    bool shapeBroken_ = false;  // not finite: left out of the tree
    std::size_t worldIndex_ = 0;
    std::uint64_t poseStamp_ = 0;  // the transform's world version last synced
    void* leaf_ = nullptr;
    physics_detail::WorldShape worldShape_;
};

}  // namespace engine
