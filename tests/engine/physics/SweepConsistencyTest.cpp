// Sweeps checked against overlap tests over many seeded placements: nothing may overlap before the
// reported distance, a head-on hit must overlap just past it, and a sweep that reports nothing must
// not pass through anything on its way.
#include <random>
#include <string>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Physics;
using engine::RaycastHit;
using engine::Ref;

// The moving shape, kept free of rotation. Sweep and OverlapsAt must describe exactly the same
// geometry, since the test judges one by the other.
struct Probe {
    Shape shape;
    glm::vec3 center;
    glm::vec3 halfExtents;  // box
    float radius;           // sphere, capsule
    // Leaves out the round ends: the capsule reaches halfSegment + radius above and below its
    // centre. Zero makes it a sphere.
    float halfSegment;      // capsule, along y

    int Sweep(glm::vec3 dir, float distance, std::span<RaycastHit> hits) const {
        switch (shape) {
            case Shape::Box: return Physics::BoxCastAll(center, halfExtents, dir, hits, glm::quat(1, 0, 0, 0), distance);
            case Shape::Sphere: return Physics::SphereCastAll(center, radius, dir, hits, distance);
            case Shape::Capsule:
                return Physics::CapsuleCastAll(center - glm::vec3(0, halfSegment, 0), center + glm::vec3(0, halfSegment, 0),
                                               radius, dir, hits, distance);
        }
        return 0;
    }
    bool OverlapsAt(glm::vec3 offset) const {
        // Only whether anything is found matters, so a tiny buffer is enough.
        Ref<Collider> found[2];
        const glm::vec3 c = center + offset;
        switch (shape) {
            case Shape::Box: return Physics::OverlapBox(c, halfExtents, found) > 0;
            case Shape::Sphere: return Physics::OverlapSphere(c, radius, found) > 0;
            case Shape::Capsule:
                return Physics::OverlapCapsule(c - glm::vec3(0, halfSegment, 0), c + glm::vec3(0, halfSegment, 0), radius,
                                               found) > 0;
        }
        return false;
    }
};

using SweepConsistency = PhysicsTest;

TEST_F(SweepConsistency, SweepsAgreeWithOverlapsAlongThePath) {
    // The fixed seed lets a failing round be repeated. Adding or removing a draw changes the
    // placements of all later rounds.
    std::mt19937 rng(20240607);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto in = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
    const Shape shapes[] = {Shape::Box, Shape::Sphere, Shape::Capsule};
    int hitsSeen = 0, headOnSeen = 0, missesSeen = 0;
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The fixture resets only once per test, so each round clears the previous target itself.
        engine::SceneManager::ResetAll();
        ColliderSetup target;
        target.shape = shapes[round % 3];
        target.position = {in(-1.5f, 1.5f), in(-1.0f, 1.0f), in(4.0f, 7.0f)};
        target.euler = {in(0, 360), in(0, 360), in(0, 360)};
        target.scale = {in(0.5f, 1.5f) * (unit(rng) < 0.3f ? -1.0f : 1.0f), in(0.5f, 1.5f), in(0.5f, 1.5f)};
        target.size = {in(0.2f, 2.0f), in(0.2f, 2.0f), in(0.2f, 2.0f)};
        target.radius = in(0.1f, 0.6f);
        target.height = in(0.2f, 2.5f);
        target.direction = round % 3;
        MakeCollider(target);

        // Dividing by 3 first pairs each target shape with each probe shape every nine rounds:
        // round 5 sweeps a sphere (5 / 3 = 1) against a capsule (5 % 3 = 2).
        Probe probe{shapes[(round / 3) % 3], {0, 0, 0}, {in(0.1f, 0.6f), in(0.1f, 0.6f), in(0.1f, 0.6f)},
                    in(0.1f, 0.5f), in(0.0f, 0.6f)};
        const glm::vec3 dir = glm::normalize(glm::vec3(in(-0.2f, 0.2f), in(-0.2f, 0.2f), 1.0f));
        const float distance = 10.0f;
        // A probe that starts inside would report distance 0, which the checks below rule out.
        // Such rounds count neither as hit nor as miss.
        if (probe.OverlapsAt(glm::vec3(0.0f))) continue;

        RaycastHit hits[2];
        const int n = probe.Sweep(dir, distance, hits);
        // One target can give one hit at most; the second slot would reveal a duplicate.
        ASSERT_LE(n, 1);
        if (n == 1) {
            ++hitsSeen;
            const RaycastHit& h = hits[0];
            EXPECT_GT(h.distance, 0.0f);
            EXPECT_FALSE(probe.OverlapsAt(dir * (h.distance - 1e-3f))) << "overlapping before the hit at " << h.distance;
            EXPECT_LE(glm::dot(h.normal, dir), 1e-5f);
            EXPECT_NEAR(glm::length(h.normal), 1.0f, 1e-4f);
            // Only fairly direct hits are checked past the contact. At a dot product of -0.3,
            // another millimetre of travel goes about 0.3 mm into the surface, while a glancing
            // hit may go in too little to register or slide off.
            if (glm::dot(h.normal, dir) < -0.3f) {
                ++headOnSeen;
                EXPECT_TRUE(probe.OverlapsAt(dir * (h.distance + 1e-3f))) << "not overlapping just past the hit at "
                                                                          << h.distance;
            }
        } else {
            ++missesSeen;
            // Samples the whole path every 2 cm, about 500 overlap tests per miss.
            for (float t = 0.0f; t <= distance; t += 0.02f)
                ASSERT_FALSE(probe.OverlapsAt(dir * t)) << "passed through the target at " << t;
        }
    }
    // The placements must exercise both outcomes for the checks to mean anything.
    EXPECT_GT(headOnSeen, 50);
    EXPECT_GT(missesSeen, 20);
    // Head-on hits are counted among all hits, so the strict comparison demands at least one
    // glancing hit too.
    EXPECT_GT(hitsSeen, headOnSeen);
}

}  // namespace
}  // namespace physics_test
