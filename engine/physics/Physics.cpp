/*
 * Answers ray, shape-cast and overlap queries in two passes: a broad search of PhysicsWorld's tree
 * by bounding box, then an exact pair test in a visitor. Each query refuses bad numbers first,
 * then calls Sync so that the visitor reads current collider shapes, then VisitSwept, which calls
 * the visitor once per candidate. Casts collect through a HitBuffer over the caller's span, while
 * overlaps write colliders straight into theirs. Single-ray queries are RaycastAll with a buffer
 * of one. The trigger default is the one piece of state kept here between queries.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using physics_detail::PairHit;
using physics_detail::WorldShape;

// Read when a query runs, so a change affects the next query that passes Default and leaves
// explicit Ignore or Collide alone.
bool gQueriesHitTriggers = true;

bool HitsTriggers(QueryTriggers triggers) {
    return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::Default && gQueriesHitTriggers);
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(glm::quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Checks what every query takes; logs and refuses garbage rather than returning made-up hits.
bool ValidQuery(const char* query, glm::vec3 a, glm::vec3 direction, float maxDistance) {
    // Infinity passes as a distance because it is the default and ClampDistance cuts it later; NaN
    // has to stop here, since it fails every comparison and would come out of that clamp
    // unchanged.
    if (Finite(a) && Finite(direction) && !std::isnan(maxDistance)) return true;
    Log::Error(std::string("Physics.") + query + ": position, direction or distance is not a number");
    return false;
}

// Spheres and capsules leave extents at zero and boxes pass radius 0, so the unused half always
// passes. A size of exactly zero is accepted.
bool ValidSize(const char* query, float radius, glm::vec3 extents = glm::vec3(0.0f)) {
    if (std::isfinite(radius) && radius >= 0.0f && Finite(extents) && extents.x >= 0.0f && extents.y >= 0.0f &&
        extents.z >= 0.0f)
        return true;
    Log::Error(std::string("Physics.") + query + ": size must be finite and not negative");
    return false;
}

// A negative distance becomes 0 and infinity becomes kMaxDistance, which keeps the end point of
// the sweep finite.
float ClampDistance(float d) { return d < 0.0f ? 0.0f : std::min(d, Physics::kMaxDistance); }

// Unit direction, or zero when there is none.
glm::vec3 UnitOrZero(glm::vec3 d) {
    // The threshold avoids dividing by a length near zero. Callers rely on the result being either
    // unit length or exactly zero, and test its dot product with itself to tell which.
    const float len = glm::length(d);
    return len > 1e-12f ? d / len : glm::vec3(0.0f);
}

// The caller's buffer. Once it is full, a nearer hit takes the place of the farthest one, so a
// buffer of one keeps the nearest hit.
class HitBuffer {
public:
    explicit HitBuffer(std::span<RaycastHit> out) : out_(out) {}

    void Add(const PairHit& h, Collider& c) {
        // With no room, count_ equals the size at once and the replacement path below would read
        // slot 0 of an empty span.
        if (out_.empty()) return;
        std::size_t slot = count_;
        if (count_ == out_.size()) {
            // Linear search for the farthest kept hit. With room for two and 5 and 9 stored, a hit
            // at 7 replaces the 9; a later one at 8 is refused because the farthest is now 7.
            // Equal distances keep the earlier hit.
            slot = 0;
            for (std::size_t i = 1; i < count_; ++i)
                if (out_[i].distance > out_[slot].distance) slot = i;
            if (!(h.distance < out_[slot].distance)) return;
        } else {
            ++count_;
        }
        RaycastHit& r = out_[slot];
        r.distance = h.distance;
        r.point = h.point;
        r.normal = h.normal;
        r.collider = Ref<Collider>(&c);
    }
    // Stops at the buffer size, so a full buffer does not tell how many colliders were touched.
    int count() const { return static_cast<int>(count_); }

private:
    std::span<RaycastHit> out_;
    std::size_t count_ = 0;
};

// Tests each candidate over the full ray length, not just up to the nearest hit so far, because a
// larger buffer wants the farther hits too.
class RayVisitor final : public PhysicsWorld::Visitor {
public:
    RayVisitor(glm::vec3 origin, glm::vec3 direction, float maxDistance, HitBuffer& out)
        : origin_(origin), direction_(direction), maxDistance_(maxDistance), out_(out) {}
    void Visit(Collider& c) override {
        PairHit h;
        if (physics_detail::RayTest(PhysicsWorld::SyncedShape(c), origin_, direction_, maxDistance_, h)) out_.Add(h, c);
    }

private:
    glm::vec3 origin_, direction_;
    float maxDistance_;
    HitBuffer& out_;
};

class SweepVisitor final : public PhysicsWorld::Visitor {
public:
    SweepVisitor(const WorldShape& shape, glm::vec3 direction, float maxDistance, HitBuffer& out)
        : shape_(shape), direction_(direction), maxDistance_(maxDistance), out_(out) {}
    void Visit(Collider& c) override {
        PairHit h;
        if (!physics_detail::SweepTest(shape_, direction_, maxDistance_, PhysicsWorld::SyncedShape(c), h)) return;
        // The pair test's contact data is replaced by fixed values here. Distance 0 also lets such
        // a hit displace any farther one in a full buffer. For a cast with no direction the normal
        // comes out as zero.
        if (h.startsInside) {
            h.distance = 0.0f;
            h.point = glm::vec3(0.0f);
            h.normal = -direction_;
        }
        out_.Add(h, c);
    }

private:
    // Held by reference, so the shape must outlive the visitor; the callers' temporaries last
    // until CastShape returns.
    const WorldShape& shape_;
    glm::vec3 direction_;
    float maxDistance_;
    HitBuffer& out_;
};

class OverlapVisitor final : public PhysicsWorld::Visitor {
public:
    OverlapVisitor(const WorldShape& shape, std::span<Ref<Collider>> out) : shape_(shape), out_(out) {}
    void Visit(Collider& c) override {
        // Overlaps have no distance to rank by, so the first colliders visited fill the span and
        // the rest are skipped untested.
        if (count_ >= out_.size()) return;
        if (physics_detail::OverlapTest(shape_, PhysicsWorld::SyncedShape(c))) out_[count_++] = Ref<Collider>(&c);
    }
    int count() const { return static_cast<int>(count_); }

private:
    const WorldShape& shape_;
    std::span<Ref<Collider>> out_;
    std::size_t count_ = 0;
};

int CastShape(const WorldShape& shape, glm::vec3 direction, float maxDistance, std::span<RaycastHit> results,
              LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    const glm::vec3 dir = UnitOrZero(direction);
    // Without a direction the requested distance means nothing. Length 0 turns the cast into a
    // test of the shape where it stands, which can still report colliders it starts inside.
    const float length = glm::dot(dir, dir) > 0.0f ? ClampDistance(maxDistance) : 0.0f;
    const physics_detail::Aabb box = physics_detail::ComputeAabb(shape);
    HitBuffer out(results);
    SweepVisitor visitor(shape, dir, length, out);
    // The search box is centred on shape.center, so half the bounds' size covers the shape only
    // while that centre is the middle of its bounds. Bounds from (1, 0, 0) to (3, 2, 4) give half
    // sizes (1, 1, 2).
    world.VisitSwept(shape.center, dir, length, (box.max - box.min) * 0.5f, {mask, HitsTriggers(triggers)}, visitor);
    return out.count();
}

int OverlapShape(const WorldShape& shape, std::span<Ref<Collider>> results, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    const physics_detail::Aabb box = physics_detail::ComputeAabb(shape);
    OverlapVisitor visitor(shape, results);
    // Zero direction and length make the tree search a plain box test around the shape.
    world.VisitSwept(shape.center, glm::vec3(0.0f), 0.0f, (box.max - box.min) * 0.5f,
                     {mask, HitsTriggers(triggers)}, visitor);
    return visitor.count();
}

}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    // A miss writes nothing, so hit keeps its old contents when this returns false. Refused input
    // is logged under the name RaycastAll.
    return RaycastAll(origin, direction, std::span<RaycastHit>(&hit, 1), maxDistance, mask, triggers) > 0;
}

bool Physics::Linecast(glm::vec3 start, glm::vec3 end, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    // The direction is normalised further down, so its length matters only as the distance limit:
    // from (0, 0, 0) to (0, 0, 5) looks 5 along z. Equal ends give no direction and therefore no
    // hit.
    return Raycast(start, end - start, hit, glm::length(end - start), mask, triggers);
}

int Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results, float maxDistance,
                        LayerMask mask, QueryTriggers triggers) {
    if (!ValidQuery("RaycastAll", origin, direction, maxDistance)) return 0;
    const glm::vec3 dir = UnitOrZero(direction);
    // Unlike a shape cast, a ray without a direction has no volume to test in place, so it finds
    // nothing.
    if (glm::dot(dir, dir) == 0.0f) return 0;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    const float length = ClampDistance(maxDistance);
    HitBuffer out(results);
    RayVisitor visitor(origin, dir, length, out);
    world.VisitSwept(origin, dir, length, glm::vec3(0.0f), {mask, HitsTriggers(triggers)}, visitor);
    return out.count();
}

int Physics::SphereCastAll(glm::vec3 center, float radius, glm::vec3 direction, std::span<RaycastHit> results,
                           float maxDistance, LayerMask mask, QueryTriggers triggers) {
    if (!ValidQuery("SphereCastAll", center, direction, maxDistance) || !ValidSize("SphereCastAll", radius)) return 0;
    return CastShape(physics_detail::QuerySphere(center, radius), direction, maxDistance, results, mask, triggers);
}

int Physics::BoxCastAll(glm::vec3 center, glm::vec3 halfExtents, glm::vec3 direction, std::span<RaycastHit> results,
                        glm::quat orientation, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    if (!ValidQuery("BoxCastAll", center, direction, maxDistance) || !ValidSize("BoxCastAll", 0.0f, halfExtents) ||
        !Finite(orientation))
        return 0;
    return CastShape(physics_detail::QueryBox(center, halfExtents, orientation), direction, maxDistance, results,
                     mask, triggers);
}

int Physics::CapsuleCastAll(glm::vec3 point0, glm::vec3 point1, float radius, glm::vec3 direction,
                            std::span<RaycastHit> results, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    // The direction slot is taken by the real direction, so each end point needs its own check.
    if (!ValidQuery("CapsuleCastAll", point0, direction, maxDistance) ||
        !ValidQuery("CapsuleCastAll", point1, direction, maxDistance) || !ValidSize("CapsuleCastAll", radius))
        return 0;
    return CastShape(physics_detail::QueryCapsule(point0, point1, radius), direction, maxDistance, results, mask,
                     triggers);
}

int Physics::OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results, LayerMask mask,
                           QueryTriggers triggers) {
    if (!ValidQuery("OverlapSphere", center, glm::vec3(0.0f), 0.0f) || !ValidSize("OverlapSphere", radius)) return 0;
    return OverlapShape(physics_detail::QuerySphere(center, radius), results, mask, triggers);
}

int Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, std::span<Ref<Collider>> results,
                        glm::quat orientation, LayerMask mask, QueryTriggers triggers) {
    if (!ValidQuery("OverlapBox", center, glm::vec3(0.0f), 0.0f) || !ValidSize("OverlapBox", 0.0f, halfExtents) ||
        !Finite(orientation))
        return 0;
    return OverlapShape(physics_detail::QueryBox(center, halfExtents, orientation), results, mask, triggers);
}

int Physics::OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, std::span<Ref<Collider>> results,
                            LayerMask mask, QueryTriggers triggers) {
    // No direction here, so point1 goes through that slot and one call checks both ends.
    if (!ValidQuery("OverlapCapsule", point0, point1, 0.0f) || !ValidSize("OverlapCapsule", radius)) return 0;
    return OverlapShape(physics_detail::QueryCapsule(point0, point1, radius), results, mask, triggers);
}

bool Physics::queriesHitTriggers() { return gQueriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool hit) { gQueriesHitTriggers = hit; }

}  // namespace engine
