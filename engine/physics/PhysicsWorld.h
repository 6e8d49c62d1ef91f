#pragma once
// The set of colliders that queries can hit, with Bullet's dynamic AABB tree over them. Internal to
// the physics module; Bullet stays behind the pimpl. Colliders join while enabled on an active object
// and are brought up to date by Sync(), which every query calls first: when no transform and no
// collider field changed since the last sync it costs nothing, otherwise it walks the colliders and
// rebuilds only those whose own transform chain or fields changed.
#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;

class PhysicsWorld {
public:
    class Visitor {
    public:
        virtual void Visit(Collider& collider) = 0;

    protected:
        ~Visitor() = default;
    };

    struct Filter {
        LayerMask mask = kAllLayers;
        bool hitTriggers = true;
    };

    static PhysicsWorld& Get();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkChanged(Collider& collider);
    void Sync();

    // Visits the colliders passing the filter whose bounds meet a box of half size `extents` centred
    // on `from` and moved along the unit `direction` by `length` (a length of 0: the box where it is).
    void VisitSwept(glm::vec3 from, glm::vec3 direction, float length, glm::vec3 extents, Filter filter,
                    Visitor& visitor);

    std::size_t colliderCount() const;

    // A registered collider's world shape as of the last Sync().
    static const physics_detail::WorldShape& SyncedShape(const Collider& collider);

private:
    PhysicsWorld();
    ~PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
