#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Tree boxes are padded so that rounding never loses a touching pair, and fattened so that small
// moves do not re-insert the leaf every frame.
constexpr float kPad = 1e-3f;
constexpr float kFatMargin = 0.1f;
constexpr int kInitialStack = 256;

// Content names the collider types, so they are registered at start-up wherever physics is linked in
// (this file is, by every collider and every query).
[[maybe_unused]] const bool kTypesRegistered = (RegisterPhysicsComponents(), true);

btVector3 Bt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct FilteredVisit : btDbvt::ICollide {
    PhysicsWorld::Filter filter;
    PhysicsWorld::Visitor* visitor = nullptr;

    void Process(const btDbvtNode* node) override {
        Collider* c = static_cast<Collider*>(node->data);
        if (!MaskHasLayer(filter.mask, c->gameObject()->layer())) return;
        if (c->isTrigger() && !filter.hitTriggers) return;
        // Marked for destruction this frame: as good as gone.
        if (c->isDestroying()) return;
        visitor->Visit(*c);
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    btDbvt tree;
    std::vector<Collider*> colliders;
    btAlignedObjectArray<const btDbvtNode*> stack;
    std::uint64_t syncedTransformStamp = 0;
    bool anyColliderChanged = false;
};

PhysicsWorld::PhysicsWorld() : impl_((physics_detail::InstallBulletAllocationCounter(), std::make_unique<Impl>())) {
    impl_->stack.reserve(kInitialStack);
    impl_->colliders.reserve(1024);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders owned by static scenes may go down after any static of ours.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.shapeDirty_ = true;
    c.worldIndex_ = impl_->colliders.size();
    impl_->colliders.push_back(&c);
    impl_->anyColliderChanged = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.registered_) return;
    auto& list = impl_->colliders;
    Collider* last = list.back();
    list[c.worldIndex_] = last;
    last->worldIndex_ = c.worldIndex_;
    list.pop_back();
    if (c.leaf_) impl_->tree.remove(static_cast<btDbvtNode*>(c.leaf_));
    c.leaf_ = nullptr;
    c.registered_ = false;
}

void PhysicsWorld::MarkChanged(Collider& c) {
    c.shapeDirty_ = true;
    impl_->anyColliderChanged = true;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

const physics_detail::WorldShape& PhysicsWorld::SyncedShape(const Collider& c) { return c.worldShape_; }

void PhysicsWorld::Sync() {
    Impl& w = *impl_;
    const std::uint64_t stamp = Transform::lastChangeStamp();
    if (stamp == w.syncedTransformStamp && !w.anyColliderChanged) return;
    for (Collider* c : w.colliders) {
        const Transform* own = c->transform();
        // Moves only when the world pose was recomputed, which a change up the chain causes.
        const std::uint64_t pose = own->worldVersion();
        if (!c->shapeDirty_ && pose == c->poseStamp_ && (c->leaf_ || c->shapeBroken_)) continue;
        c->poseStamp_ = pose;
        c->shapeDirty_ = false;
        c->worldShape_ = c->ComputeWorldShape(own->localToWorldMatrix());
        const physics_detail::Aabb box = physics_detail::ComputeAabb(c->worldShape_);
        if (!Finite(box.min) || !Finite(box.max)) {
            // A broken transform or size would poison the tree; the collider sits out until it is fixed.
            if (c->leaf_) w.tree.remove(static_cast<btDbvtNode*>(c->leaf_));
            c->leaf_ = nullptr;
            if (!c->shapeBroken_)
                Log::Error("Physics: collider on \"" + c->gameObject()->name() +
                               "\" has a position, rotation, scale or size that is not a number; queries skip it",
                           c);
            c->shapeBroken_ = true;
            continue;
        }
        c->shapeBroken_ = false;
        btDbvtVolume volume = btDbvtVolume::FromMM(Bt(box.min - glm::vec3(kPad)), Bt(box.max + glm::vec3(kPad)));
        if (c->leaf_) {
            w.tree.update(static_cast<btDbvtNode*>(c->leaf_), volume, kFatMargin);
        } else {
            volume.Expand(btVector3(kFatMargin, kFatMargin, kFatMargin));
            c->leaf_ = w.tree.insert(volume, c);
        }
    }
    w.syncedTransformStamp = stamp;
    w.anyColliderChanged = false;
}

void PhysicsWorld::VisitSwept(glm::vec3 from, glm::vec3 direction, float length, glm::vec3 extents, Filter filter,
                              Visitor& visitor) {
    Impl& w = *impl_;
    if (!w.tree.m_root) return;
    FilteredVisit policy;
    policy.filter = filter;
    policy.visitor = &visitor;
    const glm::vec3 half = extents + glm::vec3(kPad);
    if (length > 0.0f && glm::dot(direction, direction) > 0.0f) {
        btVector3 inverse;
        unsigned int signs[3];
        for (int i = 0; i < 3; ++i) {
            inverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
            signs[i] = inverse[i] < 0.0f;
        }
        const btVector3 start = Bt(from);
        w.tree.rayTestInternal(w.tree.m_root, start, start + Bt(direction * length), inverse, signs, length,
                               Bt(-half), Bt(half), w.stack, policy);
    } else {
        const btDbvtVolume volume = btDbvtVolume::FromMM(Bt(from - half), Bt(from + half));
        w.tree.collideTVNoStackAlloc(w.tree.m_root, volume, w.stack, policy);
    }
}

}  // namespace engine
