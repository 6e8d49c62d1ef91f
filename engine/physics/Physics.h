#pragma once
// The physics module: collider components (BoxCollider, SphereCollider, CapsuleCollider) and queries
// against them, on Bullet's collision library; there is no simulation. What it promises:
//   - a query sees colliders as they are at that moment: their fields and their object's world
//     transform (rotation, non-uniform and negative scale) with every change made earlier in the frame;
//   - disabled colliders, colliders of inactive objects and colliders marked for destruction are never
//     hit;
//   - casts report every collider they touch, once, in no particular order, into the caller's buffer
//     and return the count; with more hits than room the buffer holds the nearest ones; queries
//     allocate nothing;
//   - a hit carries the distance along the unit direction (exact to well under a millimetre), the
//     contact point, the collider's surface normal there (so against the motion; a face touched from
//     behind keeps its own normal) and the collider;
//   - a ray that starts inside a collider does not report it; a swept shape that already overlaps a
//     collider at its start reports it at distance 0 with point (0, 0, 0) and normal -direction; an
//     overlap test is true exactly for those colliders;
//   - masks select colliders by their object's layer; triggers are hit unless the query (or the
//     default, queriesHitTriggers) leaves them out.
// Main thread only.
#include <limits>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggers { Default, Ignore, Collide };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Longer distances (an infinite ray included) are cut to this.
    static constexpr float kMaxDistance = 1.0e6f;

    // Nearest hit of a ray.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Default);
    // Nearest hit on the segment from start to end.
    static bool Linecast(glm::vec3 start, glm::vec3 end, RaycastHit& hit, LayerMask mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Default);

    // Every hit, into `results`; the return value is the number written.
    static int RaycastAll(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results,
                          float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Default);
    static int SphereCastAll(glm::vec3 center, float radius, glm::vec3 direction, std::span<RaycastHit> results,
                             float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Default);
    static int BoxCastAll(glm::vec3 center, glm::vec3 halfExtents, glm::vec3 direction,
                          std::span<RaycastHit> results, glm::quat orientation = glm::quat(1, 0, 0, 0),
                          float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Default);
    // A capsule given by the centres of its two end spheres.
    static int CapsuleCastAll(glm::vec3 point0, glm::vec3 point1, float radius, glm::vec3 direction,
                              std::span<RaycastHit> results, float maxDistance = kInfinity,
                              LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Default);

    // Colliders overlapping a shape (touching is not overlapping), into `results`; returns the count.
    static int OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results,
                             LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Default);
    static int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, std::span<Ref<Collider>> results,
                          glm::quat orientation = glm::quat(1, 0, 0, 0), LayerMask mask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Default);
    static int OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, std::span<Ref<Collider>> results,
                              LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Default);

    // What QueryTriggers::Default means; true at start.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
};

// Makes "BoxCollider", "SphereCollider" and "CapsuleCollider" known to the component registry with
// their serialised fields. Runs by itself at start-up in every program that has a collider or a query
// in it; a program that only loads content naming them calls it before loading.
void RegisterPhysicsComponents();

}  // namespace engine
