#pragma once
// Pair tests between world shapes: a ray against a shape, a shape swept along a straight line against
// a shape, and an overlap test. Rays are closed forms; box against box uses separating axes; every
// pair with a rounded side is a core (box, point or segment) plus a radius, measured in closed form or
// by Bullet's GJK (segment against box) and swept by conservative advancement. Internal to the
// physics module; the rules every query builds on:
//   - distances are along the unit direction, from the start, in metres;
//   - the normal points out of the target at the contact, so against the motion;
//   - a ray that starts inside the target misses it;
//   - a swept shape that already overlaps the target at the start (deeper than kTouchSlop) reports
//     startsInside; touching within kTouchSlop counts as a contact at distance 0 when the motion
//     goes into the target, and as a miss otherwise;
//   - OverlapTest agrees with startsInside: it is true exactly when a sweep would start inside.
#include "engine/physics/ColliderShape.h"

namespace engine::physics_detail {

inline constexpr float kTouchSlop = 1e-5f;

struct PairHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    bool startsInside = false;
};

// `direction` must be of unit length.
bool RayTest(const WorldShape& target, glm::vec3 origin, glm::vec3 direction, float maxDistance, PairHit& hit);
// `direction` of unit length, or zero for a shape that does not move (only startsInside can come back).
bool SweepTest(const WorldShape& moving, glm::vec3 direction, float maxDistance, const WorldShape& target,
               PairHit& hit);
bool OverlapTest(const WorldShape& a, const WorldShape& b);

}  // namespace engine::physics_detail
