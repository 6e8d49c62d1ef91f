// Queries run every frame and must not touch the heap: neither through operator new nor through
// Bullet's own allocator.
#include "PhysicsTestScene.h"
#include "engine/physics/BulletMemory.h"
#include "tests/support/AllocationCounter.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Physics;
using engine::RaycastHit;
using engine::Ref;

using QueryAllocation = PhysicsTest;

TEST_F(QueryAllocation, QueriesAllocateNothing) {
    // A stretch of track: boxes, a ramp, coins and a trigger, and a character that moves every frame.
    for (int i = 0; i < 40; ++i) {
        // Boxes cycle through x = -1, 0, 1 and stand 3 apart, from z = 5 to z = 122.
        MakeBox({float(i % 3) - 1.0f, 0.5f, 5.0f + 3.0f * float(i)}, {0.9f, 1, 1});
        MakeSphere({float(i % 3) - 1.0f, 0.5f, 6.5f + 3.0f * float(i)}, 0.3f)->setIsTrigger(i % 4 == 0);
    }
    engine::BoxCollider* ramp = MakeBox({0, 1, 30}, {3, 0.5f, 8});
    ramp->transform()->setLocalEulerAngles({-15, 0, 0});
    ColliderSetup stand;
    stand.shape = Shape::Capsule;
    stand.center = {0, 0.9f, 0};
    stand.height = 1.8f;
    stand.radius = 0.4f;
    Collider* character = MakeCollider(stand);
    character->gameObject()->setLayer(9);
    // Everything but the character's own layer, so that the masked queries starting within its
    // body do not report it.
    const engine::LayerMask track = ~engine::LayerBit(9);

    // Plain arrays on the stack, viewed through spans, keep the test's own buffers out of the
    // allocation count.
    RaycastHit hitArray[20];
    Ref<Collider> overlapArray[8];
    const std::span<RaycastHit> hits(hitArray);
    const std::span<Ref<Collider>> overlaps(overlapArray);
    int total = 0;
    // Runs each kind of query once from the character's position, then moves it. The move matters:
    // the next frame's queries have to cope with a collider whose transform has changed. The
    // sideways steps of -0.1, 0 and 0.1 cancel out every three frames, while z grows by 0.5.
    const auto frame = [&](int i) {
        const glm::vec3 p = character->transform()->position();
        const glm::vec3 move(0.1f * float(i % 3 - 1), 0, 0.5f);
        total += Physics::CapsuleCastAll(p + glm::vec3(0, 0.5f, 0), p + glm::vec3(0, 1.3f, 0), 0.4f, move, hits,
                                         glm::length(move), track);
        total += Physics::SphereCastAll(p + glm::vec3(0, 0.5f, 0), 0.4f, move, hits, 5, track);
        total += Physics::BoxCastAll(p + glm::vec3(0, 1, 3), {1.2f, 4, 3}, {0, 0, 1}, hits, glm::quat(1, 0, 0, 0), 3,
                                     track, engine::QueryTriggers::Ignore);
        total += Physics::RaycastAll(p + glm::vec3(0, 0.5f, 0), {0, 0, 1}, hits, 40, track,
                                     engine::QueryTriggers::Collide);
        RaycastHit ground;
        total += Physics::Linecast(p + glm::vec3(0, 0.9f, 0), p - glm::vec3(0, 20, 0), ground, track) ? 1 : 0;
        total += Physics::OverlapCapsule(p + glm::vec3(0, 0.5f, 0), p + glm::vec3(0, 1.3f, 0), 0.4f, overlaps, track);
        total += Physics::OverlapSphere(p, 1.0f, overlaps);
        total += Physics::OverlapBox(p, glm::vec3(1.0f), overlaps);
        total += ramp->Raycast(p + glm::vec3(0, 10, 0), {0, -1, 0}, ground, 20) ? 1 : 0;
        character->transform()->Translate(move);
    };
    for (int i = 0; i < 40; ++i) frame(i);  // warm-up: first syncs build the tree
    // The warm-up ended at z = 20. From the origin, the 200 counted frames cover 100 units and
    // stay within the track.
    character->transform()->setPosition({0, 0, 0});

    const std::uint64_t bulletBefore = engine::physics_detail::BulletAllocationCount();
    // Were this zero, the hooks would not be counting, and the comparison of Bullet's counts at
    // the end would pass without proving anything.
    ASSERT_GT(bulletBefore, 0u) << "building the tree goes through the counted hooks";
    long newCalls = 0;
    {
        allocation_counter::CountedAllocations counted;
        for (int i = 0; i < 200; ++i) frame(i);
        // Read inside the block, so that only the frames are counted and not the assertions that
        // follow.
        newCalls = counted.Count();
    }
    EXPECT_EQ(newCalls, 0);
    EXPECT_EQ(engine::physics_detail::BulletAllocationCount(), bulletBefore);
    EXPECT_GT(total, 200) << "the queries must have found things for this to mean anything";
}

}  // namespace
}  // namespace physics_test
